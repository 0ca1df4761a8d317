#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "library_editor/tform6.h"
#include "tests/support/typing.h"

namespace {

// The tests unlock with a code of their own, set by its digest as a teacher sets one; the
// shipped code stays out of the sources, only its digest is checked.
const QString kTestCode = QStringLiteral("4710kestra");
const QString kShippedCodeDigest = QStringLiteral("7afad794467d05fad119e96757c53c554d377a5310a948ac3f3de56dcd35fe7a");

void setCodeDigest(const QString& settingsPath, const QString& digest) {
    QSettings teacher(settingsPath, QSettings::IniFormat);
    teacher.setValue(QLatin1String(kAccessCodeDigestKey), digest);
}

}  // namespace

// The About dialog with its settings on a temporary file that holds the digest of the tests'
// code, and a stand-in for the main window's N19, connected as the main window connects it.
class AboutDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("rovelan.ini"));
        setCodeDigest(settingsPath, accessCodeDigest(kTestCode));
        start();
    }
    // A fresh start of the program: a new dialog and a new, disabled menu item.
    void start() {
        about.reset();
        settings = std::make_unique<QSettings>(settingsPath, QSettings::IniFormat);
        about = std::make_unique<TForm6>(*settings);
        n19 = std::make_unique<QAction>(QStringLiteral("Редактор элементов..."));
        n19->setEnabled(false);
        QObject::connect(about.get(), &TForm6::editorUnlocked, n19.get(), [this] { n19->setEnabled(true); });
        about->activate();
    }
    QByteArray readSettingsFile() const {
        QFile f(settingsPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QPushButton* ok() { return about->findChild<QPushButton*>(QStringLiteral("Button1")); }
    void typeOnOk(const QString& text) { typeChars(ok(), text); }

    QTemporaryDir dir;
    QString settingsPath;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<TForm6> about;
    std::unique_ptr<QAction> n19;
};

TEST_F(AboutDialog, ShowsTitleAndVersion) {
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О Программе"));
    EXPECT_EQ(ok()->text(), "OK");
    QStringList texts;
    for (auto* label : about->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Ровелан")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Версия 1.0 release")));
}

TEST_F(AboutDialog, TheCodeUnlocksAtItsTenthCharacter) {
    typeOnOk(kTestCode.left(9));
    EXPECT_FALSE(n19->isEnabled());
    typeOnOk(kTestCode.right(1));
    EXPECT_TRUE(n19->isEnabled());
    typeOnOk("xyz");
    EXPECT_TRUE(n19->isEnabled());
    about->Button1Click();
    about->activate();
    EXPECT_TRUE(n19->isEnabled());  // stays until the program ends
}

TEST_F(AboutDialog, AWrongFirstCharacterSpoilsItUntilTheNextActivation) {
    typeOnOk(QStringLiteral("x") + kTestCode);
    EXPECT_EQ(about->typedCode(), QStringLiteral("x") + kTestCode.left(9));
    EXPECT_FALSE(n19->isEnabled());
    about->activate();
    EXPECT_TRUE(about->typedCode().isEmpty());
    typeOnOk(kTestCode);
    EXPECT_TRUE(n19->isEnabled());
}

TEST_F(AboutDialog, ControlCharactersCountToo) {
    QTest::keyClick(ok(), Qt::Key_Backspace);
    typeOnOk(kTestCode);
    EXPECT_FALSE(n19->isEnabled());
    EXPECT_EQ(about->typedCode().size(), kAccessCodeMaxLength);
}

TEST_F(AboutDialog, RestartStartsLockedAndNothingIsStored) {
    settings->sync();
    const QByteArray before = readSettingsFile();
    typeOnOk(kTestCode);
    ASSERT_TRUE(n19->isEnabled());
    settings->sync();
    EXPECT_EQ(readSettingsFile(), before);  // the unlock writes nothing
    start();
    EXPECT_FALSE(n19->isEnabled());
}

TEST_F(AboutDialog, ATeacherSetsAnotherCodeByItsDigest) {
    // Upper-case hex and a code shorter than ten characters are fine.
    setCodeDigest(settingsPath, accessCodeDigest(QStringLiteral("Лаб-2024")).toUpper());
    start();
    typeOnOk(kTestCode);
    EXPECT_FALSE(n19->isEnabled());
    about->activate();
    typeOnOk(QStringLiteral("Лаб-2024"));
    EXPECT_TRUE(n19->isEnabled());
}

TEST_F(AboutDialog, WithoutTheSettingTheShippedDigestApplies) {
    QFile::remove(settingsPath);
    start();
    EXPECT_EQ(about->expectedDigest(), kShippedCodeDigest);
    typeOnOk(kTestCode);
    EXPECT_FALSE(n19->isEnabled());
}

TEST(AccessCodeDigest, IsTheHexSha256OfTheUtf8Text) {
    // printf %s abc | sha256sum
    EXPECT_EQ(accessCodeDigest(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

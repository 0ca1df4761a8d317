#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "library_editor/tform6.h"
#include "typing.h"

namespace {

// The code the bench ships with; its digest is the built-in default.
const QString kShippedCode = QStringLiteral("5836pondix");

}  // namespace

// The About dialog with its settings on a temporary file and a stand-in for the main
// window's N19, connected as the main window connects it.
class AboutDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("rovelan.ini"));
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

TEST_F(AboutDialog, TheShippedCodeUnlocksAtItsTenthCharacter) {
    typeOnOk(kShippedCode.left(9));
    EXPECT_FALSE(n19->isEnabled());
    typeOnOk(kShippedCode.right(1));
    EXPECT_TRUE(n19->isEnabled());
    typeOnOk("xyz");
    EXPECT_TRUE(n19->isEnabled());
    about->Button1Click();
    about->activate();
    EXPECT_TRUE(n19->isEnabled());  // stays until the program ends
}

TEST_F(AboutDialog, AWrongFirstCharacterSpoilsItUntilTheNextActivation) {
    typeOnOk(QStringLiteral("x") + kShippedCode);
    EXPECT_EQ(about->typedCode(), QStringLiteral("x") + kShippedCode.left(9));
    EXPECT_FALSE(n19->isEnabled());
    about->activate();
    EXPECT_TRUE(about->typedCode().isEmpty());
    typeOnOk(kShippedCode);
    EXPECT_TRUE(n19->isEnabled());
}

TEST_F(AboutDialog, ControlCharactersCountToo) {
    QTest::keyClick(ok(), Qt::Key_Backspace);
    typeOnOk(kShippedCode);
    EXPECT_FALSE(n19->isEnabled());
    EXPECT_EQ(about->typedCode().size(), kAccessCodeMaxLength);
}

TEST_F(AboutDialog, RestartStartsLockedAndNothingIsStored) {
    typeOnOk(kShippedCode);
    ASSERT_TRUE(n19->isEnabled());
    settings->sync();
    EXPECT_FALSE(QFile::exists(settingsPath));  // the unlock writes nothing
    start();
    EXPECT_FALSE(n19->isEnabled());
}

TEST_F(AboutDialog, ATeacherSetsAnotherCodeByItsDigest) {
    {
        QSettings teacher(settingsPath, QSettings::IniFormat);
        teacher.setValue(QLatin1String(kAccessCodeDigestKey), accessCodeDigest(QStringLiteral("Лаб-2024")).toUpper());
    }
    start();
    typeOnOk(kShippedCode);
    EXPECT_FALSE(n19->isEnabled());
    about->activate();
    typeOnOk(QStringLiteral("Лаб-2024"));  // shorter than ten characters is fine
    EXPECT_TRUE(n19->isEnabled());
}

TEST(AccessCodeDigest, IsTheHexSha256OfTheUtf8Text) {
    // printf %s abc | sha256sum
    EXPECT_EQ(accessCodeDigest(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

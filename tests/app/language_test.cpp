// The interface language: chosen from the locale or by "Вид → Язык", kept in the settings,
// and complete: with the English translation installed no text of the window, its dialogs
// and its status bar is left in Russian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "app/language_menu.h"
#include "app/library_location.h"
#include "app/status_messages.h"
#include "app/tform1.h"
#include "datapath/tform5.h"
#include "diagrams/tform4.h"
#include "editor/tform2.h"
#include "editor/tform3.h"
#include "library_editor/tform6.h"
#include "library_editor/tform7.h"
#include "library_editor/tform8.h"
#include "model/element_library.h"
#include "model/project_model.h"
#include "platform/text_codec.h"
#include "translations/language.h"

namespace {

const QStringList kFolders{QStringLiteral(ROVELAN_TRANSLATIONS_DIR)};

TEST(Language, FollowsTheLocaleUntilTheUserChooses) {
    struct Case {
        const char* locale;
        Language language;
    };
    const Case cases[] = {
        {"ru_RU", Language::Russian}, {"C", Language::Russian},      {"en_US", Language::English},
        {"en_GB", Language::English}, {"de_DE", Language::English},  {"ru_UA", Language::Russian},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(QLocale(QString::fromLatin1(c.locale))), c.language) << c.locale;

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    EXPECT_FALSE(storedLanguage(settings));
    storeLanguage(settings, Language::English);
    EXPECT_EQ(storedLanguage(settings), Language::English);
    EXPECT_EQ(chosenLanguage(settings), Language::English);
    storeLanguage(settings, Language::Russian);
    EXPECT_EQ(chosenLanguage(settings), Language::Russian);
    settings.setValue(QStringLiteral("interface/language"), QStringLiteral("xx"));
    EXPECT_FALSE(storedLanguage(settings)) << "an unknown value is no choice";
}

TEST(Language, TranslationIsFoundBesideTheBuiltPrograms) {
    QTranslator translator;
    EXPECT_TRUE(loadTranslation(translator, Language::English, kFolders));
    EXPECT_EQ(translator.translate("TForm1", "Файл"), QStringLiteral("File"));
    QTranslator none;
    EXPECT_FALSE(loadTranslation(none, Language::English, {QDir::tempPath() + QStringLiteral("/no-such-folder")}));
    EXPECT_TRUE(loadTranslation(none, Language::Russian, {})) << "Russian is the source and needs no file";
}

TEST(LanguageMenu, SitsAfterEditAndKeepsTheChoiceForTheNextStart) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    storeLanguage(settings, Language::Russian);
    auto state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    TForm1 window(*state, transfer);
    LanguageMenu menu(window.menuBar(), settings, Language::Russian, kFolders, &window);
    QStringList notes;
    menu.setNote([&notes](const QString& text) { notes << text; });

    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"Файл", "Правка", "Вид", "Автомат", "Диаграммы", "Помощь"}));
    EXPECT_TRUE(menu.russian()->isChecked());
    EXPECT_FALSE(menu.english()->isChecked());

    menu.english()->trigger();
    EXPECT_EQ(QSettings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat).value("interface/language"),
              QStringLiteral("en"));
    EXPECT_TRUE(menu.english()->isChecked());
    // Said in the language chosen, which the reader may need.
    EXPECT_EQ(notes, QStringList{QStringLiteral("The language will change when the program is next started.")});

    menu.russian()->trigger();
    EXPECT_EQ(storedLanguage(settings), Language::Russian);
    EXPECT_EQ(notes.size(), 1) << "back to the running language: nothing to wait for";
}

TEST(LanguageMenu, JoinsAViewMenuTheWindowHasAlready) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Файл"));
    QMenu* view = bar.addMenu(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(QStringLiteral("Масштаб"));
    LanguageMenu menu(&bar, settings, Language::Russian, kFolders, nullptr);
    EXPECT_EQ(bar.actions().size(), 2) << "no second Вид";
    ASSERT_EQ(view->actions().size(), 3);  // its own item, a separator, Язык
    EXPECT_EQ(view->actions().last()->text(), QStringLiteral("Язык"));
    EXPECT_EQ(view->actions().last()->menu()->actions(), (QList<QAction*>{menu.russian(), menu.english()}));
}

// Every text a widget shows: titles, captions, hints, list and tab items.
QStringList textsOf(QWidget* root) {
    QStringList texts{root->windowTitle()};
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets << root;
    for (QWidget* w : widgets) {
        texts << w->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        if (auto* m = qobject_cast<QMenu*>(w)) texts << m->title();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
        if (auto* l = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    }
    for (QAction* a : root->findChildren<QAction*>()) texts << a->text() << a->toolTip();
    texts.removeAll(QString());
    return texts;
}

bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Texts that stay whatever the language: the Russian language's own name in the menu, and the
// element library's names, which projects are bound by.
bool isData(const QString& text) {
    return text == QStringLiteral("Русский") || text == fromCp1251(builtInPulseGenerator().name.str()) ||
           text == fromCp1251(builtInSetSignalGenerator().name.str());
}

// The window and each dialog as the program makes them, shown so that their activation fills
// the texts made from code; what each shows, form by form.
std::vector<std::pair<QString, QStringList>> everyFormsTexts() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    DialogTransfer transfer;
    TForm1 form1(*state, transfer);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    LanguageMenu menu(form1.menuBar(), settings, Language::Russian, kFolders, &form1);
    // The status bar: a missing library and a circuit that does not settle.
    form1.setLibraryStatusMessage(loadChosenLibrary(*state, LibraryChoice{LibrarySource::WorkingFolder,
                                                                          dir.filePath(QStringLiteral("elements.lib")), {}}));
    SettleReport one, two;
    one.settled = two.settled = false;
    one.unstableElements = {1};
    two.unstableElements = {2, 6};
    std::vector<std::pair<QString, QStringList>> forms;
    forms.push_back({QStringLiteral("TForm1"), textsOf(&form1)});
    forms.back().second << form1.statusText() << settleMessage(one) << settleMessage(two);

    TForm2 form2(*state, transfer);
    TForm3 form3(*state, transfer);
    TForm4 form4(*state, form1.diagramSettings(), form1);
    TForm5 form5(*state);
    TForm6 form6(settings);
    TForm8 form8(*state, transfer);
    TForm7 form7(*state, transfer, form8);
    for (QDialog* d : std::initializer_list<QDialog*>{&form2, &form3, &form4, &form5, &form6, &form7, &form8}) {
        d->show();
        QApplication::processEvents();
        forms.push_back({d->objectName(), textsOf(d)});
        d->hide();
    }
    return forms;
}

TEST(Language, EnglishLeavesNoTextOfAnyFormInRussian) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const auto russian = everyFormsTexts();
    QTranslator english;
    ASSERT_TRUE(loadTranslation(english, Language::English, kFolders));
    QApplication::installTranslator(&english);
    const auto translated = everyFormsTexts();
    QApplication::removeTranslator(&english);

    ASSERT_EQ(russian.size(), translated.size());
    for (std::size_t f = 0; f < russian.size(); ++f) {
        const QString& form = russian[f].first;
        int said = 0;
        for (const QString& t : russian[f].second) said += hasCyrillic(t) ? 1 : 0;
        EXPECT_GT(said, 0) << form.toStdString() << " shows no Russian text at all";
        for (const QString& t : translated[f].second)
            EXPECT_FALSE(hasCyrillic(t) && !isData(t)) << form.toStdString() << ": " << t.toStdString();
    }
}

}  // namespace

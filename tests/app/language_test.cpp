// The interface language: chosen from the locale or by "Вид → Язык", kept in the settings,
// and complete: with the English translation installed no text of the window, its dialogs,
// its questions, its status bar and tooltips is left in Russian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "app/continuous_run.h"
#include "app/document_session.h"
#include "app/language_menu.h"
#include "app/library_location.h"
#include "app/picture_export.h"
#include "app/project_file_commands.h"
#include "app/status_messages.h"
#include "app/stop_condition_dialog.h"
#include "app/tform1.h"
#include "datapath/datapath_texts.h"
#include "datapath/tform5.h"
#include "diagrams/tform4.h"
#include "editor/placement_reasons.h"
#include "editor/schematic_tooltips.h"
#include "editor/tform2.h"
#include "editor/tform3.h"
#include "library_editor/element_bench_dialog.h"
#include "library_editor/tform6.h"
#include "library_editor/tform7.h"
#include "library_editor/tform8.h"
#include "model/element_library.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "platform/questions.h"
#include "platform/text_codec.h"
#include "testkit/test_entries.h"
#include "translations/language.h"

namespace {

// Checks how the language is picked, stored and offered in the menu, then compares the whole
// interface in two passes. everyFormsTexts builds the window and its dialogs over a fresh project
// and returns named lists of texts: textsOf reads widgets, textsOfModal reads boxes that block
// their caller, and feedbackTexts calls the functions that make strings without a widget. The last
// test runs it once as the program stands and once with English installed and Qt's Russian taken
// out. The first pass proves that each part really yields texts; the second looks for Cyrillic
// left among them. The tests share this folder list to find the translation.
const QStringList kFolders{QStringLiteral(ROVELAN_TRANSLATIONS_DIR)};

TEST(Language, FollowsTheLocaleUntilTheUserChooses) {
    struct Case {
        const char* locale;
        Language language;
    };
    // The language decides, not the country: ru_UA gives Russian. The neutral "C" locale gives
    // Russian as well, and a language the program does not speak, such as de_DE, gives English.
    const Case cases[] = {
        {"ru_RU", Language::Russian}, {"C", Language::Russian},     {"en_US", Language::English},
        {"en_GB", Language::English}, {"de_DE", Language::English}, {"ru_UA", Language::Russian},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(QLocale(QString::fromLatin1(c.locale))), c.language) << c.locale;

    QTemporaryDir dir;
    // An ini file in a temporary folder keeps the test away from the user's own settings and
    // starts with no choice stored.
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    EXPECT_FALSE(storedLanguage(settings));
    storeLanguage(settings, Language::English);
    EXPECT_EQ(storedLanguage(settings), Language::English);
    EXPECT_EQ(chosenLanguage(settings), Language::English);
    // Both languages are stored in turn, so one of the two checks must differ from what the
    // machine's locale would give, and the stored choice is seen to win.
    storeLanguage(settings, Language::Russian);
    EXPECT_EQ(chosenLanguage(settings), Language::Russian);
    // Written under the raw key, past storeLanguage, to bring in a value that function is not
    // asked to write.
    settings.setValue(QStringLiteral("interface/language"), QStringLiteral("xx"));
    EXPECT_FALSE(storedLanguage(settings)) << "an unknown value is no choice";
}

TEST(Language, TranslationIsFoundBesideTheBuiltPrograms) {
    QTranslator translator;
    EXPECT_TRUE(loadTranslation(translator, Language::English, kFolders));
    // The lookup key is the Russian source text together with its context, the class name. The
    // translator is asked directly and not installed, so the other tests keep their language.
    EXPECT_EQ(translator.translate("TForm1", "Файл"), QStringLiteral("File"));
    QTranslator none;
    EXPECT_FALSE(loadTranslation(none, Language::English, {QDir::tempPath() + QStringLiteral("/no-such-folder")}));
    EXPECT_TRUE(loadTranslation(none, Language::Russian, {})) << "Russian is the source and needs no file";
}

TEST(LanguageMenu, SitsAfterEditAndKeepsTheChoiceForTheNextStart) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // The stored choice and the running language passed to the menu below start out equal, so the
    // first click is a real change.
    storeLanguage(settings, Language::Russian);
    auto state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    TForm1 window(*state, transfer);
    LanguageMenu menu(window.parts().viewMenu(), settings, Language::Russian, kFolders, &window);
    QStringList notes;
    // Collects what the menu would tell the user, so that the wording and the number of notes can
    // be checked.
    menu.setNote([&notes](const QString& text) { notes << text; });

    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    // The titles are read after the menu object is made, and the order counts: the list must match
    // item by item.
    EXPECT_EQ(titles, (QStringList{"Файл", "Правка", "Вид", "Автомат", "Диаграммы", "Помощь"}));
    EXPECT_TRUE(menu.russian()->isChecked());
    EXPECT_FALSE(menu.english()->isChecked());

    menu.english()->trigger();
    // Read through a second QSettings on the same file, which within one process sees the change
    // at once. This pins the stored form, "en", without going through storedLanguage.
    EXPECT_EQ(QSettings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat).value("interface/language"),
              QStringLiteral("en"));
    EXPECT_TRUE(menu.english()->isChecked());
    // Said in the language chosen, which the reader may need.
    EXPECT_EQ(notes, QStringList{QStringLiteral("The language will change when the program is next started.")});

    menu.russian()->trigger();
    // The choice is stored again although it equals the running language; otherwise "en" would
    // stay in the settings for the next start.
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
    LanguageMenu menu(*view, settings, Language::Russian, kFolders, nullptr);
    EXPECT_EQ(bar.actions().size(), 2) << "no second Вид";
    ASSERT_EQ(view->actions().size(), 3);  // its own item, a separator, Язык
    EXPECT_EQ(view->actions().last()->text(), QStringLiteral("Язык"));
    // Compares the action pointers, so the submenu must hold just these two, Russian first.
    EXPECT_EQ(view->actions().last()->menu()->actions(), (QList<QAction*>{menu.russian(), menu.english()}));
}

// Every text a widget shows: titles, captions, hints, list and tab items.
QStringList textsOf(QWidget* root) {
    QStringList texts{root->windowTitle()};
    // findChildren does not return the root itself, so it is added for its own tooltip and
    // caption. Unlike a check of what is on screen, hidden children are read too, which covers
    // pages and hints not showing at the moment.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets << root;
    for (QWidget* w : widgets) {
        texts << w->toolTip();
        // The base class covers push buttons, check boxes, radio buttons and tool buttons in one
        // test.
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
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->horizontalHeaderItem(c)) texts << t->horizontalHeaderItem(c)->text();
            // A cell or header that was never given an item returns null, hence the test before
            // each text is read.
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c)) texts << t->item(r, c)->text();
        }
    }
    // Actions are not widgets, so the search above misses them; this one brings in menu entries
    // and their tooltips.
    for (QAction* a : root->findChildren<QAction*>()) texts << a->text() << a->toolTip();
    // Empty texts say nothing about the language and would only fill the lists.
    texts.removeAll(QString());
    return texts;
}

bool hasCyrillic(const QString& text) {
    // The range is Unicode's Cyrillic block, and one letter in it is enough, so a half-translated
    // text counts as Russian. The pattern is compiled once and kept.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Texts that stay whatever the language: the Russian language's own name in the menu, and the
// element library's names, which projects are bound by.
// The built-in generators' names are the program's own texts, translated like the others.
bool isData(const QString& text) { return text == QStringLiteral("Русский"); }

// The texts of the one modal box or dialog that `open` shows, which is then closed unanswered.
QStringList textsOfModal(const std::function<void()>& open) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(5);
    // open() does not return while its box is up, but the box runs its own event loop and the
    // timer fires inside it. Every 5 ms the handler looks for an active modal widget, and ticks
    // before the box appears do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        // Stopped before the box is read and closed, so a later tick cannot handle it twice.
        poll.stop();
        texts = textsOf(shown);
        if (auto* d = qobject_cast<QDialog*>(shown))
            d->reject();
        else
            shown->close();
    });
    // The timer must be running before open() blocks, or nothing would close the box. If open()
    // returns without showing one, the list stays empty.
    poll.start();
    open();
    return texts;
}

// Each named part of the interface with what it shows.
using FormsTexts = std::vector<std::pair<QString, QStringList>>;

// The bench on a record without memory (truth table, an unnamed input, flags) and on one with
// memory (a sequence from its reset).
void addBenchTexts(FormsTexts& forms) {
    ElementBenchDialog bench;
    for (bool memory : {false, true}) {
        // The record is set before the bench is shown. The two passes differ only in the memory
        // flag, which selects the truth table or the sequence.
        bench.showRecord(test_circuit::entry("T", "A,", "Q,R", 30, 20, memory));
        bench.show();
        QApplication::processEvents();
        forms.push_back(
            {memory ? QStringLiteral("ElementBench, sequence") : QStringLiteral("ElementBench, truth table"),
             textsOf(&bench) << bench.tableText()});
        bench.hide();
    }
}

// The questions and boxes the window asks, each shown for real and closed unanswered.
void addQuestionTexts(FormsTexts& forms, ProjectState& state, TForm1& form1, QSettings& settings,
                      const QString& folder) {
    QStringList texts;
    texts << textsOfModal([] { askYesNo(nullptr, QStringLiteral("?")); });
    texts << textsOfModal([] { askToReplaceMissingTypes(nullptr, QStringLiteral("?")); });
    texts << textsOfModal([] { showErrorBox(nullptr, QStringLiteral("!")); });
    texts << textsOfModal([] { askPictureChoice(nullptr, Picture::Schematic); });
    // The object is looked up among the window's children. The expectation does not stop the
    // function, so the guard below keeps a null pointer from being used and the other questions
    // are still collected.
    ContinuousRun* run = form1.findChild<ContinuousRun*>();
    EXPECT_NE(run, nullptr);
    if (run) texts << textsOfModal([run, &form1] { run->askPulseCount(&form1, 10); });
    StopConditionDialog stopCondition(state, RegisterStopCondition{});
    stopCondition.show();
    QApplication::processEvents();
    texts << textsOf(&stopCondition);
    stopCondition.hide();

    // The save question over an unsaved project.
    TForm5 form5(state);
    ProjectFileCommands files(state, form5, &form1);
    DocumentSession session(form1.parts(), files, settings, folder);
    // The change is announced and then really made, so that the session has an unsaved project to
    // ask about.
    form1.parts().aboutToChange(QStringLiteral("x"));
    // Flipping the lowest bit gives a different value whatever it was: 0 becomes 1 and 1 becomes
    // 0. The state stays changed for the code that runs after this.
    state.automatonType ^= 1;
    texts << textsOfModal([&session] { session.mayDiscard(); });
    forms.push_back({QStringLiteral("Questions"), texts});
}

// Texts the window makes as the mouse goes: the status bar's reasons and the tooltips.
QStringList feedbackTexts(ProjectState& state) {
    QStringList texts;
    // Each refusal is passed in by hand, so its text is obtained without bringing the schematic
    // into that situation.
    for (PlaceRefusal refusal :
         {PlaceRefusal::OutsideColumns, PlaceRefusal::AboveTopRow, PlaceRefusal::Occupied, PlaceRefusal::Unreachable})
        texts << placeRefusalText(PlaceCheck{refusal, 0});
    texts << linkNotChosenText() << runModeText();
    for (int k = 0; k < state.microOperationCount; ++k) texts << microOperationLine(state, k);
    for (int k = 0; k < state.logicConditionCount; ++k) texts << logicConditionDefinition(state, k);
    texts << registerValueText(5, 4);
    // Index 2 is the first place after the two built-in entries, so the count becomes 3 to make
    // the new one valid.
    state.library[2] = test_circuit::inverter();
    state.libraryCount = 3;
    const auto element = placeElement(state, 2, 55, 100, 0, true, true);
    EXPECT_TRUE(element);
    if (element) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(*element)];
        for (bool runMode : {false, true}) {
            texts << schematicToolTip(state, runMode, e.x, e.y);  // its body
            // The pin's position is searched for, not assumed: x runs from 12 px left of the
            // element to 59 px right of its origin, y over 30 rows. A tooltip with a line break is
            // taken as a pin's, and the first one found is enough.
            for (int x = e.x - 12; x < e.x + 60; ++x)             // and a pin at its side
                for (int y = e.y; y < e.y + 30; ++y)
                    if (const QString tip = schematicToolTip(state, runMode, x, y); tip.contains(QLatin1Char('\n'))) {
                        texts << tip;
                        // break leaves only the loop over y; moving x to its limit ends the outer
                        // loop as well.
                        x = e.x + 60;
                        break;
                    }
        }
    }
    return texts;
}

// The window and each dialog as the program makes them, shown so that their activation fills
// the texts made from code; what each shows, form by form.
FormsTexts everyFormsTexts() {
    // Each call starts from a new project and new windows, because texts are looked up as the
    // objects are made; windows kept from the Russian pass would not show the translation.
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    DialogTransfer transfer;
    TForm1 form1(*state, transfer);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    LanguageMenu menu(form1.parts().viewMenu(), settings, Language::Russian, kFolders, &form1);
    // The status bar: a missing library and a circuit that does not settle.
    form1.parts().setLibraryStatusMessage(loadChosenLibrary(
        *state, LibraryChoice{LibrarySource::WorkingFolder, dir.filePath(QStringLiteral("elements.lib")), {}}));
    // Filled by hand instead of simulating a circuit: one unstable element and two give the
    // message for a single element and for several.
    SettleReport one, two;
    one.settled = two.settled = false;
    one.unstableElements = {1};
    two.unstableElements = {2, 6};
    FormsTexts forms;
    forms.push_back({QStringLiteral("TForm1"), textsOf(&form1)});
    forms.back().second << form1.parts().statusText() << settleMessage(one) << settleMessage(two);

    TForm2 form2(*state, transfer);
    TForm3 form3(*state, transfer);
    TForm4 form4(*state, form1.parts().diagramSettings(), form1.parts());
    TForm5 form5(*state);
    TForm6 form6(settings);
    TForm8 form8(*state, transfer);
    TForm7 form7(*state, transfer, form8);
    // The order is fixed, as the last test pairs the Russian and English lists by position. The
    // common base QDialog lets one loop show, read and hide them all.
    for (QDialog* d : std::initializer_list<QDialog*>{&form2, &form3, &form4, &form5, &form6, &form7, &form8}) {
        d->show();
        QApplication::processEvents();
        forms.push_back({d->objectName(), textsOf(d)});
        d->hide();
    }
    addBenchTexts(forms);
    addQuestionTexts(forms, *state, form1, settings, dir.filePath(QStringLiteral("recovery")));
    // Comes last because it changes the project: it overwrites library entry 2 and places an
    // element, which the forms read above should not see.
    forms.push_back({QStringLiteral("Status bar and tooltips"), feedbackTexts(*state)});
    return forms;
}

// Qt's own texts in Russian, as the program installs them for Russian only: taken away for
// the English pass and put back afterwards.
class WithoutQtRussian {
public:
    // Takes the translators that are children of the application. The English one in the test is a
    // local without a parent, so it is not among them.
    WithoutQtRussian() : installed_(qApp->findChildren<QTranslator*>()) {
        for (QTranslator* t : installed_) QCoreApplication::removeTranslator(t);
    }
    // Put back when the scope ends, also if the block is left early.
    ~WithoutQtRussian() {
        for (QTranslator* t : installed_) QCoreApplication::installTranslator(t);
    }

private:
    // Only borrowed: the application owns them, and this list remembers what to install again.
    QList<QTranslator*> installed_;
};

TEST(Language, EnglishLeavesNoTextOfAnyFormInRussian) {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // Gathered before the English translator is installed, so it holds the source texts.
    const auto russian = everyFormsTexts();
    QTranslator english;
    ASSERT_TRUE(loadTranslation(english, Language::English, kFolders));
    FormsTexts translated;
    {
        const WithoutQtRussian qtInEnglish;
        QApplication::installTranslator(&english);
        // Both changes must be in place before this call, which makes all the forms anew.
        translated = everyFormsTexts();
        // English is removed before the guard's destructor brings Qt's Russian back, so the
        // process ends the block as it entered it.
        QApplication::removeTranslator(&english);
    }

    // An assertion that stops the test, since the loop indexes both lists with the same f.
    ASSERT_EQ(russian.size(), translated.size());
    for (std::size_t f = 0; f < russian.size(); ++f) {
        const QString& form = russian[f].first;
        int said = 0;
        for (const QString& t : russian[f].second) said += hasCyrillic(t) ? 1 : 0;
        // Guards against an empty success: if a form's texts were not gathered at all, the search
        // for Cyrillic below would pass without having looked at anything.
        EXPECT_GT(said, 0) << form.toStdString() << " shows no Russian text at all";
        for (const QString& t : translated[f].second)
            EXPECT_FALSE(hasCyrillic(t) && !isData(t)) << form.toStdString() << ": " << t.toStdString();
    }
}

}  // namespace

// Every text of every form shows whole in the interface font at the forms' fixed geometry, in
// Russian and in English: labels, check boxes, radio buttons, buttons, group titles, tabs, the
// items of drop-down lists, and list items without a horizontal scroll bar. The forms are
// filled from the starter library, the longest names the program ships.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "app/stop_condition_dialog.h"
#include "app/tform1.h"
#include "datapath/tform5.h"
#include "diagrams/tform4.h"
#include "editor/tform2.h"
#include "editor/tform3.h"
#include "library_editor/element_bench_dialog.h"
#include "library_editor/tform6.h"
#include "library_editor/tform7.h"
#include "library_editor/tform8.h"
#include "tests/support/window_fixture.h"
#include "translations/language.h"

namespace {

// Shows each form for real, walks its child widgets and compares the room every recognised text
// needs in the widget's own font with the room the style leaves it. cutTexts hands each visible
// child to one check function chosen by its class. The checks do not fail by themselves: they
// append a line made here to a shared list, so one run reports all the cut texts of a language.
// The fixture settles the translators before the window is built, and the test gathers the lists
// of the window and its dialogs and asserts once, at the end, that nothing was cut.
QString describe(const QWidget& w, const QString& text, int needed, int available) {
    return QStringLiteral("%1.%2 \"%3\": needs %4 px, has %5")
        .arg(w.window()->objectName(), w.objectName(), text)
        .arg(needed)
        .arg(available);
}

// The texts of one widget that its own geometry cuts.
void checkLabel(const QLabel& l, QStringList& cut) {
    if (l.text().isEmpty() || !l.pixmap().isNull()) return;
    // contentsRect leaves out the frame but not the label's own margin, so the margin is taken off
    // each side here.
    const QRect r = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    const QFontMetrics fm(l.font());
    if (l.wordWrap()) {
        // Wrapped text is laid out in the label's width, so what grows is the height: three lines
        // of 16 px in a label 40 px high need 48 and are reported.
        const QRect needed = fm.boundingRect(r, Qt::TextWordWrap | int(l.alignment()), l.text());
        if (needed.height() > r.height()) cut << describe(l, l.text(), needed.height(), r.height());
        return;
    }
    // An unwrapped label is checked in both directions and can add two lines to the list, the
    // second marked as height.
    const int width = fm.horizontalAdvance(l.text());
    if (width > r.width()) cut << describe(l, l.text(), width, r.width());
    if (fm.height() > r.height()) cut << describe(l, l.text() + QStringLiteral(" (height)"), fm.height(), r.height());
}

void checkIndicatorButton(const QAbstractButton& b, QStyle::SubElement contents, QStringList& cut) {
    if (b.text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    // The style says where the text starts beside the indicator; only that left edge is used. With
    // the text starting at 20 and 85 px long the right end is 105, which a button 100 px wide
    // cuts.
    const QRect r = b.style()->subElementRect(contents, &opt, &b);
    const int right = r.left() + QFontMetrics(b.font()).horizontalAdvance(b.text());
    if (right > b.width()) cut << describe(b, b.text(), right, b.width());
}

void checkPushButton(const QPushButton& b, QStringList& cut) {
    if (b.text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    const QRect contents = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
    int needed = QFontMetrics(b.font()).horizontalAdvance(b.text());
    // The icon shares the contents area with the text: a text of 50 px beside an icon of 16 px
    // needs 50 + 16 + 4 = 70 px.
    if (!b.icon().isNull()) needed += b.iconSize().width() + 4;
    if (needed > contents.width()) cut << describe(b, b.text(), needed, contents.width());
}

void checkGroupBox(const QGroupBox& g, QStringList& cut) {
    if (g.title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.lineWidth = 1;
    const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
    // The label's rectangle serves only for its left edge, since the title is indented from the
    // frame; the length is measured from the title itself and must end within the box.
    const int right = label.left() + QFontMetrics(g.font()).horizontalAdvance(g.title());
    if (right > g.width()) cut << describe(g, g.title(), right, g.width());
}

// An item longer than the field (an operation name of the library editor) is shown
// shortened there; the drop-down list must still show it whole.
void checkComboBox(QComboBox& c, QStringList& cut) {
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    const int field =
        c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width() - 2;
    const QFontMetrics fm(c.font());
    int widest = 0;
    for (int i = 0; i < c.count(); ++i) widest = std::max(widest, fm.horizontalAdvance(c.itemText(i)));
    // When every item fits the closed field there is nothing more to prove and the list is not
    // opened. An empty box leaves widest at 0 and ends here too.
    if (widest <= field) return;
    c.showPopup();
    QApplication::processEvents();
    // The list has its real width only once it is open and its events are processed, so it is read
    // between showPopup and hidePopup. The viewport leaves out a vertical scroll bar, which takes
    // room from the items.
    const int shown = c.view()->viewport()->width();
    c.hidePopup();
    if (widest > shown) cut << describe(c, QStringLiteral("(drop-down list)"), widest, shown);
}

void checkTabBar(const QTabBar& t, QStringList& cut) {
    for (int i = 0; i < t.count(); ++i) {
        const QRect r = t.tabRect(i);
        // QRect::right() is the last pixel inside, left + width - 1. A tab at 100 that is 50 wide
        // has right 149: it fits a bar of 150, while a bar of 149 is reported as needing 150.
        if (r.right() >= t.width()) cut << describe(t, t.tabText(i), r.right() + 1, t.width());
    }
}

void checkList(const QListWidget& l, QStringList& cut) {
    if (l.count() == 0) return;
    const QFontMetrics fm(l.font());
    QString widest;
    for (int i = 0; i < l.count(); ++i)
        if (fm.horizontalAdvance(l.item(i)->text()) > fm.horizontalAdvance(widest)) widest = l.item(i)->text();
    const int shown = l.viewport()->width();
    // The column's size hint comes from the item delegate and includes its margins, so it is the
    // figure compared; the widest text found above only names the culprit in the message.
    const int needed = l.sizeHintForColumn(0);
    if (l.horizontalScrollBar()->isVisible() || needed > shown) cut << describe(l, widest, needed, shown);
    // A lone placeholder needs no scroll bar at all.
    if (l.count() == 1 && l.verticalScrollBar()->isVisible())
        cut << describe(l, l.item(0)->text() + QStringLiteral(" (vertical scroll bar)"), 0, 0);
}

// The form has to be shown and its events processed first, because sizes, scroll bars and anything
// filled on showing are settled only then. Children hidden within the form, such as those on a
// page not selected, are passed over, so a caller selects each tab and calls again. Widgets of a
// class not in the chain are ignored.
QStringList cutTexts(QWidget& form) {
    form.show();
    QApplication::processEvents();
    QStringList cut;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form)) continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(*l, cut);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            checkIndicatorButton(*c, QStyle::SE_CheckBoxContents, cut);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            checkIndicatorButton(*r, QStyle::SE_RadioButtonContents, cut);
        else if (auto* p = qobject_cast<QPushButton*>(w))
            checkPushButton(*p, cut);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkGroupBox(*g, cut);
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            checkComboBox(*cb, cut);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            checkTabBar(*t, cut);
        else if (auto* lw = qobject_cast<QListWidget*>(w))
            checkList(*lw, cut);
    }
    // Hiding the form gives the next call on it a new show event, which the test relies on when it
    // changes the data between two calls.
    form.hide();
    return cut;
}

// Every form over the starter library, started in a folder that holds it, made in the
// language of the test: in English as the program makes them, with Qt's own texts as Qt
// writes them.
class Forms : public WindowFixture, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        if (GetParam() == Language::English) {
            ASSERT_TRUE(loadTranslation(english_, Language::English, {QStringLiteral(ROVELAN_TRANSLATIONS_DIR)}));
            qtRussian_ = qApp->findChildren<QTranslator*>();
            // Everything in this list is removed now and installed again in TearDown, so the
            // English translator must not be in it.
            qtRussian_.removeAll(&english_);
            for (QTranslator* t : qtRussian_) QCoreApplication::removeTranslator(t);
            // English goes in before openWindow, because the texts are looked up as the window and
            // its dialogs are made.
            QCoreApplication::installTranslator(&english_);
        }
        WindowFixture::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(ROVELAN_STARTER_LIBRARY), path(QStringLiteral("elements.lib"))));
        openWindow();
        // Entries 0 and 1 are the built-in generators, so more than two means that the copied
        // library was really read.
        ASSERT_GT(state->libraryCount, 2);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        if (GetParam() == Language::English) {
            // Undoes SetUp in reverse, so that later tests in the same process find the
            // translators they started with.
            QCoreApplication::removeTranslator(&english_);
            for (QTranslator* t : qtRussian_) QCoreApplication::installTranslator(t);
        }
    }

private:
    // Installing does not hand over ownership, so the translator is a member and outlives the
    // window's use of it.
    QTranslator english_;
    // Pointers to translators owned by the application; empty in the Russian run, where nothing is
    // taken out.
    QList<QTranslator*> qtRussian_;
};

TEST_P(Forms, EveryTextShowsWhole) {
    QStringList cut = cutTexts(*window);

    TForm2 form2(*state, transfer, window.get());
    for (bool inPropertiesMode : {false, true}) {
        // Set before cutTexts shows the form, so each pass measures it in one of the two modes.
        transfer.propertiesMode = inPropertiesMode;
        transfer.chosenLibraryIndex = 0;
        cut += cutTexts(form2);
    }

    TForm3 form3(*state, transfer, window.get());
    cut += cutTexts(form3);  // no links: the placeholder
    // One link replaces the placeholder, so the second showing measures the list with a real
    // entry.
    state->links[0].name.assign("ABC");
    state->linkCount = 1;
    cut += cutTexts(form3);

    TForm4 form4(*state, window->parts().diagramSettings(), window->parts(), window.get());
    for (int tab = 0; tab < 3; ++tab) {  // each tab's placeholder: the project is empty
        // The tab is chosen before the form is shown, since cutTexts sees only what the current
        // tab leaves visible.
        form4.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(tab);
        cut += cutTexts(form4);
    }
    TForm5 datapathForm(*state, window.get());
    cut += cutTexts(datapathForm);
    TForm6 form6(window.get());
    cut += cutTexts(form6);
    TForm8 form8(*state, transfer, window.get());
    cut += cutTexts(form8);
    // TForm7 is given form8, so form8 is made first and, as an earlier local, destroyed after it.
    TForm7 form7(*state, transfer, form8, window.get());
    cut += cutTexts(form7);
    // The forms are made in the test's language.
    EXPECT_EQ(form7.findChild<QPushButton*>(QStringLiteral("Button5"))->text(),
              GetParam() == Language::English ? QStringLiteral("Test...") : QStringLiteral("Проверить..."));

    ElementBenchDialog bench(window.get());
    for (int entry : {0, 1}) {  // the built-in generators: a sequence and, unremembered, a table
        // A copy: changing hasMemory below leaves the project's library as it was.
        LibraryElement record = state->library[static_cast<std::size_t>(entry)];
        record.hasMemory = entry == 0 ? 1 : 0;
        bench.showRecord(record);
        cut += cutTexts(bench);
    }
    StopConditionDialog stopCondition(*state, RegisterStopCondition{}, window.get());
    cut += cutTexts(stopCondition);

    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Forms, ::testing::Values(Language::Russian, Language::English),
                         [](const ::testing::TestParamInfo<Language>& test) {
                             // The parameter's name becomes the end of the test's name, as in
                             // BothLanguages/Forms.EveryTextShowsWhole/English, and may hold only
                             // letters, digits and underscores.
                             return test.param == Language::English ? "English" : "Russian";
                         });

}  // namespace

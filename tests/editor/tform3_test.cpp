// The add-link dialog, driven through its real widgets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editing_fixture.h"
#include "editor/tform3.h"
#include "platform/failure_box.h"
#include "tests/support/typing.h"

using namespace editing_test;

namespace {

// A project with the link dialog working on its state and transfer record, and a list that
// collects error messages in place of the message box. Tests add links and their uses first, then
// activate or show the form, which is when its lists are filled. They choose by typing, clicking
// or keys, and read the result from chosenLink and linkCount.
struct LinkDialog : Project {
    TForm3 form{state, transfer};
    QStringList messages;

    LinkDialog() {
        setErrorBoxHandler([this](const QString& m) { messages << m; });
    }
    // The handler captures this object and is registered outside it. Removing it here, while the
    // members still exist, keeps a later error from being written to a destroyed list.
    ~LinkDialog() { setErrorBoxHandler({}); }

    QListWidget* links() { return form.findChild<QListWidget*>("ListBox1"); }
    QListWidget* uses() { return form.findChild<QListWidget*>("ListBox2"); }
    QLineEdit* edit() { return form.findChild<QLineEdit*>("Edit1"); }
    // Reads the selection, not the current row, because a QListWidget can have a current row with
    // nothing selected. -1 stands for no selection.
    int selectedRow() {
        const auto items = links()->selectedItems();
        return items.isEmpty() ? -1 : links()->row(items.front());
    }
    QStringList useTexts() {
        QStringList out;
        for (int i = 0; i < uses()->count(); ++i) out << uses()->item(i)->text();
        return out;
    }
    void type(const QString& text) { typeChars(edit(), text); }
    // Clearing is itself a change to the empty name, which drops the selection, so the typed text
    // starts from an unselected list.
    void retype(const QString& text) {
        edit()->clear();
        type(text);
    }
};

TEST(AddLinkDialog, WithoutLinksATypedNameAndEnterCreateLinkZero) {
    LinkDialog d;
    d.form.activate();
    // The one row is a placeholder, not a link; the list is disabled so that it cannot be chosen.
    ASSERT_EQ(d.links()->count(), 1);
    EXPECT_EQ(d.links()->item(0)->text(), QStringLiteral("(Нет созданых связей)"));
    EXPECT_FALSE(d.links()->isEnabled());
    d.type(QStringLiteral("Жук"));
    QTest::keyClick(d.edit(), Qt::Key_Return);
    ASSERT_EQ(d.state.linkCount, 1);
    // Link names are stored as Windows-1251 bytes, so the expected text is converted before
    // comparing.
    EXPECT_EQ(d.state.links[0].name.str(), cp1251("Жук"));
    EXPECT_EQ(d.state.links[0].value, 0);
    EXPECT_EQ(d.transfer.chosenLink, 0);
}

TEST(AddLinkDialog, PreselectsTheFirstLinkSoOkReturnsIt) {
    LinkDialog d;
    d.link("A");
    d.link("B");
    d.form.activate();
    EXPECT_TRUE(d.links()->isEnabled());
    EXPECT_EQ(d.selectedRow(), 0);
    EXPECT_EQ(d.edit()->text(), QStringLiteral("A"));
    QTest::mouseClick(d.form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_EQ(d.transfer.chosenLink, 0);
    // The count shows that OK took the existing link "A" and did not add another of that name.
    EXPECT_EQ(d.state.linkCount, 2);
}

TEST(AddLinkDialog, TypingSelectsOnlyAnExactlyEqualName) {
    LinkDialog d;
    for (const char* n : {"A", "B", "AB"}) d.link(n);
    d.form.activate();
    struct Case {
        const char* typed;
        int selected;
    };
    // The selection is settled anew after each character. "ABC" passes through "A" (row 0) and
    // "AB" (row 2) and must end with none, so a match on a prefix may not linger. "a" does not
    // match "A": case counts.
    for (const Case c : {Case{"B", 1}, Case{"AB", 2}, Case{"A", 0}, Case{"a", -1}, Case{"ABC", -1}, Case{"", -1}}) {
        d.retype(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.selectedRow(), c.selected) << c.typed;
    }
    d.retype("b");  // only "B" exists: a new link
    d.form.Button1Click();
    // Links 0 to 2 exist, so the new one is appended at index 3.
    EXPECT_EQ(d.transfer.chosenLink, 3);
    ASSERT_EQ(d.state.linkCount, 4);
    EXPECT_EQ(d.state.links[3].name.str(), "b");
}

TEST(AddLinkDialog, AnEmptyNameWithNothingSelectedIsCancel) {
    LinkDialog d;
    const auto a = d.link("A");
    d.place(kPulseGeneratorIndex, 55, 20);
    connectPin(d.state, 0, PinKind::Output, 0, a);
    d.form.activate();
    EXPECT_EQ(d.uses()->count(), 1);
    // Emptying the name must drop the selection and its uses too; otherwise OK would return link
    // "A" instead of cancelling.
    d.edit()->clear();
    EXPECT_EQ(d.selectedRow(), -1);
    EXPECT_EQ(d.uses()->count(), 0);
    d.form.Button1Click();
    EXPECT_EQ(d.transfer.chosenLink, -1);
    EXPECT_EQ(d.state.linkCount, 1);
}

TEST(AddLinkDialog, UsesListElementsThenConditionsThenMicroOperations) {
    LinkDialog d;
    const auto other = d.link("Z");
    const auto s = d.link("S");
    const auto gate = d.addEntry(entry("AND", "A,B", "C", 30, 35));
    d.place(kPulseGeneratorIndex, 55, 20);
    d.place(gate, 165, 20);
    connectPin(d.state, 0, PinKind::Output, 0, s);
    // Because this is refused, the gate's output C must be missing from the uses of S below.
    connectPin(d.state, 1, PinKind::Output, 0, s);  // refused: S has a driver
    connectPin(d.state, 1, PinKind::Input, 1, s);
    connectPin(d.state, 1, PinKind::Input, 0, other);
    d.state.logicConditions[2].link = s;  // listed whether enabled or not
    d.state.logicConditions[2].enabled = 0;
    d.state.microOperations[11].link = s;
    d.state.microOperations[3].link = other;
    d.form.activate();
    d.links()->setCurrentRow(s);
    EXPECT_EQ(d.edit()->text(), QStringLiteral("S"));
    // Numbers in the texts start at 1: element 0 is D1, condition 2 is x3 and micro-operation 11
    // is y12.
    EXPECT_EQ(d.useTexts(), (QStringList{QStringLiteral("D1(ГИ).OUT"), "D2(AND).B", "x3", "y12"}));
    // The new selection replaces the whole list; no use of S may remain.
    d.links()->setCurrentRow(other);
    EXPECT_EQ(d.useTexts(), (QStringList{"D2(AND).A", "y4"}));
}

TEST(AddLinkDialog, CancelAndTheCloseBoxLeaveNoIndex) {
    LinkDialog d;
    d.link("A");
    d.form.activate();
    d.form.Button1Click();
    // Confirms an index other than -1 first, so the -1 after Cancel is known to come from Cancel.
    ASSERT_EQ(d.transfer.chosenLink, 0);
    d.form.activate();
    QTest::mouseClick(d.form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    EXPECT_EQ(d.transfer.chosenLink, -1);

    d.form.show();
    d.form.Button1Click();
    ASSERT_EQ(d.transfer.chosenLink, 0);
    d.form.show();
    // Types a name that has no link, so the unchanged count below shows that closing creates
    // nothing.
    d.retype("New");
    d.form.close();
    EXPECT_EQ(d.transfer.chosenLink, -1);
    EXPECT_EQ(d.state.linkCount, 1);
}

TEST(AddLinkDialog, OnlyNamesWindows1251CanHoldCanBeTyped) {
    LinkDialog d;
    d.form.activate();
    struct Case {
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("aΩb"), QStringLiteral("ab")},    // Greek is not in Windows-1251
        {QStringLiteral("abcd"), QStringLiteral("abc")},  // at most three characters
        {QStringLiteral("Ж№1"), QStringLiteral("Ж№1")},
    };
    for (const Case& c : cases) {
        // A refused character is dropped alone: after the Ω the "b" is still accepted, which
        // leaves "ab".
        d.retype(c.typed);
        EXPECT_EQ(d.edit()->text(), c.kept) << c.typed.toStdString();
    }
}

TEST(AddLinkDialog, AFullLinkTableRefusesANewNameWithAMessage) {
    LinkDialog d;
    // Each link is named after its own index, "0" to "255", so typing "255" below must return
    // index 255. These names fit the three-character limit.
    for (int i = 0; i < kLinkCapacity; ++i) d.link(std::to_string(i));
    d.form.show();
    d.retype("new");
    d.form.Button1Click();
    EXPECT_EQ(d.state.linkCount, kLinkCapacity);
    EXPECT_EQ(d.transfer.chosenLink, -1);
    // Exactly one message is expected, and the check guards the access to messages[0].
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].contains(QStringLiteral("256")));
    EXPECT_TRUE(d.form.isVisible());  // an existing link can still be chosen
    d.retype("255");
    d.form.Button1Click();
    EXPECT_EQ(d.transfer.chosenLink, 255);
    EXPECT_FALSE(d.form.isVisible());
}

// Real mouse clicks on the list, as they arrive from the user: each acts on the row clicked,
// also on the row already selected, and OK then takes that link.
TEST(AddLinkDialog, AClickOnARowTakesThatLink) {
    LinkDialog d;
    d.link("A");
    const auto b = d.link("B");
    const auto c = d.link("C");
    d.place(kPulseGeneratorIndex, 55, 20);
    connectPin(d.state, 0, PinKind::Output, 0, b);
    d.state.microOperations[4].link = c;
    d.form.show();
    struct Case {
        int row;
        QString name;
        QStringList uses;
    };
    // Row 1 comes twice to cover a click on the row already selected. Row 0 has no uses, so the
    // list must be emptied there. The last case ends on "C", the link OK is expected to return.
    const Case cases[] = {
        {2, "C", {"y5"}},
        {1, "B", {QStringLiteral("D1(ГИ).OUT")}},
        {1, "B", {QStringLiteral("D1(ГИ).OUT")}},
        {0, "A", {}},
        {2, "C", {"y5"}},
    };
    for (const Case& k : cases) {
        clickRow(d.links(), k.row);
        EXPECT_EQ(d.edit()->text(), k.name) << "row " << k.row;
        EXPECT_EQ(d.selectedRow(), k.row);
        EXPECT_EQ(d.useTexts(), k.uses) << "row " << k.row;
    }
    QTest::mouseClick(d.form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_EQ(d.transfer.chosenLink, c);
}

TEST(AddLinkDialog, ArrowKeysMoveTheChoice) {
    LinkDialog d;
    for (const char* n : {"A", "B", "C"}) d.link(n);
    d.form.show();
    // Makes row 0 current, the row from which the first Down key moves.
    clickRow(d.links(), 0);
    struct Case {
        Qt::Key key;
        int row;
        const char* name;
    };
    for (const Case c : {Case{Qt::Key_Down, 1, "B"}, Case{Qt::Key_Down, 2, "C"}, Case{Qt::Key_Up, 1, "B"}}) {
        QTest::keyClick(d.links(), c.key);
        EXPECT_EQ(d.selectedRow(), c.row);
        EXPECT_EQ(d.edit()->text(), QString::fromLatin1(c.name));
    }
    d.form.Button1Click();
    EXPECT_EQ(d.transfer.chosenLink, 1);
}

TEST(AddLinkDialog, ADoubleClickOnARowIsOk) {
    LinkDialog d;
    for (const char* n : {"A", "B", "C"}) d.link(n);
    d.form.show();
    doubleClickRow(d.links(), 1);
    EXPECT_EQ(d.transfer.chosenLink, 1);
    EXPECT_FALSE(d.form.isVisible());
    // The double click takes the existing link "B"; the count shows that its name was not added
    // again.
    EXPECT_EQ(d.state.linkCount, 3);
}

// A control-click takes the selection from the row; the name in the edit box still names
// that link, so OK must not create a second link of the same name.
TEST(AddLinkDialog, AControlClickLeavesTheNamedLinkSelected) {
    LinkDialog d;
    d.link("A");
    d.link("B");
    d.form.show();
    clickRow(d.links(), 1);
    // In Qt a control-click on a selected row deselects it, so the dialog has to select the row
    // again for selectedRow() to stay 1.
    clickRow(d.links(), 1, Qt::ControlModifier);
    EXPECT_EQ(d.selectedRow(), 1);
    EXPECT_EQ(d.edit()->text(), QStringLiteral("B"));
    d.form.Button1Click();
    EXPECT_EQ(d.transfer.chosenLink, 1);
    // A third link here would mean that OK had treated the name "B" as new.
    EXPECT_EQ(d.state.linkCount, 2);
}

TEST(AddLinkDialog, LayoutMatchesTheDesign) {
    LinkDialog d;
    struct Case {
        const char* name;
        QRect geometry;
    };
    const Case cases[] = {
        {"StaticText1", {8, 8, 153, 17}}, {"ListBox1", {8, 24, 153, 169}},    {"Edit1", {8, 192, 153, 21}},
        {"Button1", {8, 224, 153, 25}},   {"StaticText2", {168, 8, 153, 17}}, {"ListBox2", {168, 24, 153, 193}},
        {"Button2", {168, 224, 153, 25}},
    };
    for (const Case& c : cases) {
        auto* w = d.form.findChild<QWidget*>(c.name);
        // Ends the test at a missing widget, since the next line uses the pointer.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(d.form.size(), QSize(330, 257));
    EXPECT_EQ(d.form.windowTitle(), QStringLiteral("Добавить связь"));
    // This limit is why "abcd" is cut to "abc" when typed, and why the names used in these tests
    // have at most three characters.
    EXPECT_EQ(d.edit()->maxLength(), 3);
}

}  // namespace

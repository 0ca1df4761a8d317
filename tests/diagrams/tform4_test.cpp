/*
 * Drives a TForm4 dialog against a small hand-built project and checks what its lists, buttons and
 * fields do to the model. A test fills the elements, links or traces of the ProjectState, calls
 * activate() or show() so that the form reads them, then picks rows and calls the button handlers
 * or sends input events. Results are read from both sides: the trace table in the state and the
 * lines in the lists. A change made to the model directly appears in the form after the next
 * activate().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "diagrams/tform4.h"
#include "platform/failure_box.h"
#include "tests/support/fake_window.h"
#include "tests/support/named_child.h"

namespace {

// The pin counts double as the next free slot: {"J", "K"} fills inputNames[0] and inputNames[1]
// and leaves inputCount at 2. An empty list gives an element without pins of that kind, which the
// pin tabs must skip.
LibraryElement entry(const char* designation, std::initializer_list<const char*> inputs,
                     std::initializer_list<const char*> outputs) {
    LibraryElement e;
    e.displayName.assign(designation);
    for (const char* n : inputs) e.inputNames[e.inputCount++].assign(n);
    for (const char* n : outputs) e.outputNames[e.outputCount++].assign(n);
    return e;
}

// Both constants are indices into state->library and must agree with the slots SetUp fills.
constexpr std::int16_t kGenerator = 0;
constexpr std::int16_t kTT = 2;

// Holds the project, the settings and the window the form works on. GoogleTest builds a new
// fixture for each test, so counts, tab and settings do not carry over.
class DiagramSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        state->library[kGenerator] = entry("G", {}, {"C"});
        state->library[1] = entry("S", {}, {"R"});
        state->library[kTT] = entry("TT", {"J", "K"}, {"Q", "NQ"});
        state->libraryCount = 3;
        setErrorBoxHandler([this](const QString& m) { messages.push_back(m); });
    }
    // The handler captures this, so it has to go before the fixture is destroyed.
    void TearDown() override { setErrorBoxHandler({}); }

    // Appends elements in the order given, so list position equals element index:
    // place({kGenerator, kTT}) makes the generator element 0, shown as D1, and the TT element 1,
    // shown as D2.
    void place(std::initializer_list<std::int16_t> libraryIndices) {
        for (std::int16_t index : libraryIndices) {
            CircuitElement& e = state->elements[static_cast<std::size_t>(state->elementCount++)];
            e.libraryIndex = index;
            // Pins start unconnected. Zero would not do here, because 0 is the index of the first
            // link.
            e.inputLinks.fill(-1);
            e.outputLinks.fill(-1);
        }
    }
    // Appends links by name; the position in the list is the index that a link trace stores.
    void links(std::initializer_list<const char*> names) {
        for (const char* n : names) state->links[static_cast<std::size_t>(state->linkCount++)].name.assign(n);
    }

    template <class W>
    W* child(const char* name) {
        return namedChild<W>(form, name);
    }
    QListWidget* list1() { return child<QListWidget>("ListBox1"); }
    QListWidget* list2() { return child<QListWidget>("ListBox2"); }
    // Tab 0 lists links, 1 input pins and 2 output pins. QTabBar signals a change of tab only when
    // the index differs, so asking for the current tab again does not refill the list.
    void showTab(int tab) { child<QTabBar>("TabControl1")->setCurrentIndex(tab); }

    static QStringList lines(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DiagramSettings settings;
    FakeWindow window;
    // Must stay below state, settings and window: members are built in declaration order and
    // destroyed in reverse, and the form is given references to all three.
    TForm4 form{*state, settings, window, nullptr};
    std::vector<QString> messages;
};

TEST_F(DiagramSettingsDialog, EmptyProjectShowsDisabledPlaceholders) {
    form.activate();
    EXPECT_EQ(lines(list1()), QStringList{QStringLiteral("(Нет связей)")});
    EXPECT_FALSE(list1()->isEnabled());
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("(Нет отображаемых сигналов)")});
    EXPECT_FALSE(list2()->isEnabled());

    // The placeholder is an ordinary list item, so it can be made current; adding it must still
    // create no trace.
    list1()->setCurrentRow(0);
    form.Button1Click();
    EXPECT_EQ(state->traceCount, 0);

    for (int tab : {1, 2}) {
        showTab(tab);
        EXPECT_EQ(lines(list1()), QStringList{QStringLiteral("(Нет элементов)")});
        EXPECT_FALSE(list1()->isEnabled());
    }
}

// The generator has no inputs, so D2 supplies the first line of the tab although it is element 1.
// Row 1 therefore has to become element 1, pin 1, not element 0.
TEST_F(DiagramSettingsDialog, InputsTabListsThePinsAndAddsTheChosenOne) {
    place({kGenerator, kTT});
    form.activate();
    showTab(1);
    EXPECT_EQ(lines(list1()), (QStringList{QStringLiteral("D2(TT).J"), QStringLiteral("D2(TT).K")}));
    EXPECT_TRUE(list1()->isEnabled());

    list1()->setCurrentRow(1);
    form.Button1Click();
    ASSERT_EQ(state->traceCount, 1);
    EXPECT_EQ(state->traces[0].kind, TraceElementInput);
    EXPECT_EQ(state->traces[0].element, 1);
    EXPECT_EQ(state->traces[0].index, 1);
    // The first trace replaces the placeholder.
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("D2(TT).K")});
    EXPECT_TRUE(list2()->isEnabled());
}

// Every line of a pin tab maps back to its element and pin, also across elements that
// have no pins of that kind.
TEST_F(DiagramSettingsDialog, PinLinesMapBackToElementAndPin) {
    // Generators between the TTs make row and element number drift apart. On the inputs tab they
    // give no line, so row 2 is already element 2; on the outputs tab the lines per element are 2,
    // 1, 2, 1, so row 3 is element 2, pin 0.
    place({kTT, kGenerator, kTT, kGenerator});
    struct Line {
        int tab;
        int row;
        const char* text;
        std::uint8_t kind;
        int element, pin;
    };
    const Line table[] = {
        {1, 0, "D1(TT).J", TraceElementInput, 0, 0},   {1, 1, "D1(TT).K", TraceElementInput, 0, 1},
        {1, 2, "D3(TT).J", TraceElementInput, 2, 0},   {1, 3, "D3(TT).K", TraceElementInput, 2, 1},
        {2, 0, "D1(TT).Q", TraceElementOutput, 0, 0},  {2, 1, "D1(TT).NQ", TraceElementOutput, 0, 1},
        {2, 2, "D2(G).C", TraceElementOutput, 1, 0},   {2, 3, "D3(TT).Q", TraceElementOutput, 2, 0},
        {2, 4, "D3(TT).NQ", TraceElementOutput, 2, 1}, {2, 5, "D4(G).C", TraceElementOutput, 3, 0},
    };
    form.activate();
    // Traces pile up over the loop, so n is both the new trace's index and its row in the right
    // list. The text is asserted before adding, so a wrongly filled list stops the test at the
    // line concerned.
    for (const Line& l : table) {
        SCOPED_TRACE(l.text);
        showTab(l.tab);
        list1()->setCurrentRow(l.row);
        ASSERT_EQ(list1()->currentItem()->text(), QString::fromLatin1(l.text));
        const int n = state->traceCount;
        form.Button1Click();
        ASSERT_EQ(state->traceCount, n + 1);
        EXPECT_EQ(state->traces[n].kind, l.kind);
        EXPECT_EQ(state->traces[n].element, l.element);
        EXPECT_EQ(state->traces[n].index, l.pin);
        EXPECT_EQ(list2()->item(n)->text(), QString::fromLatin1(l.text));
    }
    // The last table entry leaves the outputs tab showing: 2 + 1 + 2 + 1 lines.
    EXPECT_EQ(list1()->count(), 6);
}

// A link trace is identified by kind and index alone, so adding one leaves whatever the slot's
// element field held.
TEST_F(DiagramSettingsDialog, LinkTraceTakesTheLinkIndexAndLeavesTheElementField) {
    links({"A", "B"});
    state->traces[0].element = 77;  // left over from an earlier trace in that slot
    form.activate();
    EXPECT_EQ(lines(list1()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    list1()->setCurrentRow(1);
    // Adding keeps the current row of the left list, so the second press takes B again without a
    // new choice.
    form.Button1Click();
    form.Button1Click();  // the same signal may be traced twice
    ASSERT_EQ(state->traceCount, 2);
    EXPECT_EQ(state->traces[0].kind, TraceLink);
    EXPECT_EQ(state->traces[0].index, 1);
    EXPECT_EQ(state->traces[0].element, 77);
    EXPECT_EQ(lines(list2()), (QStringList{QStringLiteral("B"), QStringLiteral("B")}));
}

TEST_F(DiagramSettingsDialog, RemovingShiftsTheTracesAndTheLastBringsThePlaceholderBack) {
    links({"A", "B", "C"});
    form.activate();
    for (int row : {0, 1, 2}) {
        list1()->setCurrentRow(row);
        form.Button1Click();
    }
    // Taking out the middle trace must close the gap: link indices 0, 1, 2 become 0, 2, and the
    // list follows the same order.
    list2()->setCurrentRow(1);
    form.Button2Click();
    ASSERT_EQ(state->traceCount, 2);
    EXPECT_EQ(state->traces[0].index, 0);
    EXPECT_EQ(state->traces[1].index, 2);
    EXPECT_EQ(lines(list2()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    while (state->traceCount > 0) {
        // The remaining traces move up after a removal, so row 0 is the next one until none is
        // left.
        list2()->setCurrentRow(0);
        form.Button2Click();
    }
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("(Нет отображаемых сигналов)")});
    EXPECT_FALSE(list2()->isEnabled());

    // A fresh showing lists the traces the model holds.
    state->traces[0].kind = TraceLink;
    // Written straight into the model without the form's buttons, so the list can learn of it only
    // from activate(). Index 2 is link C.
    state->traces[0].index = 2;
    state->traceCount = 1;
    form.activate();
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("C")});
    EXPECT_TRUE(list2()->isEnabled());
}

TEST_F(DiagramSettingsDialog, AddingBeyondTheTableIsRefusedWithAMessage) {
    links({"A"});
    // Only the count is raised. How many rows that shows is recorded below instead of assumed,
    // since the test needs just that the refusal leaves it unchanged.
    state->traceCount = kTraceCapacity;
    form.activate();
    const int shown = list2()->count();
    list1()->setCurrentRow(0);
    form.Button1Click();
    EXPECT_EQ(state->traceCount, kTraceCapacity);
    EXPECT_EQ(list2()->count(), shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("128")));
}

TEST_F(DiagramSettingsDialog, RunModeDisablesTheListsButNotTheVisibleCycles) {
    links({"A"});
    place({kTT});
    // A default trace reads as link 0, hence the line "A" expected below.
    state->traces[0] = DiagramTrace{};
    state->traceCount = 1;
    // The form asks the window for the mode when it is activated, so the flag is set first.
    window.run = true;
    form.activate();
    EXPECT_FALSE(list1()->isEnabled());
    EXPECT_FALSE(list2()->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("A")});
    // The buttons too, with a line that says why.
    EXPECT_FALSE(child<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("Button2")->isEnabled());
    EXPECT_FALSE(child<QLabel>("RunModeNote")->isHidden());

    // Tabs still switch; their lists stay disabled and nothing is added or removed.
    showTab(2);
    EXPECT_EQ(lines(list1()), (QStringList{QStringLiteral("D1(TT).Q"), QStringLiteral("D1(TT).NQ")}));
    EXPECT_FALSE(list1()->isEnabled());
    list1()->setCurrentRow(0);
    form.Button1Click();
    list2()->setCurrentRow(0);
    form.Button2Click();
    EXPECT_EQ(state->traceCount, 1);

    QSpinBox* edit = child<QSpinBox>("Edit1");
    EXPECT_TRUE(edit->isEnabled());
    // With the old number selected the typed digits replace it. The setting follows the typing at
    // once, with no button pressed.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("25"));
    EXPECT_EQ(settings.visibleCycles, 25);

    // Back in setup mode the next showing enables the lists, on the tab left selected.
    window.run = false;
    form.activate();
    EXPECT_EQ(child<QTabBar>("TabControl1")->currentIndex(), 2);
    EXPECT_TRUE(list1()->isEnabled());
    EXPECT_TRUE(list2()->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Button1")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("Button2")->isEnabled());
    EXPECT_TRUE(child<QLabel>("RunModeNote")->isHidden());
    EXPECT_EQ(child<QSpinBox>("Edit1")->value(), 25);
}

// Unlike the number of visible cycles, this choice is stored in the project state, not in
// DiagramSettings.
TEST_F(DiagramSettingsDialog, CheckBoxSetsPerDelaySampling) {
    form.activate();
    QCheckBox* box = child<QCheckBox>("CheckBox1");
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(state->perDelaySampling);
    box->click();
    EXPECT_FALSE(state->perDelaySampling);
}

TEST_F(DiagramSettingsDialog, DoubleClicksAddAndRemove) {
    links({"A", "B"});
    form.show();  // the showing itself fills the lists
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto doubleClickRow = [](QListWidget* list, int row) {
        // Row rectangles are in viewport coordinates and need a laid-out list, which is why the
        // test waits for the window and sends the events to the viewport.
        const QRect r = list->visualItemRect(list->item(row));
        // The click makes the row current before the double-click event arrives, as it does with a
        // real mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    };
    doubleClickRow(list1(), 1);
    ASSERT_EQ(state->traceCount, 1);
    EXPECT_EQ(state->traces[0].index, 1);
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("B")});

    doubleClickRow(list2(), 0);
    EXPECT_EQ(state->traceCount, 0);
    EXPECT_EQ(lines(list2()), QStringList{QStringLiteral("(Нет отображаемых сигналов)")});

    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

namespace {

// The upper limit follows from two samples per cycle: 16383 cycles take 32766 samples, within
// 32767, while 16384 would take 32768.
TEST_F(DiagramSettingsDialog, VisibleCyclesTakeOnlyWholeNumbersTheDiagramsCanShow) {
    form.activate();
    QSpinBox* box = child<QSpinBox>("Edit1");
    EXPECT_EQ(box->value(), 10);
    EXPECT_EQ(box->minimum(), 1);
    // 2N samples must fit the diagrams' signed 16-bit window.
    EXPECT_EQ(box->maximum(), 16383);
    struct Case {
        const char* typed;
        int setting;
    };
    // Zero, signs and letters cannot be typed; the last number typed stays.
    const Case cases[] = {{"0", 10}, {"-3", 3}, {"7x", 7}, {"16383", 16383}, {"99999", 9999}, {"012", 12}};
    // The refused characters drop out one by one: "-3" loses its sign and gives 3, and "99999"
    // stops at 9999 because a fifth nine would exceed 16383. A leading zero does no harm, so "012"
    // ends at 12.
    for (const Case& c : cases) {
        // Starting again from 10 makes a wholly refused entry recognisable: "0" must leave 10.
        box->setValue(10);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(settings.visibleCycles, c.setting) << c.typed;
    }
    // A setting changed elsewhere shows at the next showing.
    settings.visibleCycles = 42;
    form.activate();
    EXPECT_EQ(box->value(), 42);
}

}  // namespace

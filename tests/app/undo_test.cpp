// Undo and redo through the window: every kind of edit a student makes is one step that
// undo takes back to the saved bytes before it and redo forward to the bytes after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include "tests/support/schematic_picture.h"
#include "tests/support/window_fixture.h"

namespace {

// The whole window over a library holding the inverter.
class UndoFixture : public WindowFixture {
public:
    // The library is written before the window opens, so the window already has the inverter when
    // the first element is placed.
    void SetUp() override {
        WindowFixture::SetUp();
        writeLibrary({test_circuit::inverter()});
        openWindow(kWholeWindow);
    }
};

// Both functions take the fixture as an argument, because the table is built at namespace scope,
// before any fixture exists. prepare must leave the history empty and act must add exactly one
// step, or the count check in the test fails.
struct StepCase {
    const char* name;
    std::function<void(WindowFixture&)> prepare;  // the project before, set up without steps
    std::function<void(WindowFixture&)> act;      // the step, as the student makes it
    const char* text;                             // the step as the menu names it
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages;
// without it a failing parameter is shown as a dump of the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class UndoStep : public UndoFixture, public ::testing::WithParamInterface<StepCase> {};

// For cases whose step starts from the project just as the window opened it.
void nothing(WindowFixture&) {}

// y4 "RGA:=const A" shows RGA alone; row k's line is at 15k + 25, RGA's bit 2 at (112, 65).
constexpr int kRowY4 = 70;

// The name becomes part of the test's name, so it has to be unique and made of ASCII letters,
// digits or underscores. The text is UTF-8 and is compared through QString::fromUtf8.
const StepCase kSteps[] = {
    {"PlaceElement", [](WindowFixture& f) { f.placeInverter(1, 100); }, [](WindowFixture& f) { f.place(2, 200); },
     "размещение D2"},
    {"DeleteElementWithItsTracesAndLinks",
     [](WindowFixture& f) {
         auto& st = *f.state;
         f.placeInverter(1, 100);
         f.placeInverter(2, 100);
         // One link joins D1's output to D2's input, so deleting D1 touches a connection whose
         // other end belongs to an element that stays.
         const auto a = f.addLink("A");
         connectPin(st, 0, PinKind::Output, 0, a);
         connectPin(st, 1, PinKind::Input, 0, a);
         // The trace follows the output of element 0, the element deleted below. Undo therefore
         // has to bring back the trace record along with the element and its connection.
         st.traces[0] = DiagramTrace{};
         st.traces[0].kind = TraceElementOutput;
         st.traces[0].element = 0;
         st.traceCount = 1;
     },
     [](WindowFixture& f) { f.clickBody("SpeedButton3", 0); }, "удаление D1"},
    {"ChangeProperties", [](WindowFixture& f) { f.placeInverter(1, 100); },
     [](WindowFixture& f) {
         // The hook plays the student in the dialog: it fills in the transfer record with the
         // choices. It has to be set before the click that opens the dialog.
         f.properties = [&f] {
             f.transfer.chosenInitialState = 1;
             f.transfer.chosenShowInputs = false;
         };
         f.clickBody("SpeedButton1", 0);
     },
     "изменение свойств D1"},
    {"CreateLinkInTheDialog", nothing,
     [](WindowFixture& f) {
         // The hook returns the index of the chosen link. Here it creates that link on the way, so
         // the creation falls inside the step; the connecting cases return 0, the index of the
         // link that prepare added.
         f.linkToChoose = [&f] { return f.addLink("A"); };
         f.clickTool("SpeedButton4");
     },
     "создание связи A"},
    {"ConnectPin",
     [](WindowFixture& f) {
         f.placeInverter(1, 100);
         f.state->microOperations[0].link = f.addLink("A");  // in use: the tool's purge keeps it
         f.linkToChoose = [] { return std::int16_t{0}; };
     },
     [](WindowFixture& f) { f.clickPin("SpeedButton4", 0, true); }, "подключение связи A к D1"},
    {"DisconnectPinAndPurgeItsLink",
     [](WindowFixture& f) {
         f.placeInverter(1, 100);
         // This pin is the only user of A, so disconnecting it leaves the link unused. The pin and
         // the purged link have to come back with a single undo.
         connectPin(*f.state, 0, PinKind::Input, 0, f.addLink("A"));
     },
     [](WindowFixture& f) { f.clickPin("SpeedButton5", 0, false); }, "отключение связи A от D1"},
    {"BindMicroOperation",
     [](WindowFixture& f) {
         // Micro-operation 0 holds A so that the link is in use before the step. The click then
         // lands on y4, which is index 3: 15 * 3 + 25 = 70, the value of kRowY4.
         f.state->microOperations[0].link = f.addLink("A");
         f.linkToChoose = [] { return std::int16_t{0}; };
     },
     [](WindowFixture& f) { f.clickDatapath("SpeedButton4", 20, kRowY4); }, "подключение связи A к y4"},
    {"UnbindMicroOperation", [](WindowFixture& f) { f.state->microOperations[3].link = f.addLink("A"); },
     [](WindowFixture& f) { f.clickDatapath("SpeedButton5", 20, kRowY4); }, "отключение y4"},
    {"ToggleConstantBit", [](WindowFixture& f) { f.state->microOperations[3].link = f.addLink("A"); },
     [](WindowFixture& f) { f.clickDatapath("SpeedButton1", 112, 65); }, "изменение константы RGA"},
    {"ControlSignalsDialog", nothing,
     [](WindowFixture& f) {
         // The hook edits three different tables of the state in one go, and the test still
         // expects a single step for all of them.
         f.controlSignals = [&f] {
             auto& st = *f.state;
             st.automatonType = kAutomatonMealy;
             st.logicConditions[0].enabled = 1;
             st.logicConditions[0].registerIndex = 0;
             st.registers[1].constant = 5;
         };
         f.window->N18Click();
     },
     "изменение логических условий и констант"},
    {"DiagramSettingsAddsATrace", [](WindowFixture& f) { f.addLink("A"); },
     [](WindowFixture& f) {
         f.diagramSettings = [&f] {
             auto& st = *f.state;
             st.traces[0] = DiagramTrace{};
             st.traces[0].kind = TraceLink;
             // Index 0 is link A, added by prepare, so the new trace refers to a link that exists.
             st.traces[0].index = 0;
             st.traceCount = 1;
         };
         f.window->N14Click();
     },
     "изменение временных диаграмм"},
    {"OpenAFile",
     [](WindowFixture& f) {
         // other.kfq holds two inverters; the project before holds one.
         f.placeInverter(1, 100);
         f.placeInverter(3, 300);
         ASSERT_TRUE(saveProjectFile(*f.state, f.path("other.kfq").toStdString()));
         // Cutting the count back to 1 drops the second inverter from the live project after the
         // file was saved with both. Opening the file thus takes the project from one element to
         // two.
         f.state->elementCount = 1;
     },
     [](WindowFixture& f) { f.openFile("other.kfq"); }, "открытие other.kfq"},
    {"NewProject", [](WindowFixture& f) { f.placeInverter(1, 100); }, [](WindowFixture& f) { f.window->N2Click(); },
     "новый проект"},
    {"ToolPurgesAnUnusedLink", [](WindowFixture& f) { f.addLink("A"); },
     [](WindowFixture& f) { f.clickTool("SpeedButton1"); }, "удаление неиспользуемых связей"},
};

}  // namespace

// The state is compared as encoded bytes, so a difference in any encoded field shows up, not just
// in the fields a case is about.
TEST_P(UndoStep, UndoRestoresTheBytesBeforeAndRedoTheBytesAfter) {
    const StepCase& c = GetParam();
    c.prepare(*this);
    // As after any command: the datapath view's drawing keeps the register boxes it shows
    // in the records, and restoring a step draws it again.
    window->parts().redrawSchematic();
    window->parts().drawDatapathView();
    const Bytes before = bytes();
    c.act(*this);
    const Bytes after = bytes();
    // Without this check a step that did nothing would pass the byte comparisons below, since
    // before and after would be the same.
    ASSERT_NE(after, before) << "the step changed nothing";
    // A count of 1 proves two things: prepare left nothing in the history, and act was not split
    // into several steps.
    ASSERT_EQ(history().count(), 1);
    EXPECT_EQ(history().undoText(), QString::fromUtf8(c.text));
    EXPECT_EQ(action("UndoItem")->text(), QStringLiteral("Отменить: ") + QString::fromUtf8(c.text));
    EXPECT_TRUE(action("UndoItem")->isEnabled());
    EXPECT_FALSE(action("RedoItem")->isEnabled());

    // Triggering a disabled action does nothing in Qt, so this goes the student's way through the
    // menu and relies on the item being enabled.
    action("UndoItem")->trigger();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(action("RedoItem")->text(), QStringLiteral("Повторить: ") + QString::fromUtf8(c.text));
    EXPECT_FALSE(action("UndoItem")->isEnabled());
    // The schematic shows the content it went back to.
    EXPECT_EQ(window->parts().image1().image(), drawnSchematic(*state));

    action("RedoItem")->trigger();
    EXPECT_EQ(bytes(), after);
    // The second undo shows that going back and forth did not alter what the history keeps for the
    // step.
    action("UndoItem")->trigger();
    EXPECT_EQ(bytes(), before);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEdit, UndoStep, ::testing::ValuesIn(kSteps),
                         [](const auto& test) { return std::string(test.param.name); });

// GoogleTest takes the suite name from the fixture class, so the plain tests have a class of their
// own beside the parameterised one.
class Undo : public UndoFixture {};

// Setting up with placeInverter and connectPin records nothing, so a count of 0 at the end covers
// each of the commands in between.
TEST_F(Undo, AnEditThatChangesNothingIsNoStep) {
    placeInverter(1, 100);
    placeInverter(2, 100);
    connectPin(*state, 0, PinKind::Output, 0, addLink("A"));
    clickTool("SpeedButton1");  // nothing to purge
    linkToChoose = [] { return std::int16_t{0}; };
    clickPin("SpeedButton4", 1, true);                          // A is driven by D1 already: refused
    properties = [this] { transfer.chosenLibraryIndex = -1; };  // cancelled
    clickBody("SpeedButton1", 0);
    properties = [] {};  // OK without a change
    clickBody("SpeedButton1", 0);
    clickPin("SpeedButton5", 1, false);  // an open input: nothing to disconnect
    clickTool("SpeedButton4");           // an existing link chosen: nothing created
    window->N18Click();                  // the dialog closed untouched
    EXPECT_EQ(history().count(), 0);
    EXPECT_FALSE(action("UndoItem")->isEnabled());
    // With no step to name, the item shows the bare word, without the colon and the step text.
    EXPECT_EQ(action("UndoItem")->text(), QStringLiteral("Отменить"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ровелан"));
}

TEST_F(Undo, StepsUndoInTurnAndANewStepDropsWhatWasUndone) {
    const Bytes empty = bytes();
    place(1, 100);
    const Bytes one = bytes();
    place(1, 200);
    place(2, 100);
    EXPECT_EQ(history().undoText(), QStringLiteral("размещение D3"));
    ASSERT_TRUE(history().undo());
    ASSERT_TRUE(history().undo());
    EXPECT_EQ(bytes(), one);
    // Two of the three placements are undone, leaving D1 alone, so the new element is D2 again.
    // The column check on elements[1] tells it from the undone D2, which stood in column 1.
    place(3, 300);  // a new branch: "размещение D2" at (3, 300)
    EXPECT_FALSE(history().canRedo());
    EXPECT_EQ(state->elementCount, 2);
    EXPECT_EQ(state->elements[1].x, columnX(3));
    ASSERT_TRUE(history().undo());
    ASSERT_TRUE(history().undo());
    EXPECT_EQ(bytes(), empty);
    // Only two steps were left, D1 and the new D2. With both undone, undo reports false.
    EXPECT_FALSE(history().undo());
}

TEST_F(Undo, IsForSetupModeAndRunModeKeepsTheHistory) {
    place(1, 100);
    clickTool("SpeedButton7");  // run mode
    EXPECT_FALSE(action("UndoItem")->isEnabled());
    const Bytes running = bytes();
    // Calling the slot directly bypasses the enabled check that trigger() makes, so the slot
    // itself has to refuse in run mode.
    window->UndoItemClick();  // Ctrl+Z reaches the slot even while the item is greyed
    EXPECT_EQ(bytes(), running);
    window->BitBtn2Click();  // a clock pulse is no step
    window->BitBtn1Click();
    clickTool("SpeedButton7");  // back to setup
    EXPECT_TRUE(action("UndoItem")->isEnabled());
    EXPECT_EQ(action("UndoItem")->text(), QStringLiteral("Отменить: размещение D1"));
    action("UndoItem")->trigger();
    EXPECT_EQ(state->elementCount, 0);
}

TEST_F(Undo, TheKeysAreCtrlZAndCtrlYOrCtrlShiftZ) {
    EXPECT_EQ(action("UndoItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // The lists are compared in order, and the first sequence is the action's primary shortcut.
    EXPECT_EQ(action("RedoItem")->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                                    QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_EQ(action("SaveItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(action("N4")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

    place(1, 100);
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    // Qt delivers window shortcuts only to the active window, so the test stops here instead of
    // failing later on keys that never arrived. From here the element count runs 1, 0, 1, 0, 1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state->elementCount, 0);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state->elementCount, 1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state->elementCount, 1);
}

// Undoing the deletion would bring back D1, whose type is no longer in the library. The refusal
// must leave both the project and the position in the history as they were.
TEST_F(Undo, AnImageTheLibraryCannotBindAnyMoreIsRefusedAndTheProjectStays) {
    place(1, 100);
    clickBody("SpeedButton3", 0);
    // The inverter's entry goes from the library behind the history's back.
    state->libraryCount = 2;
    // Taken after the library was cut, so the comparison covers only what the refused undo does.
    const Bytes now = bytes();
    EXPECT_FALSE(history().undo());
    EXPECT_EQ(bytes(), now);
    EXPECT_EQ(history().undoText(), QStringLiteral("удаление D1"));  // still the step behind
    EXPECT_FALSE(history().canRedo());
    // Asserted rather than expected, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("нет типа"))) << errors[0].toStdString();
}

// --- the history alone, on a full project ---------------------------------------------

namespace {

// Every table full, every trace holding random samples: the largest project there is.
void fillToCapacity(ProjectState& s) {
    initProjectState(s);
    s.library[2] = test_circuit::inverter();
    s.libraryCount = 3;
    // A fixed seed gives the same project on each run, so the size check does not vary.
    QRandomGenerator random(7);
    // The remainder keeps the names to three characters at most, L0 to L99; an index of 100 would
    // give L0 again.
    for (int i = 0; i < kLinkCapacity; ++i) s.links[i].name.assign("L" + std::to_string(i % 100));
    s.linkCount = kLinkCapacity;
    for (int e = 0; e < kElementCapacity; ++e) {
        // Elements fill a grid nine to a row. Element 10 gets column 1 and row 1, so x = 55 + 110
        // = 165 and y = 20 + 30 = 50.
        placeElement(s, 2, static_cast<std::int16_t>(55 + 110 * (e % 9)), static_cast<std::int16_t>(20 + 30 * (e / 9)),
                     0, true, true);
        s.elements[e].inputLinks[0] = static_cast<std::int16_t>(e);
        s.elements[e].state = static_cast<std::uint16_t>(random.generate());
    }
    for (int t = 0; t < kTraceCapacity; ++t) {
        s.traces[t].kind = TraceLink;
        s.traces[t].index = static_cast<std::int16_t>(t);
        // Random bits have no pattern that a compact way of storing steps could lean on, which
        // makes this a hard case for the memory limit.
        for (SampleRow& row : s.sampleRows) row[t] = static_cast<std::uint8_t>(random.generate() & 1);
    }
    s.traceCount = kTraceCapacity;
}

}  // namespace

TEST(UndoHistoryAlone, KeepsAtLeastAHundredStepsOfAFullProjectWithinAFewMegabytes) {
    auto state = std::make_unique<ProjectState>();
    fillToCapacity(*state);
    // The history goes on working on this state, so the state is declared first and outlives it.
    UndoHistory history(*state);
    const Bytes first = encodeProject(*state);
    // At this size a hundred full copies would take over 9,000,000 bytes, so the limit of 4 MiB
    // checked below cannot be met by storing whole projects.
    ASSERT_GT(first.size(), 90'000u);

    // contents[n] is the project after n steps, with the untouched one at index 0.
    std::vector<Bytes> contents{first};
    const int steps = UndoHistory::kStepLimit + 20;
    for (int i = 0; i < steps; ++i) {
        history.aboutToChange(QStringLiteral("изменение свойств D%1").arg(i % kElementCapacity + 1));
        // Flipping a bit changes the project in each round, even when the index wraps round to an
        // element already edited, so no step is empty.
        state->elements[i % kElementCapacity].initialState ^= 1;
        if (i % 10 == 0) state->sampleRows[0][i % kTraceCapacity] ^= 1;  // a run's samples between steps
        history.closeStep();
        contents.push_back(encodeProject(*state));
    }
    ASSERT_GE(UndoHistory::kStepLimit, 100);
    EXPECT_EQ(history.count(), UndoHistory::kStepLimit);  // the oldest went
    EXPECT_LT(history.storedBytes(), 4 * 1024 * 1024) << history.storedBytes();

    for (int i = 0; i < UndoHistory::kStepLimit; ++i) ASSERT_TRUE(history.undo()) << i;
    EXPECT_FALSE(history.undo());
    // Twenty steps more than the limit were made, so the furthest undo reaches is contents[20],
    // not the first content.
    EXPECT_EQ(encodeProject(*state), contents[static_cast<std::size_t>(steps - UndoHistory::kStepLimit)]);
    for (int i = 0; i < UndoHistory::kStepLimit; ++i) ASSERT_TRUE(history.redo());
    EXPECT_EQ(encodeProject(*state), contents.back());
}

// aboutToChange opens a step with no matching close in the code; the step is recorded once the
// event loop runs.
TEST(UndoHistoryAlone, AMouseEditClosesItsStepWhenBackInTheEventLoop) {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    UndoHistory history(*state);
    history.aboutToChange(QStringLiteral("шаг"));
    createLink(*state, "A");
    // The change counts as unsaved while its step is still open, although the stack does not hold
    // it yet.
    EXPECT_TRUE(history.mayHaveUnsavedChanges());
    EXPECT_EQ(history.stack().count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(history.stack().count(), 1);
    EXPECT_FALSE(history.saved());

    // A step guarded over a modal dialog is not closed by the event loop the dialog runs.
    history.aboutToChange(QStringLiteral("мышь"));
    createLink(*state, "B");
    // Encoded before the guard exists, this is the content with which the mouse step ends, and so
    // what undoing the dialog step must give back.
    const Bytes beforeDialog = encodeProject(*state);
    {
        UndoHistory::Step step(history, QStringLiteral("диалог"));  // closes "мышь"
        createLink(*state, "C");
        // Events run between C and D. If they closed the guarded step, D would fall outside it and
        // a single undo could not remove both links.
        QCoreApplication::processEvents();
        createLink(*state, "D");
    }
    // The three are the first step, the mouse step closed by the guard's constructor, and the
    // dialog step closed when the guard left its scope.
    EXPECT_EQ(history.count(), 3);
    EXPECT_EQ(history.undoText(), QStringLiteral("диалог"));
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(encodeProject(*state), beforeDialog);
}

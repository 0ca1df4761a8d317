/*
 * Works the editor form through its named fields, lists and check boxes and compares the working
 * record from editedElement() with an expected one. Edits pass from control to record, while
 * opening a library entry or changing a selector passes data the other way and must leave the
 * record alone. Pin and algorithm controls act on the pin chosen in their own selector, so a test
 * sets the count first, then the selector, then the values.
 */
#include <QPushButton>

#include "editor_fixture.h"
#include "model/byte_io.h"

namespace {

// Blue pixels of one preview row, as the first and one past the last column.
std::pair<int, int> blueSpan(const QImage& image, int row) {
    // A row without blue gives {-1, 0}. Gaps between blue pixels are not noticed, since only the
    // outermost two count.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == canvas_colors::kBlue) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last + 1};
}

}  // namespace

using Editor = EditorFixture;

TEST_F(Editor, StartsWithABlankRecordAndEmptySelectors) {
    // Apart from the name and the two sizes, a blank record equals a default-constructed one.
    LibraryElement expected;
    expected.name.assign(cp1251("Безымянный"));
    expected.width = 50;
    expected.height = 35;
    EXPECT_EQ(editor->editedElement(), expected);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Редактор библиотеки элементов"));
    EXPECT_EQ(edit("Eheight")->text(), "35");
    EXPECT_EQ(edit("Ewidth")->text(), "50");
    EXPECT_EQ(edit("Estartconstant")->text(), "0");
    EXPECT_FALSE(edit("Einputfield")->isEnabled());
    EXPECT_FALSE(edit("Eoutputfield")->isEnabled());
    for (const char* name : {"CBinputnumber", "CBoutputnumber", "_CBinputnumber"})
        EXPECT_EQ(list(name)->count(), 0) << name;
    for (const char* name : {"CB0", "CB3", "CBprioritygroup", "CBpriority"})
        EXPECT_EQ(list(name)->currentIndex(), -1) << name;
    EXPECT_EQ(list("CB0")->count(), 12);
    EXPECT_EQ(list("CB0")->itemText(10), QStringLiteral("ПЕРЕХОД В ДРУГУЮ ГРУППУ ПРИОРИТЕТОВ"));
}

TEST_F(Editor, LoweringAndRaisingTheInputCountKeepsPinData) {
    pick("CBinputcount", 3);
    click("CBleftfield");
    // The pin controls and the algorithm controls have separate selectors, so both are moved to
    // pin i before their values are set.
    for (int i = 0; i < 3; ++i) {
        pick("CBinputnumber", i);
        type("Einputfieldname", QStringLiteral("Д%1").arg(i));
        type("Einputfield", QString::number(i));
        pick("CBinputsymbol", i + 1);
        pick("_CBinputnumber", i);
        pick("CB0", i + 1);
        type("Epar1", QString::number(i + 5));
        pick("CBpriority", i + 2);
    }
    // For i = 2 the symbol is 3, position 3 of CB0 is '^', and Epar1 gets 7. Parameter 3 was never
    // typed: it is the copy that Epar1 makes for its edge.
    const LibraryElement before = editor->editedElement();
    EXPECT_EQ(before.inputNames[2].str(), cp1251("Д2"));
    EXPECT_EQ(before.inputSymbols[2], 3);
    EXPECT_EQ(before.inputAlgorithms[2].operations[0], '^');
    EXPECT_EQ(before.inputAlgorithms[2].parameters[3], 7);

    // Lowering the count shortens the selectors, but the data of pins 1 and 2 stays in the record
    // and returns when the count is raised.
    pick("CBinputcount", 1);
    EXPECT_EQ(list("CBinputnumber")->count(), 1);
    EXPECT_EQ(list("_CBinputnumber")->count(), 1);
    pick("CBinputcount", 3);
    LibraryElement expected = before;
    EXPECT_EQ(editor->editedElement(), expected);

    pick("CBinputnumber", 2);
    EXPECT_EQ(edit("Einputfieldname")->text(), QStringLiteral("Д2"));
    EXPECT_EQ(edit("Einputfield")->text(), "2");
    EXPECT_EQ(list("CBinputsymbol")->currentIndex(), 3);
    pick("_CBinputnumber", 2);
    EXPECT_EQ(list("CB0")->currentIndex(), 3);
    EXPECT_EQ(edit("Epar3")->text(), "7h");
    EXPECT_EQ(list("CBpriority")->currentIndex(), 4);
    EXPECT_EQ(editor->editedElement(), expected);  // showing is not editing
}

TEST_F(Editor, WithNoInputsPinAndAlgorithmEditsChangeNothing) {
    // With a count of 0 the selectors are empty and no pin is current, so the edits below have
    // nowhere to go.
    const LibraryElement before = editor->editedElement();
    type("Einputfieldname", "ABC");
    type("Eoutputfieldname", "XYZ");
    pick("CBinputsymbol", 1);
    pick("CB0", 3);
    pick("CB3", 2);
    type("Epar0", "12");
    pick("CBprioritygroup", 4);
    pick("CBpriority", 7);
    EXPECT_EQ(editor->editedElement(), before);
}

TEST_F(Editor, LevelChoicesAreCopiedToTheirEdgesWhichCanDiffer) {
    pick("CBinputcount", 1);
    pick("CB0", 1);  // "И" for НУ, copied to Спад
    EXPECT_EQ(list("CB2")->currentIndex(), 1);
    // The copy goes one way, from level to edge, so CB0 keeps its choice when CB2 changes.
    pick("CB2", 2);  // "ИЛИ" for Спад alone
    pick("CB1", 9);  // ВУ → Фронт
    type("Epar0", "1F");
    // This has to come after Epar0, whose typing also fills Epar2 with 1F and would overwrite the
    // 3.
    type("Epar2", "3");
    type("Epar1", "FFFFh");
    const InputAlgorithm& a = editor->editedElement().inputAlgorithms[0];
    // Positions 0 and 1 hold the levels and 2 and 3 their edges. CB1 at position 9 gives '=' in 1
    // and 3, and FFFFh is stored in 16 bits as -1 in the same two places.
    EXPECT_EQ(a.operations, (std::array<std::uint8_t, 4>{'&', '=', '|', '='}));
    EXPECT_EQ(a.parameters, (std::array<std::int16_t, 4>{31, -1, 3, -1}));
    EXPECT_EQ(edit("Epar3")->text(), "FFFFh");
    EXPECT_EQ(list("CB0")->currentIndex(), 1);
}

// The closed lists are narrower than the operations' names: the whole name is the tooltip.
TEST_F(Editor, AnOperationListShowsItsWholeChoiceAsTooltip) {
    pick("CBinputcount", 1);
    pick("CB0", 10);
    EXPECT_EQ(list("CB0")->toolTip(), QStringLiteral("ПЕРЕХОД В ДРУГУЮ ГРУППУ ПРИОРИТЕТОВ"));
    EXPECT_EQ(list("CB2")->toolTip(), QStringLiteral("ПЕРЕХОД В ДРУГУЮ ГРУППУ ПРИОРИТЕТОВ")) << "copied to the edge";
    EXPECT_EQ(list("CB1")->itemData(10, Qt::ToolTipRole).toString(), list("CB1")->itemText(10))
        << "in the drop-down too";
}

TEST_F(Editor, PriorityGroupAndLevelMakeOneByte) {
    pick("CBinputcount", 2);
    pick("_CBinputnumber", 1);
    pick("CBprioritygroup", 2);
    pick("CBpriority", 5);
    // The group takes the upper four bits and the level the lower four: 2 * 16 + 5 = 37.
    EXPECT_EQ(editor->editedElement().inputAlgorithms[1].priority, 37);
    pick("_CBinputnumber", 0);
    EXPECT_EQ(list("CBprioritygroup")->currentIndex(), 0);
    pick("_CBinputnumber", 1);
    EXPECT_EQ(list("CBprioritygroup")->currentIndex(), 2);
    EXPECT_EQ(list("CBpriority")->currentIndex(), 5);
}

TEST_F(Editor, NumbersKeepTheLowBitsOfTheirField) {
    // The width is one byte, so 300 is kept as 300 - 256 = 44. The start constant has 16 bits,
    // where FFFFh is -1.
    type("Ewidth", "300");
    type("Eheight", "40");
    type("Estartconstant", "FFFFh");
    EXPECT_EQ(editor->editedElement().width, 44);
    EXPECT_EQ(editor->editedElement().height, 40);
    EXPECT_EQ(editor->editedElement().startConstant, -1);
    // Body of 44 pixels centred at 90, top at (220 − 40) / 2.
    EXPECT_EQ(blueSpan(preview()->image(), 90), (std::pair<int, int>{68, 112}));
}

TEST_F(Editor, ALoneMinusIsAnErrorAndChangesNothing) {
    type("Eheight", "50");
    // copy() gives the picture its own pixels, so later drawing in the preview cannot change the
    // one kept for comparison.
    const QImage picture = preview()->image().copy();
    const LibraryElement before = editor->editedElement();
    type("Eheight", "-");
    EXPECT_EQ(errors, QStringList{QStringLiteral("'-' is not a valid integer value")});
    EXPECT_EQ(editor->editedElement(), before);
    EXPECT_EQ(preview()->image(), picture);
    // The text is left as typed although the record still has 50, so field and record may differ
    // after an error.
    EXPECT_EQ(edit("Eheight")->text(), "-");
}

TEST_F(Editor, FieldCheckBoxesEnableTheLabelFieldsAndKeepTheLabels) {
    pick("CBinputcount", 1);
    pick("CBoutputcount", 1);
    click("CBleftfield");
    click("CBrightfield");
    EXPECT_TRUE(edit("Einputfield")->isEnabled());
    EXPECT_TRUE(edit("Eoutputfield")->isEnabled());
    type("Einputfield", "C");
    click("CBleftfield");
    EXPECT_FALSE(edit("Einputfield")->isEnabled());
    EXPECT_TRUE(edit("Eoutputfield")->isEnabled());
    // Clearing the box resets only its own flag. The label typed before stays in the record, and
    // the right side is not affected.
    EXPECT_EQ(editor->editedElement().leftField, 0);
    EXPECT_EQ(editor->editedElement().rightField, 1);
    EXPECT_EQ(editor->editedElement().inputLabels[0].str(), "C");
}

TEST_F(Editor, TextsOutsideWindows1251CannotBeTyped) {
    type("Edisplayname", QStringLiteral("Аꙮb"));
    EXPECT_EQ(edit("Edisplayname")->text(), QStringLiteral("Аb"));
    EXPECT_EQ(editor->editedElement().displayName.str(), cp1251("Аb"));
}

TEST_F(Editor, OpeningFillsTheControlsAndKeepsTheRecordAsLoaded) {
    LibraryElement e = named("AND", 60);
    e.displayName.assign("&");
    e.inputCount = 2;
    e.outputCount = 1;
    e.leftField = 1;
    e.inputNames[0].assign("A");
    e.inputLabels[0].assign("1");
    e.inputSymbols[0] = 1;
    e.outputNames[0].assign("Q");
    e.outputSymbols[0] = 1;
    e.startConstant = -1;
    e.loadConstant = 1;
    e.inputAlgorithms[0].operations = {'&', '|', '^', '~'};
    e.inputAlgorithms[0].parameters = {1, -1, 255, 0};
    e.inputAlgorithms[0].priority = 0x25;
    // AAA sorts before AND, so the entry to open is row 1 and not the preselected one.
    addEntries({named("AAA"), e});

    nextChoice = [](TForm8& c) {
        EXPECT_EQ(chooserList(c)->currentIndex(), 0);  // the first file entry is preselected
        pickPosition(1)(c);
    };
    editor->Button4Click();
    // All four operations differ, so equality here also shows that filling the lists does not
    // trigger the copy from level to edge.
    EXPECT_EQ(editor->editedElement(), e);
    EXPECT_EQ(edit("Edisplayname")->text(), "&");
    EXPECT_EQ(edit("Ewidth")->text(), "60");
    EXPECT_TRUE(check("CBleftfield")->isChecked());
    EXPECT_TRUE(edit("Einputfield")->isEnabled());
    EXPECT_FALSE(check("CBrightfield")->isChecked());
    EXPECT_EQ(list("CBinputcount")->currentIndex(), 2);
    EXPECT_EQ(list("CBinputnumber")->currentIndex(), 0);
    EXPECT_EQ(edit("Einputfieldname")->text(), "A");
    EXPECT_EQ(list("CBinputsymbol")->currentIndex(), 1);
    EXPECT_EQ(edit("Eoutputfieldname")->text(), "Q");
    EXPECT_EQ(list("CBoutputsymbol")->currentIndex(), 1);
    // Priority 0x25 splits into group 2 and level 5.
    EXPECT_EQ(list("CBprioritygroup")->currentIndex(), 2);
    EXPECT_EQ(list("CBpriority")->currentIndex(), 5);
    EXPECT_EQ(list("CB2")->currentIndex(), 3);
    // The 16-bit -1 is widened with its sign before formatting, hence eight digits.
    EXPECT_EQ(edit("Epar1")->text(), "FFFFFFFFh");
    EXPECT_EQ(edit("Estartconstant")->text(), "FFFFFFFFh");
    EXPECT_TRUE(check("CBloadconstant")->isChecked());
    EXPECT_FALSE(check("CBmemory")->isChecked());
}

TEST_F(Editor, ForeignBytesStayUntilTheUserPicksSomethingElse) {
    // A record the editor did not write: every byte set, unknown codes and symbols included.
    std::vector<std::uint8_t> bytes(kLibraryElementSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // The counts are put back in range so that the selectors have pins to show. The unknown values
    // below belong to the first pin, which is the one displayed after opening.
    bytes[36] = 3;     // inputCount
    bytes[37] = 2;     // outputCount
    bytes[234] = 9;    // inputSymbols[0], beyond the list
    bytes[250] = 3;    // outputSymbols[0], beyond its list
    bytes[270] = 'Q';  // operations[0] of input 0, no such operation
    ByteReader in(bytes);
    const LibraryElement foreign = readLibraryElement(in);
    addEntries({foreign});

    nextChoice = pickPosition(0);
    editor->Button4Click();
    EXPECT_EQ(editor->editedElement(), foreign);
    EXPECT_EQ(list("CB0")->currentText(), QStringLiteral("(Нет)"));
    EXPECT_EQ(list("CBinputsymbol")->currentText(), QStringLiteral("(Нет)"));
    EXPECT_EQ(list("CBoutputsymbol")->currentText(), QStringLiteral("(Нет)"));

    // One choice changes just two bytes, the level and its edge. The unknown code at position 0
    // stays.
    pick("CB1", 2);
    LibraryElement expected = foreign;
    expected.inputAlgorithms[0].operations[1] = '|';
    expected.inputAlgorithms[0].operations[3] = '|';
    EXPECT_EQ(editor->editedElement(), expected);
    // The list already shows this text, but picking it is still an edit: it replaces the unknown
    // code with OpNone and copies that to the edge.
    pick("CB0", 0);
    expected.inputAlgorithms[0].operations[0] = OpNone;
    expected.inputAlgorithms[0].operations[2] = OpNone;
    EXPECT_EQ(editor->editedElement(), expected);
}

TEST_F(Editor, ExitOnlyHidesAndKeepsTheWorkingRecord) {
    type("Edisplayname", "XY");
    editor->show();
    editor->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->editedElement().displayName.str(), "XY");
    EXPECT_EQ(edit("Edisplayname")->text(), "XY");
    // Only the two built-in entries are there, so leaving the form saved nothing.
    EXPECT_EQ(state->libraryCount, 2);
}

TEST_F(Editor, AShownTextLongerThanItsFieldCanBeShortenedNotLengthened) {
    LibraryElement e = named("NEG");
    e.inputCount = 1;
    e.inputAlgorithms[0].parameters[1] = -1;
    addEntries({e});
    nextChoice = pickPosition(0);
    editor->Button4Click();
    QLineEdit* par = edit("Epar1");
    ASSERT_EQ(par->text(), "FFFFFFFFh");
    par->end(false);
    QTest::keyClick(par, Qt::Key_A);
    EXPECT_EQ(par->text(), "FFFFFFFFh");
    // Five deletions leave FFFF. Of the two characters typed next only the 1 fits, because the
    // field takes five. FFFF1 is read as hexadecimal, and its low 16 bits are 0xFFF1, which is
    // also copied to the edge parameter 3.
    for (int i = 0; i < 5; ++i) QTest::keyClick(par, Qt::Key_Backspace);
    QTest::keyClicks(par, "12");
    EXPECT_EQ(par->text(), "FFFF1");
    EXPECT_EQ(editor->editedElement().inputAlgorithms[0].parameters[1], std::int16_t(0xFFF1));
    EXPECT_EQ(editor->editedElement().inputAlgorithms[0].parameters[3], std::int16_t(0xFFF1));
}

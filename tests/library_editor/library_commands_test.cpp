// The chooser and the editor's Open, Save as and Delete commands on a real library file.
#include "editor_fixture.h"
#include "model/byte_io.h"

#include <QPushButton>
#include <QSignalSpy>
#include <fstream>

namespace {

// A file that cannot be opened yields an empty vector, just like an empty file, so a test that
// cares about the difference has to ask whether the file exists as well.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Builds the bytes the library file should hold: the records one after another, with nothing
// before or between them. Entries 0 and 1 are not written, so a table with libraryCount 2 gives an
// empty image.
std::vector<std::uint8_t> tableImage(const ProjectState& s) {
    ByteWriter out;
    for (int i = 2; i < s.libraryCount; ++i) writeLibraryElement(out, s.library[static_cast<std::size_t>(i)]);
    return out.take();
}

QStringList listItems(TForm8& c) {
    QStringList items;
    for (int i = 0; i < chooserList(c)->count(); ++i) items << chooserList(c)->itemText(i);
    return items;
}

}  // namespace

// Two numberings meet in these tests: a row in the chooser's list counts file entries from 0,
// while a table index counts from 2. Row p therefore stands for state->library[p + 2], and
// pickPosition(1) picks table entry 3.
class LibraryCommands : public EditorFixture {
protected:
    // Names are stored as Windows-1251 bytes, so they go through UTF-8 before they can be compared
    // with QString literals that hold Cyrillic.
    QStringList fileNames() const {
        QStringList names;
        for (int i = 2; i < state->libraryCount; ++i)
            names << QString::fromStdString(cp1251ToUtf8(state->library[static_cast<std::size_t>(i)].name.str()));
        return names;
    }
    // The answer has to be in place before the click, because Button2Click asks the chooser and
    // finishes the save before it returns.
    void saveAs(const QString& name) {
        nextChoice = typeName(name);
        editor->Button2Click();
    }
    // Comparing the whole file with the serialised table checks count, order and contents at once.
    void expectFileMatchesTable() { EXPECT_EQ(fileBytes(libraryFile()), tableImage(*state)); }
};

TEST_F(LibraryCommands, ChooserListsFileEntriesAndPreselects) {
    addEntries({named("AND"), named("OR"), named("XOR")});
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Выбор элемента"));
    struct Case {
        int preset;
        int position;
    };
    // Presets are table indexes and positions are list rows. Three entries occupy indexes 2 to 4,
    // so preset 2 selects row 0 and preset 4 row 2. Indexes 0 and 1, the index 5 just past the
    // end, and -1 have no row and leave the list without a selection.
    for (Case c : {Case{2, 0}, Case{4, 2}, Case{0, -1}, Case{1, -1}, Case{5, -1}, Case{-1, -1}}) {
        transfer.chosenEntry = static_cast<std::int16_t>(c.preset);
        chooser->activate();
        EXPECT_EQ(listItems(*chooser), (QStringList{"AND", "OR", "XOR"}));
        EXPECT_EQ(chooserList(*chooser)->currentIndex(), c.position) << c.preset;
    }
    // Button1 confirms and keeps the preselected entry, while Button2 cancels by writing -1 into
    // the shared transfer record. The value is set to 3 again before the close box is tried, since
    // otherwise the -1 from the cancel would hide a missing write.
    transfer.chosenEntry = 3;
    chooser->activate();
    chooser->Button1Click();
    EXPECT_EQ(transfer.chosenEntry, 3);
    chooser->Button2Click();
    EXPECT_EQ(transfer.chosenEntry, -1);
    transfer.chosenEntry = 3;
    chooser->show();
    chooser->close();  // the close box cancels too
    EXPECT_EQ(transfer.chosenEntry, -1);

    // In typing mode the result has two parts: chosenEntry 1, which no file entry can have, and
    // the name itself in typedText().
    chooser->setTypingMode(true);
    transfer.chosenEntry = 0;
    chooser->activate();
    EXPECT_EQ(chooser->typedText(), QString());
    QTest::keyClicks(chooserList(*chooser)->lineEdit(), "NEW");
    chooser->Button1Click();
    EXPECT_EQ(transfer.chosenEntry, 1);  // nothing picked from the list
    EXPECT_EQ(chooser->typedText(), "NEW");
    chooser->activate();
    EXPECT_EQ(chooser->typedText(), QString());  // activation clears the typed text
}

TEST_F(LibraryCommands, SaveAsInsertsInByteOrder) {
    addEntries({named("AND"), named("OR"), named("XOR")});
    type("Ewidth", "77");
    // The order is that of the Windows-1251 bytes, not of a dictionary: X is 0x58, a is 0x61 and С
    // is 0xD1, so "and" follows XOR and the Cyrillic name comes last. "and" is saved last but
    // still lands in front of it.
    for (const QString& name : {QStringLiteral("NOT"), QStringLiteral("Счётчик"), QStringLiteral("and")}) saveAs(name);
    EXPECT_EQ(fileNames(), (QStringList{"AND", "NOT", "OR", "XOR", "and", QStringLiteral("Счётчик")}));
    // Index 3 is NOT, inserted between AND at 2 and OR, which moved up.
    EXPECT_EQ(state->library[3].width, 77);
    EXPECT_EQ(editor->editedElement().name.str(), "and");  // the working record takes the saved name
    expectFileMatchesTable();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(LibraryCommands, SaveAsAnExistingNameOverwritesInPlace) {
    addEntries({named("AND"), named("OR"), named("XOR")});
    type("Ewidth", "99");
    // The trailing space does not make a new name: the entry is found as OR, the count stays at 2
    // + 3 = 5 and the stored name has no space.
    saveAs("OR ");
    EXPECT_EQ(state->libraryCount, 5);
    EXPECT_EQ(state->library[3].width, 99);
    EXPECT_EQ(state->library[3].name.str(), "OR");
    expectFileMatchesTable();

    // Picking the name from the list and confirming does the same.
    type("Ewidth", "98");
    // Row 2 is table entry 4, XOR.
    nextChoice = pickPosition(2);
    editor->Button2Click();
    EXPECT_EQ(state->libraryCount, 5);
    EXPECT_EQ(state->library[4].width, 98);
    EXPECT_EQ(state->library[4].name.str(), "XOR");
}

TEST_F(LibraryCommands, FirstSaveMakesA494ByteFileAndDeletingItLeavesZero) {
    saveAs("AND");
    EXPECT_EQ(state->libraryCount, 3);
    // One saved entry makes a file of exactly one record, which shows that the format has no
    // header or trailer.
    EXPECT_EQ(fileBytes(libraryFile()).size(), kLibraryElementSize);
    expectFileMatchesTable();

    nextChoice = pickPosition(0);
    editor->Button3Click();
    EXPECT_EQ(state->libraryCount, 2);
    ASSERT_TRUE(std::filesystem::exists(libraryFile()));
    // Deleting the last entry empties the file but does not remove it.
    EXPECT_EQ(std::filesystem::file_size(libraryFile()), 0u);

    // With no file entries Open and Delete do nothing, not even ask.
    const int shown = chooserShown;
    editor->Button4Click();
    editor->Button3Click();
    EXPECT_EQ(chooserShown, shown);
}

TEST_F(LibraryCommands, DeleteMovesLaterEntriesDownAndLeavesTheWorkingRecord) {
    addEntries({named("A"), named("B"), named("C"), named("D")});
    type("Edisplayname", "W");
    const LibraryElement working = editor->editedElement();
    // The check runs while the chooser is open, the only moment when the preselected row can be
    // seen. Row 1 is then B, table entry 3.
    nextChoice = [](TForm8& c) {
        EXPECT_EQ(chooserList(c)->currentIndex(), 0);
        pickPosition(1)(c);
    };
    editor->Button3Click();
    EXPECT_EQ(fileNames(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(fileBytes(libraryFile()).size(), 3 * kLibraryElementSize);
    // The working record is separate from the table, so deleting an entry must not disturb an edit
    // in progress.
    EXPECT_EQ(editor->editedElement(), working);
}

TEST_F(LibraryCommands, OpenThenSaveUnderAnotherNameCopiesTheDefinition) {
    LibraryElement e = named("AND", 70);
    e.inputCount = 2;
    // The algorithm is set on the second input so that the comparison also reaches data deeper in
    // the record than the first pin.
    e.inputAlgorithms[1].operations = {'+', '-', '<', '>'};
    addEntries({e});
    nextChoice = pickPosition(0);
    editor->Button4Click();
    saveAs("AND2");
    ASSERT_EQ(state->libraryCount, 4);
    LibraryElement copy = state->library[3];
    EXPECT_EQ(copy.name.str(), "AND2");
    // The name is the one field that should differ. With it made equal, a single comparison of the
    // records covers all the other fields.
    copy.name = state->library[2].name;
    EXPECT_EQ(copy, state->library[2]);
}

TEST_F(LibraryCommands, CancelledOrBlankChangesNothing) {
    addEntries({named("AND")});
    const auto file = fileBytes(libraryFile());
    // An empty name and a name of spaces are treated like a cancel: nothing is saved and no error
    // is shown. Delete and Open are cancelled in the same round.
    for (ChooserAction action : {cancelChooser(), typeName(""), typeName("   ")}) {
        nextChoice = action;
        editor->Button2Click();
        nextChoice = cancelChooser();
        editor->Button3Click();
        editor->Button4Click();
    }
    EXPECT_EQ(fileNames(), (QStringList{"AND"}));
    EXPECT_EQ(fileBytes(libraryFile()), file);
    // The working record takes a new name only from a save that succeeds, so here it still has the
    // one it started with.
    EXPECT_EQ(editor->editedElement().name.str(), cp1251("Безымянный"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LibraryCommands, RefusedNamesSayWhyAndChangeNothing) {
    addEntries({named("AND")});
    const auto file = fileBytes(libraryFile());
    // The first name is too long for the record, the second has characters that Windows-1251
    // cannot hold. The errors are cleared in each round so that each name must produce exactly one
    // of its own.
    for (const QString& name : {QString(32, QLatin1Char('z')), QStringLiteral("日本")}) {
        errors.clear();
        saveAs(name);
        EXPECT_EQ(errors.size(), 1) << name.toStdString();
        EXPECT_EQ(fileNames(), (QStringList{"AND"}));
    }
    EXPECT_EQ(fileBytes(libraryFile()), file);
    EXPECT_EQ(editor->editedElement().name.str(), cp1251("Безымянный"));
}

TEST_F(LibraryCommands, FullLibraryRefusesANewName) {
    // The table is filled directly and then written once, which spares a save per entry. Starting
    // at E1002 keeps the numbers at four digits, so byte order equals numeric order and the table
    // stays sorted.
    for (int i = 2; i < kLibraryCapacity; ++i)
        state->library[static_cast<std::size_t>(state->libraryCount++)] = named("E" + std::to_string(1000 + i));
    ASSERT_TRUE(succeeded(writeLibraryFile(*state, libraryFile())));
    saveAs("NEW");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("256")) << errors[0].toStdString();
    EXPECT_EQ(state->libraryCount, kLibraryCapacity);
}

TEST_F(LibraryCommands, UnwritableFileSaysSoAndPutsTheTableBack) {
    addEntries({named("AND"), named("OR")});
    // The placed element refers to OR at index 3. Inserting NOT would move OR to 4 and deleting
    // AND would move it to 2, so the unchanged 3 at the end shows that references are restored
    // along with the table.
    state->elements[0].libraryIndex = 3;
    state->elementCount = 1;
    // The folder does not exist, so the write fails after a valid name or entry has been chosen.
    editor->setLibraryFile(libraryFile().parent_path() / "no-such-folder" / "elements.lib");
    const auto table = state->library;

    saveAs("NOT");
    nextChoice = pickPosition(0);
    editor->Button3Click();
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(fileNames(), (QStringList{"AND", "OR"}));
    EXPECT_TRUE(state->library == table);
    EXPECT_EQ(state->elements[0].libraryIndex, 3);
}

TEST_F(LibraryCommands, EntryInUseIsNotDeletedAndReferencesFollowMoves) {
    addEntries({named("AND"), named("XOR")});
    // Two elements use XOR and one uses the built-in entry 0. The ": 2" expected in the message is
    // the number of elements that use the entry.
    state->elementCount = 3;
    state->elements[0].libraryIndex = 3;  // XOR
    state->elements[1].libraryIndex = 3;
    state->elements[2].libraryIndex = 0;

    nextChoice = pickPosition(1);
    editor->Button3Click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("XOR") && errors[0].contains(": 2")) << errors[0].toStdString();
    EXPECT_EQ(fileNames(), (QStringList{"AND", "XOR"}));

    saveAs("NOT");  // goes in front of XOR
    // NOT takes index 3 and pushes XOR to 4, and the reference goes with it. The reference to
    // entry 0 lies below the insertion point and must not shift.
    EXPECT_EQ(state->elements[0].libraryIndex, 4);
    EXPECT_EQ(state->elements[2].libraryIndex, 0);
    nextChoice = pickPosition(0);  // AND, unused
    editor->Button3Click();
    EXPECT_EQ(fileNames(), (QStringList{"NOT", "XOR"}));
    // Removing AND at index 2 brings XOR back from 4 to 3, and its users follow again.
    EXPECT_EQ(state->elements[1].libraryIndex, 3);
    EXPECT_EQ(state->library[3].name.str(), "XOR");
}

TEST_F(LibraryCommands, EntryChosenForPlacingFollowsInsertAndDelete) {
    addEntries({named("AND"), named("XOR")});
    transfer.chosenLibraryIndex = 3;  // XOR, chosen in the add-element dialog
    saveAs("NOT");                    // goes in front of it
    EXPECT_EQ(transfer.chosenLibraryIndex, 4);
    nextChoice = pickPosition(0);  // AND
    editor->Button3Click();
    EXPECT_EQ(transfer.chosenLibraryIndex, 3);
    EXPECT_EQ(state->library[3].name.str(), "XOR");
    // A mere choice does not block deletion as a placed element does. The index is reset to -1,
    // because leaving 3 would point past the end or at another entry.
    nextChoice = pickPosition(1);  // XOR itself: nothing left to place
    editor->Button3Click();
    EXPECT_EQ(transfer.chosenLibraryIndex, -1);

    transfer.chosenLibraryIndex = 0;  // a built-in generator stays where it is
    // AAA goes to index 2, ahead of the other file entries, yet index 0 keeps its meaning.
    saveAs("AAA");
    EXPECT_EQ(transfer.chosenLibraryIndex, 0);
}

TEST_F(LibraryCommands, OverCapacityLibraryIsNotRewritten) {
    addEntries({named("AND")});
    // The flag is set by hand, so one entry is enough for the test. While it is set, Save as and
    // Delete each report an error and leave table and file as they were.
    state->libraryFileOverCapacity = true;
    const auto file = fileBytes(libraryFile());
    saveAs("NOT");
    nextChoice = pickPosition(0);
    editor->Button3Click();
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(fileNames(), (QStringList{"AND"}));
    EXPECT_EQ(fileBytes(libraryFile()), file);
}

// chmod a-w on elements.lib: both changing commands refuse, say why, and keep table and file.
TEST_F(LibraryCommands, ReadOnlyLibraryFileIsRefusedAndTheTableKept) {
    addEntries({named("AND"), named("OR")});
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(libraryFile(), readOnly);
    const auto table = state->library;
    const auto file = fileBytes(libraryFile());
    QSignalSpy written(editor.get(), &TForm7::libraryWritten);

    // The three commands cover the three ways to change the file: insert, overwrite and delete.
    // Each must give its own error.
    saveAs("NOT");
    saveAs("OR");
    nextChoice = pickPosition(0);
    editor->Button3Click();
    ASSERT_EQ(errors.size(), 3);
    for (const QString& e : errors)
        EXPECT_TRUE(e.contains(QStringLiteral("файл доступен только для чтения"))) << e.toStdString();
    EXPECT_TRUE(state->library == table);
    EXPECT_EQ(fileNames(), (QStringList{"AND", "OR"}));
    EXPECT_EQ(fileBytes(libraryFile()), file);
    // A write that replaced the file or lifted its protection would show up here as a changed
    // mode, even if the bytes were equal.
    EXPECT_EQ(fs::status(libraryFile()).permissions() & fs::perms::mask, readOnly);
    EXPECT_EQ(written.count(), 0);

    // With the write permission back, the same insert and delete go through, which shows that the
    // mode alone caused the refusals.
    fs::permissions(libraryFile(), readOnly | fs::perms::owner_write);
    saveAs("NOT");
    nextChoice = pickPosition(0);
    editor->Button3Click();
    EXPECT_EQ(written.count(), 2) << "each successful write is announced";
    EXPECT_EQ(fileNames(), (QStringList{"NOT", "OR"}));
}

TEST_F(LibraryCommands, ReplacingAndDeletingAskFirstNamingTheEntry) {
    addEntries({named("AND"), named("OR")});
    type("Ewidth", "77");
    // The spaces after OR check that the question quotes the stored name and not the text as
    // typed.
    const auto saveOverOr = [this] { saveAs("OR  "); };
    const auto deleteAnd = [this] {
        nextChoice = pickPosition(0);
        editor->Button3Click();
    };
    const char* const replaceOr = "Элемент «OR» уже есть в библиотеке. Заменить его?";
    const char* const removeAnd = "Удалить элемент «AND» из библиотеки?";
    // The steps share one library and run in order, each starting from what the one before left:
    // OR has width 50 until the replacement is confirmed and 77 from then on. Saving a new name
    // succeeds although confirm is false, because nothing is asked.
    const struct {
        const char* doing;
        bool answer;
        std::function<void()> command;
        const char* question;  // empty: none asked
        QStringList namesAfter;
        int orWidthAfter;
    } steps[] = {
        {"replace OR, no", false, saveOverOr, replaceOr, {"AND", "OR"}, 50},
        {"replace OR, yes", true, saveOverOr, replaceOr, {"AND", "OR"}, 77},
        {"save a new name", false, [this] { saveAs("NOT"); }, "", {"AND", "NOT", "OR"}, 77},
        {"delete AND, no", false, deleteAnd, removeAnd, {"AND", "NOT", "OR"}, 77},
        {"delete AND, yes", true, deleteAnd, removeAnd, {"NOT", "OR"}, 77},
    };
    for (const auto& step : steps) {
        questions.clear();
        confirm = step.answer;
        step.command();
        const QStringList asked = *step.question ? QStringList{QString::fromUtf8(step.question)} : QStringList{};
        EXPECT_EQ(questions, asked) << step.doing;
        EXPECT_EQ(fileNames(), step.namesAfter) << step.doing;
        // OR sorts last in every step, so the last entry finds it whatever its index is after an
        // insert or a delete.
        EXPECT_EQ(state->library[static_cast<std::size_t>(state->libraryCount - 1)].width, step.orWidthAfter)
            << step.doing;
        expectFileMatchesTable();
    }
}

TEST_F(LibraryCommands, AnEntryInUseIsRefusedWithoutAskingFirst) {
    addEntries({named("AND")});
    state->elements[0].libraryIndex = 2;
    state->elementCount = 1;
    nextChoice = pickPosition(0);
    editor->Button3Click();
    // The check for use comes before the question, so nobody is asked to confirm a deletion that
    // would be refused anyway.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(LibraryCommands, NewElementStartsTheWorkingRecordAsAtProgramStart) {
    // A second form that is never touched serves as the reference, so the test needs no list of
    // start values of its own.
    TForm8 freshChooser(*state, transfer);
    TForm7 fresh(*state, transfer, freshChooser);
    // The fields are moved away from their start values so that anything Button6 forgets to reset
    // shows up in the comparison.
    LibraryElement e = named("JK", 70);
    e.inputCount = 3;
    e.outputCount = 2;
    e.leftField = 1;
    e.hasMemory = 1;
    e.startConstant = 5;
    e.inputNames[0].assign("J");
    e.inputAlgorithms[0].operations[0] = OpOr;
    addEntries({e});
    nextChoice = pickPosition(0);
    editor->Button4Click();
    ASSERT_EQ(editor->editedElement().name.str(), "JK");

    widget<QPushButton>("Button6")->click();
    EXPECT_EQ(editor->editedElement(), fresh.editedElement());
    for (const char* name : {"Edisplayname", "Eheight", "Ewidth", "Einputfieldname", "Einputfield", "Eoutputfieldname",
                             "Eoutputfield", "Estartconstant", "Epar0", "Epar3"})
        EXPECT_EQ(edit(name)->text(), fresh.findChild<QLineEdit*>(QString::fromLatin1(name))->text()) << name;
    for (const char* name : {"CBinputcount", "CBoutputcount", "CBinputnumber", "CBoutputnumber", "_CBinputnumber",
                             "CBinputsymbol", "CB0", "CBprioritygroup", "CBpriority"})
        EXPECT_EQ(list(name)->currentIndex(), fresh.findChild<QComboBox*>(QString::fromLatin1(name))->currentIndex())
            << name;
    for (const char* name : {"CBleftfield", "CBrightfield", "CBmemory", "CBloadconstant"})
        EXPECT_FALSE(check(name)->isChecked()) << name;
    // Opening JK, which has leftField set, enabled this field, so the reset has to disable it
    // again and not only clear the check box.
    EXPECT_FALSE(edit("Einputfield")->isEnabled());
}

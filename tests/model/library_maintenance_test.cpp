/*
 * Exercises the commands that save, overwrite and delete entries of the element library, whose
 * table lives in ProjectState and is mirrored by a file on disk. Indices 0 and 1 are built-ins and
 * file entries start at 2, kept in byte order of their names. Placed elements refer to entries by
 * index, so an insertion or deletion must shift the table, the references and the file together.
 * The fixture tests start from the built-ins alone, usually add three known entries, run a command
 * and compare those three places. A refused command has to leave them as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/library_maintenance.h"
#include "tests/support/file_attributes.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_dir.h"
#include "without_root.h"

namespace {

using Outcome = LibraryChange::Outcome;

// The outcome of a command that went through; a refusal fails the test.
Outcome outcomeOf(const Result<LibraryChange>& r) {
    // A fatal ASSERT is not possible in a function that returns a value, so the failure is
    // recorded and the next line must cope with a refused result.
    EXPECT_TRUE(succeeded(r));
    // Without a value there is nothing to dereference; a test that expects Unchanged still fails
    // on a refusal through the check above.
    return r ? r->outcome : Outcome::Unchanged;
}

// Fields other than name and width keep their defaults. The name given here matters only for
// direct insertion: saveLibraryEntryAs is expected to replace it with its own name argument.
LibraryElement entryNamed(const std::string& nameCp1251, std::uint8_t marker = 0) {
    LibraryElement e;
    e.name.assign(nameCp1251);
    e.width = marker;  // tells definitions apart
    return e;
}

// Serialises the entries first to last, both included, giving the bytes the library file should
// hold. It uses the table as the reference, so comparing it with the file proves that the two
// agree, not that the values are right; the tests check those separately.
std::vector<std::uint8_t> imageOf(const ProjectState& state, int first, int last) {
    ByteWriter out;
    for (int i = first; i <= last; ++i) writeLibraryElement(out, state.library[static_cast<std::size_t>(i)]);
    return out.take();
}

// Starts at 2 to leave out the built-ins, so position k of the result is library index k + 2.
std::vector<std::string> fileNames(const ProjectState& state) {
    std::vector<std::string> names;
    for (int i = 2; i < state.libraryCount; ++i) names.push_back(state.library[static_cast<std::size_t>(i)].name.str());
    return names;
}

class LibraryMaintenance : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // Separate from SetUp so that a test looping over cases can start afresh. The file must go
    // before loadLibrary runs, or the entries saved by the previous round would be loaded again.
    void reset() {
        std::filesystem::remove(lib);
        state = std::make_unique<ProjectState>();
        loadLibrary(*state, lib);  // no file: the built-ins alone
    }
    // File entries AND, OR, XOR (2, 3, 4) and placed elements using 0, 2, 3, 4.
    void fillAndOrXor() {
        // Inserting at libraryCount appends, and the names are given in sorted order already.
        // Width 10 differs from the markers that the tests save, so an overwrite can be seen.
        for (const char* n : {"AND", "OR", "XOR"}) insertLibraryEntry(*state, state->libraryCount, entryNamed(n, 10));
        // The reference to built-in 0 is there to show that shifting leaves indices below the
        // changed entry alone.
        for (int ref : {0, 2, 3, 4})
            state->elements[static_cast<std::size_t>(state->elementCount++)].libraryIndex =
                static_cast<std::int16_t>(ref);
        // Puts table and file in agreement, so that a later difference comes from the command
        // under test.
        ASSERT_TRUE(succeeded(writeLibraryFile(*state, lib)));
    }
    std::vector<int> references() const {
        std::vector<int> r;
        for (int e = 0; e < state->elementCount; ++e)
            r.push_back(state->elements[static_cast<std::size_t>(e)].libraryIndex);
        return r;
    }

    // Must stay declared before lib: members are initialised in declaration order, and lib is
    // built from dir.
    TempDir dir;
    std::filesystem::path lib = dir / "elements.lib";
    std::unique_ptr<ProjectState> state;
};

}  // namespace

// Names compare byte by byte as unsigned values, and a name that is a prefix of another comes
// first. XOR precedes and because 0x58 is below 0x61; the Cyrillic capital in CP1251 is 0xD1,
// which would be negative as a signed char and sort before the Latin letters. Equal names are not
// less, as a strict order requires.
TEST(EntryNameOrder, UnsignedBytesThenLength) {
    struct Case {
        std::string a, b;
        bool less;
    };
    const Case cases[] = {
        {"AND", "NOT", true},
        {"NOT", "OR", true},
        {"OR", "OR", false},
        {"OR", "ORX", true},
        {"ORX", "OR", false},
        {"XOR", "and", true},
        {"and", cp1251("Счётчик"), true},  // bytes above 0x7F come after every Latin letter
        {"Z", "a", true},
        {"", "A", true},
    };
    for (const Case& c : cases) EXPECT_EQ(entryNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// Leading blanks are part of the name, so "  OR" and "OR" remain different entries, while a name
// of blanks alone becomes empty.
TEST(EntryName, OnlyTrailingBlanksGo) {
    EXPECT_EQ(trimmedEntryName("OR  "), "OR");
    EXPECT_EQ(trimmedEntryName("  OR "), "  OR");
    EXPECT_EQ(trimmedEntryName("   "), "");
}

// NOT sorts between AND (2) and OR (3), so it takes index 3 and pushes OR to 4 and XOR to 5.
// References 0, 2, 3, 4 therefore become 0, 2, 4, 5: those at or above the insertion point grow by
// one. Names that sort last move nothing.
TEST_F(LibraryMaintenance, NewNamesGoInByteOrderAndReferencesFollow) {
    struct Case {
        std::string name;
        int at;
        std::vector<std::string> names;
        std::vector<int> refs;
    };
    const Case cases[] = {
        {"NOT", 3, {"AND", "NOT", "OR", "XOR"}, {0, 2, 4, 5}},
        {cp1251("Счётчик"), 5, {"AND", "OR", "XOR", cp1251("Счётчик")}, {0, 2, 3, 4}},
        {"and", 5, {"AND", "OR", "XOR", "and"}, {0, 2, 3, 4}},
        {"A", 2, {"A", "AND", "OR", "XOR"}, {0, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        reset();
        fillAndOrXor();
        const auto r = saveLibraryEntryAs(*state, entryNamed("ignored", 77), c.name, lib);
        EXPECT_EQ(outcomeOf(r), Outcome::Inserted) << c.name;
        EXPECT_EQ(r->index, c.at) << c.name;
        EXPECT_EQ(fileNames(*state), c.names);
        EXPECT_EQ(state->library[static_cast<std::size_t>(c.at)].width, 77);
        EXPECT_EQ(references(), c.refs) << c.name;
        // The file holds the file entries only, from index 2 on; built-ins are not written to it.
        EXPECT_EQ(readBytes(lib), imageOf(*state, 2, state->libraryCount - 1));
    }
}

// The trailing blank of "OR " is dropped before the search, so it matches the entry at 3. Its
// definition is replaced in the same slot; nothing shifts and the references stand.
TEST_F(LibraryMaintenance, ExactNameOverwritesInPlace) {
    fillAndOrXor();
    const auto r = saveLibraryEntryAs(*state, entryNamed("", 55), "OR ", lib);
    EXPECT_EQ(outcomeOf(r), Outcome::Overwritten);
    EXPECT_EQ(r->index, 3);
    EXPECT_EQ(state->libraryCount, 5);
    EXPECT_EQ(state->library[3].width, 55);
    EXPECT_EQ(state->library[3].name.str(), "OR");
    EXPECT_EQ(references(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(readBytes(lib), imageOf(*state, 2, 4));
    // Case matters: "or" is a new entry.
    EXPECT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 56), "or", lib)), Outcome::Inserted);
}

// A save cannot replace a built-in: the new entry goes to the first file index, 2, and entry 0
// stays equal to the copy taken before.
TEST_F(LibraryMaintenance, BuiltInNameMakesAFileEntry) {
    const LibraryElement before = state->library[0];
    const auto r = saveLibraryEntryAs(*state, entryNamed("", 9), cp1251("Генератор Импульсов"), lib);
    EXPECT_EQ(outcomeOf(r), Outcome::Inserted);
    EXPECT_EQ(r->index, 2);
    EXPECT_EQ(state->library[0], before);
}

TEST_F(LibraryMaintenance, FirstEntryMakesA494ByteFile) {
    LibraryElement e = entryNamed("junk", 50);
    e.height = 35;
    const auto r = saveLibraryEntryAs(*state, e, "AND", lib);
    EXPECT_EQ(outcomeOf(r), Outcome::Inserted);
    EXPECT_EQ(state->libraryCount, 3);
    const auto bytes = readBytes(lib);
    // The file is a plain run of records with no header or count, so one entry makes exactly one
    // record's length.
    ASSERT_EQ(bytes.size(), kLibraryElementSize);
    EXPECT_EQ(bytes, imageOf(*state, 2, 2));
    EXPECT_EQ(state->library[2].name.str(), "AND");
}

// A blank name counts as a command that went through with nothing to do, not as a refusal:
// outcomeOf would fail the test on a refused result.
TEST_F(LibraryMaintenance, EmptyOrBlankNameChangesNothing) {
    fillAndOrXor();
    for (const char* name : {"", "   "}) {
        EXPECT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 1), name, lib)), Outcome::Unchanged);
        EXPECT_EQ(state->libraryCount, 5);
    }
}

TEST_F(LibraryMaintenance, NameLongerThan31IsRefused) {
    fillAndOrXor();
    const std::string name31(31, 'z');
    const std::string name32(32, 'z');

    // A refusal must carry a message and leave names, references and file bytes as fillAndOrXor
    // made them.
    auto expectRefusedUnchanged = [&](const Result<LibraryChange>& r, const char* what) {
        EXPECT_FALSE(r) << what;
        EXPECT_FALSE(r.message().empty()) << what;
        EXPECT_EQ(fileNames(*state), (std::vector<std::string>{"AND", "OR", "XOR"})) << what;
        EXPECT_EQ(references(), (std::vector<int>{0, 2, 3, 4})) << what;
        EXPECT_EQ(readBytes(lib), imageOf(*state, 2, 4)) << what;
    };
    expectRefusedUnchanged(saveLibraryEntryAs(*state, entryNamed("", 1), name32, lib), "32 characters");
    // Trailing blanks do not count towards the length.
    EXPECT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 1), name31 + "  ", lib)), Outcome::Inserted);
    // The letter z sorts after the capitals, so the new entry is the last one. Its stored name has
    // 31 characters although 33 were passed in.
    EXPECT_EQ(state->library[static_cast<std::size_t>(state->libraryCount - 1)].name.str(), name31);
}

TEST_F(LibraryMaintenance, FullTableTakesNoNewNameButOverwrites) {
    for (int i = 2; i < kLibraryCapacity; ++i) {
        char name[8];
        // Padding to three digits makes byte order equal to index order, so the filled table is
        // sorted as a saved one would be, and E100 sits at index 100.
        std::snprintf(name, sizeof name, "E%03d", i);
        insertLibraryEntry(*state, state->libraryCount, entryNamed(name));
    }
    ASSERT_EQ(state->libraryCount, kLibraryCapacity);
    ASSERT_TRUE(succeeded(writeLibraryFile(*state, lib)));
    const auto r = saveLibraryEntryAs(*state, entryNamed("", 1), "NEW", lib);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().str().find("256"), std::string::npos) << r.message().str();
    EXPECT_EQ(state->libraryCount, kLibraryCapacity);
    // Overwriting needs no free slot, so a full table still accepts it.
    EXPECT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 1), "E100", lib)), Outcome::Overwritten);
}

// The target folder does not exist, so writing fails whatever the command. Insertion, overwriting
// and deletion must then all leave the table, its count and the references as before.
TEST_F(LibraryMaintenance, UnwritableFilePutsTheTableBack) {
    fillAndOrXor();
    const auto before = state->library;
    const std::filesystem::path nowhere = dir / "missing-folder" / "elements.lib";

    auto r = saveLibraryEntryAs(*state, entryNamed("", 1), "NOT", nowhere);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.message().empty());
    r = saveLibraryEntryAs(*state, entryNamed("", 1), "OR", nowhere);
    EXPECT_FALSE(r);
    r = deleteLibraryEntry(*state, 4, nowhere);
    EXPECT_FALSE(r);

    state->elementCount = 1;  // nothing uses entry 2 now, so only the file stands in the way
    EXPECT_FALSE(deleteLibraryEntry(*state, 2, nowhere));
    EXPECT_EQ(state->libraryCount, 5);
    EXPECT_TRUE(state->library == before);
    // Lowering the count only hid elements 1 to 3; their slots kept their indices, so raising it
    // brings 2, 3 and 4 back into view.
    state->elementCount = 4;
    EXPECT_EQ(references(), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(LibraryMaintenance, OverCapacityFileIsNotRewritten) {
    fillAndOrXor();
    // Set by hand while the file really holds three entries, so the save of NOT can be refused
    // only because of this flag.
    state->libraryFileOverCapacity = true;
    const auto file = readBytes(lib);
    // Both commands run while the braced list is being built, before the first pass of the loop,
    // so the checks after it cover their joint effect.
    for (const auto& r :
         {saveLibraryEntryAs(*state, entryNamed("", 1), "NOT", lib), deleteLibraryEntry(*state, 2, lib)}) {
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.message().empty());
    }
    EXPECT_EQ(state->libraryCount, 5);
    EXPECT_EQ(readBytes(lib), file);
}

// An entry still in use is refused, with its name and number of users in the message. Deleting the
// unused OR at 3 moves XOR from 4 to 3 and ZZZ from 5 to 4, so references 0, 5, 4, 5 become 0, 4,
// 3, 4.
TEST_F(LibraryMaintenance, DeleteMovesLaterEntriesAndReferencesDown) {
    fillAndOrXor();
    insertLibraryEntry(*state, 5, entryNamed("ZZZ"));  // entries 2..5
    state->elements[1].libraryIndex = 5;               // references 0, 5, 4, 5: OR (3) is unused, XOR (4) used once
    state->elements[2].libraryIndex = 4;
    state->elements[3].libraryIndex = 5;

    auto r = deleteLibraryEntry(*state, 4, lib);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().str().find("XOR"), std::string::npos) << r.message().str();
    EXPECT_NE(r.message().str().find(": 1"), std::string::npos) << r.message().str();

    r = deleteLibraryEntry(*state, 3, lib);
    EXPECT_EQ(outcomeOf(r), Outcome::Deleted);
    EXPECT_EQ(fileNames(*state), (std::vector<std::string>{"AND", "XOR", "ZZZ"}));
    EXPECT_EQ(references(), (std::vector<int>{0, 4, 3, 4}));
    EXPECT_EQ(readBytes(lib).size(), 3 * kLibraryElementSize);
}

// The references become 3, 3, 3, 4, so entry 3 has three users. The message must give the same
// number as countElementsUsing.
TEST_F(LibraryMaintenance, UsedEntryRefusalCountsItsUsers) {
    fillAndOrXor();
    state->elements[0].libraryIndex = 3;
    state->elements[1].libraryIndex = 3;
    const auto r = deleteLibraryEntry(*state, 3, lib);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().str().find(": 3"), std::string::npos) << r.message().str();
    EXPECT_EQ(countElementsUsing(*state, 3), 3);
    EXPECT_EQ(state->libraryCount, 5);
}

TEST_F(LibraryMaintenance, DeletingTheOnlyEntryLeavesAnEmptyFile) {
    ASSERT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 1), "AND", lib)), Outcome::Inserted);
    EXPECT_EQ(outcomeOf(deleteLibraryEntry(*state, 2, lib)), Outcome::Deleted);
    EXPECT_EQ(state->libraryCount, 2);
    EXPECT_TRUE(std::filesystem::exists(lib));
    // An empty library is a file of zero bytes; the file is not removed with its last entry.
    EXPECT_EQ(std::filesystem::file_size(lib), 0u);
    // Built-ins and indices outside the table are not file entries.
    for (int index : {0, 1, 2, -1}) EXPECT_EQ(outcomeOf(deleteLibraryEntry(*state, index, lib)), Outcome::Unchanged);
}

namespace {
namespace fs = std::filesystem;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// A folder needs the execute bits to be entered: with them its files can still be opened and read,
// while creating or renaming entries in it is denied.
constexpr fs::perms kFolderReadOnly =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
}  // namespace

// chmod a-w on the file, its folder writable: the rename would replace it, so nothing changes.
TEST_F(LibraryMaintenance, ReadOnlyFileIsRespected) {
    fillAndOrXor();
    fs::permissions(lib, kReadOnly);
    const auto table = state->library;
    const auto file = readBytes(lib);
    // Commands are stored as callables so that they run one at a time, with the whole state
    // checked after each.
    struct Case {
        const char* what;
        std::function<Result<LibraryChange>()> command;
    };
    const Case cases[] = {
        {"save as a new name", [&] { return saveLibraryEntryAs(*state, entryNamed("", 1), "NOT", lib); }},
        {"save over a name", [&] { return saveLibraryEntryAs(*state, entryNamed("", 1), "OR", lib); }},
        {"delete",
         [&] {
             state->elementCount = 1;  // nothing uses OR then
             auto r = deleteLibraryEntry(*state, 3, lib);
             // Must be restored before returning, because the loop expects all four references
             // after every case.
             state->elementCount = 4;
             return r;
         }},
    };
    for (const Case& c : cases) {
        const Result<LibraryChange> r = c.command();
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.message().str().find("файл доступен только для чтения"), std::string::npos)
            << c.what << ": " << r.message().str();
        EXPECT_NE(r.message().str().find("Библиотека осталась прежней"), std::string::npos) << r.message().str();
        EXPECT_EQ(state->libraryCount, 5) << c.what;
        EXPECT_TRUE(state->library == table) << c.what;
        EXPECT_EQ(references(), (std::vector<int>{0, 2, 3, 4})) << c.what;
        EXPECT_EQ(readBytes(lib), file) << c.what;
        // The attempt must not lift the write protection either, not even when it ends in a
        // refusal.
        EXPECT_EQ(fs::status(lib).permissions() & fs::perms::mask, kReadOnly) << c.what;
    }
    // The read-only file is alone in its folder, so no temporary file was left behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"elements.lib"});
}

TEST_F(LibraryMaintenance, ReplacedFileKeepsItsPermissions) {
    fillAndOrXor();
    // Mode 0640 differs from the 0644 that a new file commonly gets under umask 022, so a
    // replacement that lost the old permissions would show.
    const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(lib, chosen);
    ASSERT_EQ(outcomeOf(saveLibraryEntryAs(*state, entryNamed("", 1), "NOT", lib)), Outcome::Inserted);
    EXPECT_EQ(fs::status(lib).permissions() & fs::perms::mask, keptPermissions(chosen));
}

TEST_F(LibraryMaintenance, UnwritableFolderIsNamedAsTheCause) {
#if defined(_WIN32)
    GTEST_SKIP() << "the read-only attribute does not keep a Windows folder from being written";
#else
    fillAndOrXor();
    const auto file = readBytes(lib);
    fs::permissions(dir.path(), kFolderReadOnly);
    // Root is not held back by permission bits, so the save has to run without those rights for
    // the folder to refuse it. The callback reports in text: an empty string means that everything
    // held, otherwise it names the first check that failed.
    const std::string failure = runWithoutRoot(dir.path(), [&]() -> std::string {
        const auto table = state->library;
        const Result<LibraryChange> r = saveLibraryEntryAs(*state, entryNamed("", 1), "NOT", lib);
        if (r) return "not refused";
        if (r.message().str().find("нет прав на запись в папку") == std::string::npos)
            return "message: " + r.message().str();
        // The file itself is writable here, so a message calling it read-only would send the user
        // to the wrong place.
        if (r.message().str().find("только для чтения") != std::string::npos)
            return "blames the file: " + r.message().str();
        if (!(state->library == table) || state->libraryCount != 5) return "the table changed";
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readBytes(lib), file);
#endif
}

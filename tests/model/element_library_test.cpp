/*
 * Checks how a library file becomes the element table in ProjectState and how the table goes back
 * to disk. Byte images built by the helpers are written to a temporary folder, loaded, and
 * compared with what the table encodes to. The table begins with two built-in generators, so
 * record k of a file lands at index k + 2 and at most 254 records fit in 256 entries. Loading also
 * leaves an over-capacity mark in the state, and a later write depends on it, so the tests load
 * before they write wherever that matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// A record image whose name is "E<n>" and whose other bytes vary with n; its pin counts
// stay within 16, as the editor writes them.
std::vector<std::uint8_t> record(int n, const std::string& name = "") {
    // The filler wraps modulo 256 and shifts by one with n, so a record read from a wrong offset
    // or index does not compare equal.
    std::vector<std::uint8_t> b(kLibraryElementSize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + n);
    // Remainders of 17 give 0..16; n = 16 yields 16 inputs and 21 % 17 = 4 outputs. The plain
    // filler would put 252 here for n = 0, and FileSizes, which expects no message for a full
    // table, would get one about oversized counts.
    b[36] = static_cast<std::uint8_t>(n % 17);
    b[37] = static_cast<std::uint8_t>((n + 5) % 17);
    const std::string text = name.empty() ? "E" + std::to_string(n) : name;
    std::copy(text.begin(), text.end(), b.begin());
    // Only the terminator is written after the name; the bytes behind it keep the filler, so image
    // comparisons also cover what follows the zero.
    b[text.size()] = 0;
    return b;
}

// Joins record(0) to record(count - 1) and appends tail bytes of 0xEE. The tail has to be shorter
// than one record to stand for an incomplete one.
std::vector<std::uint8_t> records(int count, std::size_t tail = 0) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i) {
        auto r = record(i);
        out.insert(out.end(), r.begin(), r.end());
    }
    out.insert(out.end(), tail, 0xEE);
    return out;
}

// Serializes an entry through the library's own writer, so comparisons are made on file bytes
// rather than on struct members.
std::vector<std::uint8_t> image(const LibraryElement& e) {
    ByteWriter out;
    writeLibraryElement(out, e);
    return out.take();
}

}  // namespace

class ElementLibrary : public ::testing::Test {
protected:
    void SetUp() override { state = std::make_unique<ProjectState>(); }
    TempDir dir;
    // Initialized from dir, so it must stay declared after it. The file itself does not exist
    // until a test writes it.
    std::filesystem::path lib = dir / "elements.lib";
    std::unique_ptr<ProjectState> state;
};

TEST(BuiltIns, OnlyTheListedFieldsAreSet) {
    auto pulse = image(builtInPulseGenerator());
    auto set = image(builtInSetSignalGenerator());
    ASSERT_EQ(pulse.size(), kLibraryElementSize);
    auto text = [](const std::vector<std::uint8_t>& b, std::size_t off) {
        // Reads up to the first zero byte, so the field at off must be terminated.
        return std::string(reinterpret_cast<const char*>(&b[off]));
    };
    EXPECT_EQ(text(pulse, 0), cp1251("Генератор Импульсов"));
    EXPECT_EQ(text(pulse, 32), cp1251("ГИ"));
    EXPECT_EQ(text(set, 0), cp1251("Генератор Сигнала Установки"));
    EXPECT_EQ(text(set, 32), cp1251("ГОИ"));
    for (const auto* b : {&pulse, &set}) {
        EXPECT_EQ((*b)[36], 0);   // inputCount
        EXPECT_EQ((*b)[37], 1);   // outputCount
        EXPECT_EQ((*b)[38], 50);  // width
        EXPECT_EQ((*b)[39], 35);  // height
        EXPECT_EQ((*b)[41], 1);   // rightField
        EXPECT_EQ(text(*b, 170), "OUT");
        for (std::size_t i = 0; i < kLibraryElementSize; ++i) {
            // Bytes 0..41 hold the names, counts and sizes; 170..173 hold "OUT" with its
            // terminating zero. Everything outside these two ranges must be zero.
            const bool listed = i <= 41 || (i >= 170 && i < 174);
            if (!listed) {
                EXPECT_EQ((*b)[i], 0) << i;
            }
        }
    }
}

// The expected libraryCount is 2 + min(records, 254): 3 records give 5, and both 255 and 300 give
// 256. One state serves all cases, so each load must replace the previous table: "a tail only" has
// to bring the count from 5 back to 2.
TEST_F(ElementLibrary, FileSizes) {
    struct Case {
        const char* what;
        int records;
        std::size_t tail;
        int libraryCount;
        bool overCapacity, incompleteTail;
        std::string says;  // part of the status message; none when empty
    };
    const Case cases[] = {
        {"empty file", 0, 0, 2, false, false, ""},
        {"three records and a tail", 3, 100, 5, false, true, "последние 100 байт — не целая запись"},
        {"a tail only", 0, 493, 2, false, true, "последние 493 байт"},
        {"254 records fill the table", 254, 0, 256, false, false, ""},
        {"255 records: the first 254", 255, 0, 256, true, false, "содержит 255 записей"},
        {"300 records and a tail: the first 254", 300, 7, 256, true, true, "содержит 300 записей"},
    };
    for (const auto& c : cases) {
        writeBytes(lib, records(c.records, c.tail));
        auto status = loadLibrary(*state, lib);
        EXPECT_EQ(status.kind, LibraryLoadStatus::Kind::Loaded) << c.what;
        EXPECT_EQ(state->libraryCount, c.libraryCount) << c.what;
        EXPECT_EQ(status.recordsInFile, c.records) << c.what;
        EXPECT_EQ(status.overCapacity, c.overCapacity) << c.what;
        EXPECT_EQ(state->libraryFileOverCapacity, c.overCapacity) << c.what;
        EXPECT_EQ(status.incompleteTail, c.incompleteTail) << c.what;
        EXPECT_EQ(status.message.empty(), c.says.empty()) << c.what << ": " << status.message.str();
        // An empty says is found at position 0 and passes here; the check above is the one that
        // demands an empty message.
        EXPECT_NE(status.message.str().find(c.says), std::string::npos) << c.what << ": " << status.message.str();
        if (c.incompleteTail) {
            EXPECT_EQ(status.tailBytes, static_cast<int>(c.tail)) << c.what;
        }
        EXPECT_EQ(image(state->library[0]), image(builtInPulseGenerator())) << c.what;
        EXPECT_EQ(image(state->library[1]), image(builtInSetSignalGenerator())) << c.what;
        for (int i = 2; i < state->libraryCount; ++i) ASSERT_EQ(image(state->library[i]), record(i - 2)) << c.what << i;
    }
}

TEST_F(ElementLibrary, BytesInMemoryLoadAsTheFileDoes) {
    const auto bytes = records(255, 17);
    writeBytes(lib, bytes);
    const LibraryLoadStatus fromFile = loadLibrary(*state, lib);
    const auto fromFileImage = encodeLibrary(*state);
    // A second state, so that nothing left by the file load can make the comparison succeed.
    auto other = std::make_unique<ProjectState>();
    const LibraryLoadStatus fromMemory = decodeLibrary(*other, bytes, lib);
    EXPECT_EQ(fromMemory.message.str(), fromFile.message.str());
    EXPECT_TRUE(fromMemory.overCapacity);
    EXPECT_TRUE(fromMemory.incompleteTail);
    EXPECT_EQ(other->libraryCount, 256);
    EXPECT_TRUE(other->libraryFileOverCapacity);
    EXPECT_EQ(encodeLibrary(*other), fromFileImage);
    // The encoded form holds neither the built-ins nor what did not fit: the 255th record and the
    // 17 tail bytes are gone.
    EXPECT_EQ(encodeLibrary(*other),
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 254 * kLibraryElementSize));
}

TEST_F(ElementLibrary, MissingOrUnreadableLeavesTheBuiltIns) {
    // Fills the table to 5 entries first, so the count of 2 after the failed load shows that old
    // records were removed.
    writeBytes(lib, records(3));
    loadLibrary(*state, lib);

    auto missing = loadLibrary(*state, dir / "absent.lib");
    EXPECT_EQ(missing.kind, LibraryLoadStatus::Kind::Missing);
    EXPECT_EQ(state->libraryCount, 2);
    EXPECT_FALSE(missing.message.empty());

    // A directory exists but cannot be read as a library, which must be told apart from a missing
    // file.
    std::filesystem::create_directory(dir / "adir");
    auto unreadable = loadLibrary(*state, dir / "adir");
    EXPECT_EQ(unreadable.kind, LibraryLoadStatus::Kind::Unreadable);
    EXPECT_EQ(state->libraryCount, 2);
    EXPECT_FALSE(unreadable.message.empty());
}

TEST_F(ElementLibrary, RewriteKeepsEveryByteAndDropsTheTail) {
    writeBytes(lib, records(3, 100));
    loadLibrary(*state, lib);
    auto result = writeLibraryFile(*state, lib);
    ASSERT_TRUE(succeeded(result));
    EXPECT_EQ(readBytes(lib), records(3));
}

// The 255th record never reached the table, so a rewrite would lose it for good. An incomplete
// tail, by contrast, does not block a rewrite.
TEST_F(ElementLibrary, RewriteRefusedWhenTheFileHeldMoreThanTheTable) {
    const auto original = records(255);
    writeBytes(lib, original);
    loadLibrary(*state, lib);
    auto result = writeLibraryFile(*state, lib);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message().empty());
    EXPECT_EQ(readBytes(lib), original);
}

// The four records take indices 2..5. "AND" is at 2 and 4 and the lookup returns 2; the record
// named like the pulse generator is at 5, but the built-in at 0 wins. Names match whole and
// case-sensitively, and -1 means not found.
TEST_F(ElementLibrary, LookupByNameFindsTheLowerIndex) {
    std::vector<std::uint8_t> file;
    for (const auto& r :
         {record(0, "AND"), record(1, "OR"), record(2, "AND"), record(3, cp1251("Генератор Импульсов"))})
        file.insert(file.end(), r.begin(), r.end());
    writeBytes(lib, file);
    loadLibrary(*state, lib);
    ASSERT_EQ(state->libraryCount, 6);
    EXPECT_EQ(findLibraryEntry(*state, "AND"), 2);
    EXPECT_EQ(findLibraryEntry(*state, "OR"), 3);
    EXPECT_EQ(findLibraryEntry(*state, cp1251("Генератор Импульсов")), 0);
    EXPECT_EQ(findLibraryEntry(*state, cp1251("Генератор Сигнала Установки")), 1);
    EXPECT_EQ(findLibraryEntry(*state, "and"), -1);
    EXPECT_EQ(findLibraryEntry(*state, "AN"), -1);
}

// The raw counts survive loading and writing, while usedInputCount() and usedOutputCount() cap
// them at 16. Storing the capped values instead would change bytes 36 and 37 of the user's file.
TEST_F(ElementLibrary, OversizedPinCountsStayAsRead) {
    auto r = record(0);
    r[36] = 40;  // inputCount
    r[37] = 17;  // outputCount
    writeBytes(lib, r);
    loadLibrary(*state, lib);
    EXPECT_EQ(state->library[2].inputCount, 40);
    EXPECT_EQ(state->library[2].usedInputCount(), 16);
    EXPECT_EQ(state->library[2].usedOutputCount(), 16);
    ASSERT_TRUE(succeeded(writeLibraryFile(*state, lib)));
    EXPECT_EQ(readBytes(lib), r);
}

TEST_F(ElementLibrary, ImplausiblePinCountsAreNamedAtStartAndAfterAWrite) {
    std::vector<std::uint8_t> file;
    auto put = [&](std::vector<std::uint8_t> r) { file.insert(file.end(), r.begin(), r.end()); };
    put(record(0, "AND"));
    auto wide = record(1, "WIDE");
    // The output count stays at (1 + 5) % 17 = 6, so the message names only the inputs of this
    // entry.
    wide[36] = 200;  // inputCount
    put(wide);
    auto both = record(2, cp1251("Счётчик\x1B[2J"));
    both[36] = 17;
    both[37] = 40;  // outputCount
    put(both);
    writeBytes(lib, file);

    const LibraryLoadStatus status = loadLibrary(*state, lib);
    EXPECT_EQ(status.kind, LibraryLoadStatus::Kind::Loaded);
    // These are table indices: the second and third records of the file sit at 3 and 4.
    EXPECT_EQ(status.oversizedCountEntries, (std::vector<int>{3, 4}));
    for (const char* part :
         {"16 входов или выходов у элементов", "«WIDE» (входов 200)", "«Счётчик\\x1B[2J» (входов 17, выходов 40)"})
        EXPECT_NE(status.message.str().find(part), std::string::npos) << part << " in " << status.message.str();
    EXPECT_EQ(status.message.str().find("AND"), std::string::npos) << status.message.str();
    EXPECT_EQ(status.message.str().find('\x1B'), std::string::npos) << "control bytes are shown escaped";

    // After a write the file is the table: the counts are still said, nothing else.
    EXPECT_EQ(libraryStatusAfterWrite(*state).message,
              status.message.str().substr(status.message.str().find("Больше")));
    // Entry 3 exceeds the limit in its inputs only, entry 4 in both counts, so three assignments
    // are enough to silence the message.
    state->library[3].inputCount = 2;
    state->library[4].inputCount = 2;
    state->library[4].outputCount = 2;
    EXPECT_EQ(libraryStatusAfterWrite(*state).message, "");
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends, so
// the file type has to be checked before any reading. If that check is lost, this test may hang
// rather than fail.
TEST_F(ElementLibrary, SpecialFilesAreRefusedWithoutWaiting) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs and no /dev/zero";
#else
    struct Case {
        const char* what;
        std::filesystem::path file;
    };
    ASSERT_EQ(::mkfifo((dir / "fifo.lib").c_str(), 0644), 0);
    // The check has to judge the link's target, not the link itself.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.lib");
    const Case cases[] = {{"FIFO without a writer", dir / "fifo.lib"}, {"link to /dev/zero", dir / "zero.lib"}};
    for (const Case& c : cases) {
        const LibraryLoadStatus status = loadLibrary(*state, c.file);
        EXPECT_EQ(status.kind, LibraryLoadStatus::Kind::Unreadable) << c.what;
        EXPECT_EQ(state->libraryCount, 2) << c.what;
        EXPECT_NE(status.message.str().find("это не обычный файл"), std::string::npos) << status.message.str();
        EXPECT_NE(status.message.str().find("Доступны только встроенные генераторы"), std::string::npos)
            << status.message.str();
    }
#endif
}

TEST_F(ElementLibrary, EachRewriteKeepsThePreviousFileAsTheOneBackup) {
    const auto bak = dir / "elements.lib.bak";
    std::vector<std::vector<std::uint8_t>> written;
    for (int generation = 0; generation < 3; ++generation) {
        state->library[static_cast<std::size_t>(state->libraryCount)] = LibraryElement{};
        // Names the slot cleared just above and only then counts it; incrementing earlier would
        // name the next slot.
        state->library[static_cast<std::size_t>(state->libraryCount++)].name.assign("E" + std::to_string(generation));
        ASSERT_TRUE(writeLibraryFile(*state, lib));
        written.push_back(readBytes(lib));
        // Round 1 must leave generation 0 in the backup and round 2 generation 1, so an existing
        // backup is replaced, not kept.
        if (generation == 0)
            EXPECT_FALSE(std::filesystem::exists(bak));  // nothing was there to keep
        else
            EXPECT_EQ(readBytes(bak), written[static_cast<std::size_t>(generation - 1)]) << generation;
    }
    for (const auto& name : dir.entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(ElementLibrary, ABackupThatCannotBeWrittenLeavesTheFileAsItWas) {
    const auto original = records(2);
    writeBytes(lib, original);
    loadLibrary(*state, lib);
    std::filesystem::create_directory(dir / "elements.lib.bak");  // a folder where the backup goes
    // Loading gave 4 entries; dropping one makes the table differ from the file. A write that went
    // ahead despite the failed backup would leave one record instead of two and be noticed below.
    state->libraryCount = 3;
    const Status result = writeLibraryFile(*state, lib);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message().str().find("elements.lib.bak"), std::string::npos) << result.message().str();
    EXPECT_EQ(readBytes(lib), original);
}

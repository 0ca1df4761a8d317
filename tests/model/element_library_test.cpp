#include <gtest/gtest.h>

#include <memory>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "temp_dir.h"

namespace {

// A record image whose name is "E<n>" and whose other bytes vary with n.
std::vector<std::uint8_t> record(int n, const std::string& name = "") {
    std::vector<std::uint8_t> b(kLibraryElementSize);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + n);
    const std::string text = name.empty() ? "E" + std::to_string(n) : name;
    std::copy(text.begin(), text.end(), b.begin());
    b[text.size()] = 0;
    return b;
}

std::vector<std::uint8_t> records(int count, std::size_t tail = 0) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i) {
        auto r = record(i);
        out.insert(out.end(), r.begin(), r.end());
    }
    out.insert(out.end(), tail, 0xEE);
    return out;
}

std::vector<std::uint8_t> image(const LibraryElement& e) {
    ByteWriter out;
    writeLibraryElement(out, e);
    return out.take();
}

}  // namespace

class ElementLibrary : public ::testing::Test {
protected:
    void SetUp() override { s = std::make_unique<ProjectState>(); }
    TempDir dir;
    std::filesystem::path lib = dir / "elements.lib";
    std::unique_ptr<ProjectState> s;
};

TEST(BuiltIns, OnlyTheListedFieldsAreSet) {
    auto pulse = image(builtInPulseGenerator());
    auto set = image(builtInSetSignalGenerator());
    ASSERT_EQ(pulse.size(), kLibraryElementSize);
    auto text = [](const std::vector<std::uint8_t>& b, std::size_t off) {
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
            const bool listed = i <= 41 || (i >= 170 && i < 174);
            if (!listed) {
                EXPECT_EQ((*b)[i], 0) << i;
            }
        }
    }
}

TEST_F(ElementLibrary, FileSizes) {
    struct Case {
        const char* what;
        int records;
        std::size_t tail;
        int libraryCount;
        bool overCapacity, incompleteTail;
    };
    const Case cases[] = {
        {"empty file", 0, 0, 2, false, false},
        {"three records and a tail", 3, 100, 5, false, true},
        {"a tail only", 0, 493, 2, false, true},
        {"254 records fill the table", 254, 0, 256, false, false},
        {"255 records: the first 254", 255, 0, 256, true, false},
    };
    for (const auto& c : cases) {
        writeBytes(lib, records(c.records, c.tail));
        auto status = loadLibrary(*s, lib);
        EXPECT_EQ(status.kind, LibraryLoadStatus::Kind::Loaded) << c.what;
        EXPECT_EQ(s->libraryCount, c.libraryCount) << c.what;
        EXPECT_EQ(status.recordsInFile, c.records) << c.what;
        EXPECT_EQ(status.overCapacity, c.overCapacity) << c.what;
        EXPECT_EQ(s->libraryFileOverCapacity, c.overCapacity) << c.what;
        EXPECT_EQ(status.incompleteTail, c.incompleteTail) << c.what;
        EXPECT_EQ(status.message.empty(), !c.overCapacity) << c.what;
        EXPECT_EQ(image(s->library[0]), image(builtInPulseGenerator())) << c.what;
        EXPECT_EQ(image(s->library[1]), image(builtInSetSignalGenerator())) << c.what;
        for (int i = 2; i < s->libraryCount; ++i) ASSERT_EQ(image(s->library[i]), record(i - 2)) << c.what << i;
    }
}

TEST_F(ElementLibrary, MissingOrUnreadableLeavesTheBuiltIns) {
    writeBytes(lib, records(3));
    loadLibrary(*s, lib);
    const auto before = s->structureRevision;

    auto missing = loadLibrary(*s, dir / "absent.lib");
    EXPECT_EQ(missing.kind, LibraryLoadStatus::Kind::Missing);
    EXPECT_EQ(s->libraryCount, 2);
    EXPECT_FALSE(missing.message.empty());
    EXPECT_GT(s->structureRevision, before);

    std::filesystem::create_directory(dir / "adir");
    auto unreadable = loadLibrary(*s, dir / "adir");
    EXPECT_EQ(unreadable.kind, LibraryLoadStatus::Kind::Unreadable);
    EXPECT_EQ(s->libraryCount, 2);
    EXPECT_FALSE(unreadable.message.empty());
}

TEST_F(ElementLibrary, RewriteKeepsEveryByteAndDropsTheTail) {
    writeBytes(lib, records(3, 100));
    loadLibrary(*s, lib);
    auto result = writeLibraryFile(*s, lib);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(readBytes(lib), records(3));
}

TEST_F(ElementLibrary, RewriteRefusedWhenTheFileHeldMoreThanTheTable) {
    const auto original = records(255);
    writeBytes(lib, original);
    loadLibrary(*s, lib);
    auto result = writeLibraryFile(*s, lib);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(readBytes(lib), original);
}

TEST_F(ElementLibrary, LookupByNameFindsTheLowerIndex) {
    std::vector<std::uint8_t> file;
    for (const auto& r : {record(0, "AND"), record(1, "OR"), record(2, "AND"),
                          record(3, cp1251("Генератор Импульсов"))})
        file.insert(file.end(), r.begin(), r.end());
    writeBytes(lib, file);
    loadLibrary(*s, lib);
    ASSERT_EQ(s->libraryCount, 6);
    EXPECT_EQ(findLibraryEntry(*s, "AND"), 2);
    EXPECT_EQ(findLibraryEntry(*s, "OR"), 3);
    EXPECT_EQ(findLibraryEntry(*s, cp1251("Генератор Импульсов")), 0);
    EXPECT_EQ(findLibraryEntry(*s, cp1251("Генератор Сигнала Установки")), 1);
    EXPECT_EQ(findLibraryEntry(*s, "and"), -1);
    EXPECT_EQ(findLibraryEntry(*s, "AN"), -1);
}

TEST_F(ElementLibrary, OversizedPinCountsStayAsRead) {
    auto r = record(0);
    r[36] = 40;  // inputCount
    r[37] = 17;  // outputCount
    writeBytes(lib, r);
    loadLibrary(*s, lib);
    EXPECT_EQ(s->library[2].inputCount, 40);
    EXPECT_EQ(s->library[2].usedInputCount(), 16);
    EXPECT_EQ(s->library[2].usedOutputCount(), 16);
    ASSERT_TRUE(writeLibraryFile(*s, lib).ok);
    EXPECT_EQ(readBytes(lib), r);
}

TEST_F(ElementLibrary, EachRewriteKeepsThePreviousFileAsTheOneBackup) {
    const auto bak = dir / "elements.lib.bak";
    std::vector<std::vector<std::uint8_t>> written;
    for (int generation = 0; generation < 3; ++generation) {
        s->library[static_cast<std::size_t>(s->libraryCount)] = LibraryElement{};
        s->library[static_cast<std::size_t>(s->libraryCount++)].name.assign("E" + std::to_string(generation));
        ASSERT_TRUE(writeLibraryFile(*s, lib).ok);
        written.push_back(readBytes(lib));
        if (generation == 0) EXPECT_FALSE(std::filesystem::exists(bak));  // nothing was there to keep
        else EXPECT_EQ(readBytes(bak), written[static_cast<std::size_t>(generation - 1)]) << generation;
    }
    for (const auto& name : dir.entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(ElementLibrary, ABackupThatCannotBeWrittenLeavesTheFileAsItWas) {
    const auto original = records(2);
    writeBytes(lib, original);
    loadLibrary(*s, lib);
    std::filesystem::create_directory(dir / "elements.lib.bak");  // a folder where the backup goes
    s->libraryCount = 3;
    const FileWriteResult result = writeLibraryFile(*s, lib);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("elements.lib.bak"), std::string::npos) << result.message;
    EXPECT_EQ(readBytes(lib), original);
}

#include <gtest/gtest.h>

#include <algorithm>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "model/atomic_file.h"
#include "temp_dir.h"

namespace {
const std::vector<std::uint8_t> kOld{1, 2, 3};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};
}  // namespace

TEST(AtomicFile, WritesAndReplaces) {
    TempDir dir;
    auto target = dir / "p.kfq";
    EXPECT_EQ(writeFileAtomically(target, kOld), "");
    EXPECT_EQ(readBytes(target), kOld);
    EXPECT_EQ(writeFileAtomically(target, kNew), "");
    auto read = readWholeFile(target);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, kNew);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.kfq"});
}

TEST(AtomicFile, FailureKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    auto target = dir / "p.kfq";
    writeBytes(target, kOld);

    std::filesystem::create_directory(dir / "sub");
    EXPECT_NE(writeFileAtomically(dir / "sub", kNew), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));

    EXPECT_NE(writeFileAtomically(dir / "nowhere" / "p.kfq", kNew), "");

#ifndef _WIN32
    if (geteuid() != 0) {  // root writes into read-only directories anyway
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_NE(writeFileAtomically(target, kNew), "");
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    }
#endif

    EXPECT_EQ(readBytes(target), kOld);
    auto entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"p.kfq", "sub"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
}

TEST(AtomicFile, ReadReportsMissingAndDirectories) {
    TempDir dir;
    auto missing = readWholeFile(dir / "none");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.missing);
    auto directory = readWholeFile(dir.path());
    EXPECT_FALSE(directory.ok);
    EXPECT_FALSE(directory.missing);
    EXPECT_FALSE(directory.message.empty());
}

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

namespace {
std::vector<std::string> sortedEntries(const TempDir& dir) {
    auto entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    return entries;
}
}  // namespace

TEST(StagedFiles, CommitPutsEveryFileInPlace) {
    TempDir dir;
    writeBytes(dir / "a", kOld);
    {
        StagedFiles files;
        ASSERT_EQ(files.stage(dir / "a", kNew), "");
        ASSERT_EQ(files.stage(dir / "b", kOld), "");
        EXPECT_EQ(readBytes(dir / "a"), kOld) << "nothing is replaced before the commit";
        EXPECT_FALSE(std::filesystem::exists(dir / "b"));
        ASSERT_EQ(files.commit(), "");
    }
    EXPECT_EQ(readBytes(dir / "a"), kNew);
    EXPECT_EQ(readBytes(dir / "b"), kOld);
    EXPECT_EQ(sortedEntries(dir), (std::vector<std::string>{"a", "b"}));
}

TEST(StagedFiles, AFailedStageLeavesEveryTargetAsItWas) {
    TempDir dir;
    writeBytes(dir / "a", kOld);
    {
        StagedFiles files;
        ASSERT_EQ(files.stage(dir / "a", kNew), "");
        EXPECT_NE(files.stage(dir / "nowhere" / "b", kNew).find("nowhere"), std::string::npos);
        EXPECT_NE(files.stage(dir / "." / "a", kNew), "") << "the same target twice";
    }  // never committed
    EXPECT_EQ(readBytes(dir / "a"), kOld);
    EXPECT_EQ(sortedEntries(dir), std::vector<std::string>{"a"});
}

TEST(StagedFiles, AFailedRenameRestoresTheTargetsAlreadyReplaced) {
    TempDir dir;
    writeBytes(dir / "a", kOld);
    StagedFiles files;
    ASSERT_EQ(files.stage(dir / "a", kNew), "");
    ASSERT_EQ(files.stage(dir / "b", kNew), "");
    ASSERT_EQ(files.stage(dir / "c", kNew), "");
    // Between the stage and the commit a folder takes the last target's place.
    std::filesystem::create_directory(dir / "c");
    const std::string error = files.commit();
    EXPECT_NE(error.find("«" + (dir / "c").string() + "»"), std::string::npos) << error;
    EXPECT_EQ(readBytes(dir / "a"), kOld);
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "c"));
    EXPECT_EQ(sortedEntries(dir), (std::vector<std::string>{"a", "c"}));
}

/*
 * Exercises saving and reading files on disk: a single save through writeFileAtomically, a group
 * save through StagedFiles, and a size-limited read through readFileBounded. The tests work in a
 * TempDir and compare both the bytes of the targets and the directory listing, so a temporary left
 * behind fails a test just as wrong contents do. A group save has two phases: stage prepares the
 * new contents while the targets stay as they were, and commit then puts them in place or restores
 * what it had replaced. Refusals are checked by cause or message text as well as by the untouched
 * target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/atomic_file.h"
#include "model/file_read.h"
#include "tests/support/file_attributes.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_dir.h"
#include "without_root.h"

namespace {
// The two contents differ in length and share no byte, so a file that was partly overwritten or
// not truncated matches neither.
const std::vector<std::uint8_t> kOld{1, 2, 3};
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};
}  // namespace

// The first save creates the target and the second replaces it, so both paths through
// writeFileAtomically run here.
TEST(AtomicFile, WritesAndReplaces) {
    TempDir dir;
    auto target = dir / "p.kfq";
    EXPECT_TRUE(succeeded(writeFileAtomically(target, kOld)));
    EXPECT_EQ(readBytes(target), kOld);
    EXPECT_TRUE(succeeded(writeFileAtomically(target, kNew)));
    // The limit equals the file size exactly: a file of 4 bytes must still be accepted with a
    // bound of 4.
    auto read = readFileBounded(target, kNew.size());
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(read->bytes, kNew);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.kfq"});
}

// Several saves fail for different reasons, and the old file and the listing are checked once
// after all of them.
TEST(AtomicFile, FailureKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    auto target = dir / "p.kfq";
    writeBytes(target, kOld);

    // A directory standing at the target path must make the save fail and must itself survive.
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(writeFileAtomically(dir / "sub", kNew));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));

    // The parent folder does not exist, so there is nowhere to put a temporary; the save must fail
    // rather than create the folder.
    EXPECT_FALSE(writeFileAtomically(dir / "nowhere" / "p.kfq", kNew));

#ifndef _WIN32
    if (geteuid() != 0) {  // root writes into read-only directories anyway
        // Without the write bit on the directory, no entry can be created or renamed in it,
        // although p.kfq itself stays writable.
        std::filesystem::permissions(dir.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(writeFileAtomically(target, kNew));
        // Write permission has to come back, since entries cannot be removed from a directory that
        // lacks it.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    }
#endif

    EXPECT_EQ(readBytes(target), kOld);
    auto entries = dir.entries();
    // Sorting keeps the comparison independent of the order in which the directory is listed.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"p.kfq", "sub"}));
    // Catches a temporary dropped inside the folder that was given as a target.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
}

TEST(AtomicFile, ReadReportsMissingAndDirectories) {
    TempDir dir;
    auto missing = readFileBounded(dir / "none", 10);
    EXPECT_FALSE(missing);
    // Callers can tell an absent file from other failures by this cause, so the directory case
    // below must report a different one.
    EXPECT_EQ(missing.cause(), std::errc::no_such_file_or_directory);
    auto directory = readFileBounded(dir.path(), 10);
    EXPECT_FALSE(directory);
    EXPECT_NE(directory.cause(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(directory.message().empty());
}

namespace {
namespace fs = std::filesystem;

// Drops anything outside the permission bits, so that modes can be compared for equality.
fs::perms permsOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }
}  // namespace

TEST(AtomicFile, ReadOnlyOrSpecialTargetIsRefusedAndKept) {
    TempDir dir;
    const auto target = dir / "p.kfq";
    writeBytes(target, kOld);
    // No write bit for anybody: refused for root too, who could otherwise rename over it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    const std::string message = writeFileAtomically(target, kNew).message().str();
    // The Russian text means "read-only"; the message has to give the reason and also name the
    // file.
    EXPECT_NE(message.find("только для чтения"), std::string::npos) << message;
    EXPECT_NE(message.find("p.kfq"), std::string::npos) << message;
    EXPECT_EQ(readBytes(target), kOld);
    EXPECT_EQ(permsOf(target), keptPermissions(fs::perms::owner_read | fs::perms::group_read));

#ifndef _WIN32
    const auto fifo = dir / "fifo.kfq";
    // Renaming over a FIFO would succeed and leave a regular file in its place, so the is_fifo
    // check below shows that the save was refused before any rename.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string special = writeFileAtomically(fifo, kNew).message().str();
    EXPECT_NE(special.find("не обычный файл"), std::string::npos) << special;
    EXPECT_TRUE(fs::is_fifo(fifo));
    auto entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"fifo.kfq", "p.kfq"}));
#else
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.kfq"});  // Windows has no FIFOs
#endif
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const auto target = dir / "p.kfq";
    writeBytes(target, kOld);
    // This is mode 0640, which differs both from the 0600 of a private temporary and from the
    // common 0644, so a match means the mode was carried over from the old file.
    const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, chosen);
    ASSERT_TRUE(succeeded(writeFileAtomically(target, kNew)));
    EXPECT_EQ(readBytes(target), kNew);
    EXPECT_EQ(permsOf(target), keptPermissions(chosen));
}

TEST(AtomicFile, UnwritableFolderIsNamedAsTheCause) {
#if defined(_WIN32)
    GTEST_SKIP() << "the read-only attribute does not keep a Windows folder from being written";
#else
    TempDir dir;
    const auto target = dir / "p.kfq";
    writeBytes(target, kOld);
    // Mode 0555 lets the folder be listed and entered but not changed. The file keeps its own
    // write permission, so the folder is the sole obstacle.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The lambda reports through its return value: an empty string means all three checks held,
    // otherwise the text names the first that did not.
    const std::string failure = runWithoutRoot(dir.path(), [&]() -> std::string {
        const std::string message = writeFileAtomically(target, kNew).message().str();
        if (message.find("нет прав на запись в папку") == std::string::npos) return "message: " + message;
        if (message.find(dir.path().string()) == std::string::npos) return "the folder is not named: " + message;
        // The file is writable here, so calling it read-only would send the user to the wrong
        // place.
        if (message.find("только для чтения") != std::string::npos) return "blames the file: " + message;
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readBytes(target), kOld);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"p.kfq"});
#endif
}

TEST(AtomicFile, SuccessfulSaveRemovesItsOwnStaleTemporaries) {
    // Five seconds beyond the limit keeps these files clearly on the stale side, whatever the
    // rounding of file times.
    const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::seconds(5);
    // The flag old means the file is backdated past kStaleTemporaryAge; removed is what a
    // successful save must do with it.
    struct Leftover {
        const char* name;
        bool old;
        bool removed;
    };
    // A leftover goes when three things hold: its name is the target's name plus ".tmp-", the rest
    // is one or more digits up to the end, and it is old enough. Each kept row breaks one of
    // these.
    const Leftover leftovers[] = {
        {"p.kfq.tmp-123456", true, true},   {"p.kfq.tmp-9", true, true},
        {"p.kfq.tmp-777", false, false},  // a save of the same target may be writing it now
        {"p.kfq.tmp-12ab", true, false},  // not a name this program makes
        {"p.kfq.tmp-", true, false},        {"q.kfq.tmp-123456", true, false},  // another target's
        {"xp.kfq.tmp-123456", true, false}, {"p.kfq.tmp-123456.bak", true, false},
    };
    // Both ways a file is saved: alone, and together with others as rovelan-run --save/--vcd does.
    struct Writer {
        const char* name;
        Status (*write)(const fs::path&, std::span<const std::uint8_t>);
    };
    const Writer writers[] = {
        {"writeFileAtomically", writeFileAtomically},
        {"StagedFiles",
         [](const fs::path& f, std::span<const std::uint8_t> b) {
             // Adapts the two-phase save to the one-call signature; a failed stage is returned at
             // once, without a commit.
             StagedFiles files;
             if (Status staged = files.stage(f, b); !staged) return staged;
             return files.commit();
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // Each writer needs a fresh directory, because the first save has already removed the
        // leftovers.
        TempDir dir;
        const auto target = dir / "p.kfq";
        for (const Leftover& l : leftovers) {
            writeBytes(dir / l.name, kOld);
            // The time is set after the bytes are written, since writing would bring it back to
            // now.
            if (l.old) setLastWriteTime(dir / l.name, old);
        }
        fs::create_directory(dir / "p.kfq.tmp-55");  // only files go
        // Name and age both qualify this folder for removal, so being a directory is all that
        // keeps it.
        setLastWriteTime(dir / "p.kfq.tmp-55", old);

        ASSERT_TRUE(succeeded(w.write(target, kNew)));
        for (const Leftover& l : leftovers) EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
        EXPECT_TRUE(fs::is_directory(dir / "p.kfq.tmp-55"));
        EXPECT_EQ(readBytes(target), kNew);
    }
}

namespace {
std::vector<std::string> sortedEntries(const TempDir& dir) {
    auto entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    return entries;
}
}  // namespace

// One target already exists and the other is new, so commit has to replace "a" and create "b".
TEST(StagedFiles, CommitPutsEveryFileInPlace) {
    TempDir dir;
    writeBytes(dir / "a", kOld);
    {
        // The inner scope destroys the object before the listing is checked, so leftovers after
        // its destructor would show.
        StagedFiles files;
        ASSERT_TRUE(succeeded(files.stage(dir / "a", kNew)));
        ASSERT_TRUE(succeeded(files.stage(dir / "b", kOld)));
        EXPECT_EQ(readBytes(dir / "a"), kOld) << "nothing is replaced before the commit";
        EXPECT_FALSE(std::filesystem::exists(dir / "b"));
        ASSERT_TRUE(succeeded(files.commit()));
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
        ASSERT_TRUE(succeeded(files.stage(dir / "a", kNew)));
        EXPECT_NE(files.stage(dir / "nowhere" / "b", kNew).message().str().find("nowhere"), std::string::npos);
        // The extra "." makes the path text differ while the file stays the same, so a plain
        // comparison of the strings would miss the duplicate.
        EXPECT_FALSE(files.stage(dir / "." / "a", kNew)) << "the same target twice";
    }  // never committed
    EXPECT_EQ(readBytes(dir / "a"), kOld);
    EXPECT_EQ(sortedEntries(dir), std::vector<std::string>{"a"});
}

// Rolling back means two different things here: "a" had contents that must return, while "b" did
// not exist and must be gone again.
TEST(StagedFiles, AFailedRenameRestoresTheTargetsAlreadyReplaced) {
    TempDir dir;
    writeBytes(dir / "a", kOld);
    StagedFiles files;
    ASSERT_TRUE(succeeded(files.stage(dir / "a", kNew)));
    ASSERT_TRUE(succeeded(files.stage(dir / "b", kNew)));
    ASSERT_TRUE(succeeded(files.stage(dir / "c", kNew)));
    // Between the stage and the commit a folder takes the last target's place.
    std::filesystem::create_directory(dir / "c");
    // A regular file cannot be renamed over a directory, so the commit fails at "c" although all
    // three stages succeeded.
    const std::string error = files.commit().message().str();
    // The full path in quotes must be the one that failed, not one of the targets that were rolled
    // back.
    EXPECT_NE(error.find("«" + (dir / "c").string() + "»"), std::string::npos) << error;
    EXPECT_EQ(readBytes(dir / "a"), kOld);
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "c"));
    EXPECT_EQ(sortedEntries(dir), (std::vector<std::string>{"a", "c"}));
}

// The bounded reader: special files are refused without blocking or reading, and no more than
// the limit is ever kept.
#include <gtest/gtest.h>

#include <functional>

#include "model/file_read.h"
#include "tests/support/temp_dir.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
// Each byte equals its offset, so a kept prefix of n bytes must read 0 to n-1 and a shifted or
// repeated block would show.
const std::vector<std::uint8_t> kTen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}  // namespace

// Runs one table of paths through readFileBounded, each with its own limit. The limit is
// inclusive: the ten-byte file passes at 10 and is refused at 9, and that refusal has to quote
// both numbers.
TEST(FileRead, RefusesWhatIsNotARegularFileOfTheLimit) {
    TempDir dir;
    writeBytes(dir / "ten", kTen);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* what;
        // Called in the loop below, so a case creates its file just before it is read; the lambdas
        // hold dir by reference, which outlives the table.
        std::function<fs::path()> make;
        std::size_t limit;
        // When all three are false the refusal has some other cause, and inMessage tells which one
        // is expected.
        bool ok, missing, tooLarge;
        const char* inMessage;
    };
    const Case cases[] = {
        {"exactly the limit", [&] { return dir / "ten"; }, 10, true, false, false, ""},
        {"one byte over the limit", [&] { return dir / "ten"; }, 9, false, false, true,
         "слишком велик (10 байт, допустимо не больше 9)"},
        {"empty file",
         [&] {
             writeBytes(dir / "empty", {});
             return dir / "empty";
         },
         10, true, false, false, ""},
        {"missing", [&] { return dir / "none"; }, 10, false, true, false, "не найден"},
        {"missing folder on the way", [&] { return dir / "none" / "x"; }, 10, false, true, false, "не найден"},
        {"folder", [&] { return dir / "folder"; }, 10, false, false, false, "это папка"},
#ifndef _WIN32
        {"a path through a file", [&] { return dir / "ten" / "x"; }, 10, false, false, false, "не является папкой"},
        // No writer: a blocking open would wait for ever.
        {"FIFO",
         [&] {
             ::mkfifo((dir / "fifo").c_str(), 0644);
             return dir / "fifo";
         },
         10, false, false, false, "это не обычный файл"},
        // Endless: reading it would exhaust memory.
        {"link to /dev/zero",
         [&] {
             fs::create_symlink("/dev/zero", dir / "zero");
             return dir / "zero";
         },
         10, false, false, false, "это не обычный файл"},
        {"/dev/null", [] { return fs::path("/dev/null"); }, 10, false, false, false, "это не обычный файл"},
        {"socket",
         [&] {
             const fs::path p = dir / "sock";
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             // sun_path is a short fixed array, so the copy is bounded by its size and ends in a
             // zero byte.
             std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
             // Binding creates the socket's entry in the folder; closing the descriptor does not
             // remove it, so the path still exists when the reader gets it.
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
             return p;
         },
         10, false, false, false, "это не обычный файл"},
#endif
    };
    for (const Case& c : cases) {
        const fs::path file = c.make();
        const Result<FileContents> r = readFileBounded(file, c.limit);
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.message().str();
        // Compared in both directions and for accepted files too: a folder or a FIFO must not be
        // reported as missing, and neither code may accompany a success.
        EXPECT_EQ(r.cause() == std::errc::no_such_file_or_directory, c.missing) << c.what;
        EXPECT_EQ(r.cause() == std::errc::file_too_large, c.tooLarge) << c.what;
        if (c.ok) {
            EXPECT_EQ(r->bytes, readBytes(file)) << c.what;
            continue;
        }
        EXPECT_NE(r.message().str().find(c.inMessage), std::string::npos) << c.what << ": " << r.message().str();
        // The last component of the path must be named: for none/x that is x, although the folder
        // none is what does not exist.
        EXPECT_NE(r.message().str().find(file.filename().string()), std::string::npos)
            << c.what << ": " << r.message().str();
    }
}

// A cut is a success here, not a refusal. With limit 4 the ten-byte file gives bytes 0 to 3 and
// size 10, so a caller sees the cut by comparing size with bytes.size(); a limit past the end
// gives the whole file.
TEST(FileRead, PrefixKeepsTheLimitAndTellsTheSize) {
    TempDir dir;
    writeBytes(dir / "ten", kTen);
    const Result<FileContents> r = readFilePrefix(dir / "ten", 4);
    ASSERT_TRUE(r) << r.message().str();
    EXPECT_EQ(r->bytes, (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(r->size, 10u);
    const Result<FileContents> whole = readFilePrefix(dir / "ten", 100);
    ASSERT_TRUE(whole) << whole.message().str();
    EXPECT_EQ(whole->bytes, kTen);
    EXPECT_EQ(whole->size, 10u);
}

// A regular file whose reported size is 0 although it has content: the reader does not trust
// the size, it reads until the end or the limit.
TEST(FileRead, ReadsPastAReportedSizeOfZero) {
#if !defined(__linux__)
    GTEST_SKIP() << "only Linux's /proc has files that report no size";
#else
    // The premise of the test: if the file reported a real size, the checks below would prove
    // nothing about size 0.
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    const Result<FileContents> whole = readFileBounded("/proc/self/status", 1 << 20);
    ASSERT_TRUE(whole) << whole.message().str();
    EXPECT_GT(whole->bytes.size(), 100u);
    EXPECT_EQ(std::string(whole->bytes.begin(), whole->bytes.begin() + 5), "Name:");
    // The reported 0 is below 20, so a check of that size alone would let the file through; the
    // refusal has to come from the bytes actually read.
    const Result<FileContents> bounded = readFileBounded("/proc/self/status", 20);
    EXPECT_EQ(bounded.cause(), std::errc::file_too_large);
    const Result<FileContents> prefix = readFilePrefix("/proc/self/status", 20);
    ASSERT_TRUE(prefix) << prefix.message().str();
    EXPECT_EQ(prefix->bytes.size(), 20u);
    // The size must exceed the limit even though the file system reports 0, so the reported number
    // cannot simply be passed on.
    EXPECT_GT(prefix->size, 20u);
#endif
}

#include "base/FileUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelkaron;
using pelkaron::test::TempDir;

TEST(WriteFileAtomic, ReplacesTheWholeFileAndLeavesNoTemporaries)
{
    TempDir dir;
    const std::string path = dir.file("range.qrd");
    WriteFileAtomic(path, "first version, rather long\n");
    WriteFileAtomic(path, "second\n");
    EXPECT_EQ(ReadFileBytes(path).value(), "second\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomic, FailureKeepsTheOldFileAndNamesTheTarget)
{
    TempDir dir;
    const std::string missingFolder = dir.file("no/such/folder/file.ini");
    try {
        WriteFileAtomic(missingFolder, "x");
        FAIL() << "expected EFileWriteError";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingFolder);
    }
    EXPECT_FALSE(ReadFileBytes(missingFolder).has_value());
}

namespace {

namespace fs = std::filesystem;

fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

bool IsRoot() { return ::geteuid() == 0; }

} // namespace

TEST(WriteFileAtomic, KeepsTheIdentityOfTheFileItReplaces)
{
    TempDir dir;
    // Through a symbolic link (a relative one, in a chain of two): the link
    // stays a link and its target gets the new text.
    const std::string target = dir.file("real.qrd");
    WriteFileAtomic(target, "old\n");
    fs::create_symlink("real.qrd", dir.file("link1.qrd"));
    fs::create_symlink(dir.file("link1.qrd"), dir.file("link2.qrd"));
    WriteFileAtomic(dir.file("link2.qrd"), "new\n");
    EXPECT_TRUE(fs::is_symlink(dir.file("link2.qrd")));
    EXPECT_TRUE(fs::is_symlink(dir.file("link1.qrd")));
    EXPECT_EQ(ReadFileBytes(target).value(), "new\n");

    // The mode of the file replaced, whatever the umask gives new files.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomic(target, "again\n");
    EXPECT_EQ(Mode(target), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Owner and group, where the process may set them (root writing a user's file).
    if (IsRoot()) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        WriteFileAtomic(target, "root wrote this\n");
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3); // no temporaries left
}

TEST(WriteFileAtomic, NeverReplacesAReadOnlyFileEvenForRoot)
{
    TempDir dir;
    const std::string path = dir.file("locked.qrd");
    WriteFileAtomic(path, "keep me\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THROW(WriteFileAtomic(path, "lost\n"), EFileWriteError);
    EXPECT_EQ(ReadFileBytes(path).value(), "keep me\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(ReadFileBytes, RefusesAFileLargerThanTheLimitWithoutReadingIt)
{
    TempDir dir;
    const std::string path = dir.file("huge.cmp");
    {
        std::ofstream(path) << "x";
    }
    fs::resize_file(path, 4ull << 30); // sparse: 4 GB that take no room
    const FileBytes big = ReadFileBytes(path, 1u << 20);
    EXPECT_TRUE(big.tooLarge);
    EXPECT_FALSE(big.bytes.has_value());
    fs::resize_file(path, 10);
    const FileBytes small = ReadFileBytes(path, 10);
    EXPECT_FALSE(small.tooLarge);
    EXPECT_EQ(small.bytes.value().size(), 10u);
    EXPECT_FALSE(ReadFileBytes(dir.file("missing"), 10).bytes.has_value());
}

TEST(FileLock, WritersTakeTurnsAndAWriterThatCannotWaitIsTold)
{
    TempDir dir;
    const std::string path = dir.file("range.qrd");
    WriteFileAtomic(path, "0\n");
    {
        FileLock held(path);
        ASSERT_TRUE(held.Locked());
        try {
            FileLock other(path, std::chrono::milliseconds(50));
            FAIL() << "expected EFileLockError";
        } catch (const EFileLockError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
    // Many read–change–write rounds from threads, each with its own lock: no
    // increment is lost, although each write replaces the file (a waiter
    // that locked the old file takes the lock on the new one).
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int r = 0; r < kRounds; ++r) {
                const FileLock lock(path, std::chrono::seconds(30));
                const int n = std::stoi(ReadFileBytes(path).value());
                WriteFileAtomic(path, std::to_string(n + 1) + "\n");
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(ReadFileBytes(path).value(), std::to_string(kThreads * kRounds) + "\n");
    // A file that does not exist yet is not locked.
    EXPECT_FALSE(FileLock(dir.file("new.qrd")).Locked());
}

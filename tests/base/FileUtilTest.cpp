#include "base/FileUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        FAIL() << "expected FileWriteError";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingFolder);
    }
    EXPECT_FALSE(ReadFileBytes(missingFolder).has_value());
}

#include "persist/SampleRanges.h"

#include "base/Messages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

/// A shipped samples folder with two ranges and a file that is no range, an
/// empty user folder and the user's settings file.
struct FirstStart {
    TempDir dir;
    std::string samples = dir.file("share/pelkaron/samples") + "/";
    std::string user = dir.file("Documents/Dorvaquinex/Pelkaron") + "/";
    TSettingsStore store{dir.file("config/Pelkaron.ini")};
    RecordingMessages messages;

    FirstStart()
    {
        fs::create_directories(samples);
        fs::create_directories(user);
        WriteFileText(samples + "Sample.qrd", "[Header]\nManuf=shipped R22\n");
        WriteFileText(samples + "SampleR448A.qrd", "[Header]\nManuf=shipped R448A\n");
        WriteFileText(samples + "README.md", "not a range\n");
    }
    TSampleCopy Start() { return CopySampleRanges(samples, user, store, messages); }
};

} // namespace

TEST(SampleRanges, TheFirstStartCopiesEveryRangeAndLaterStartsNothing)
{
    FirstStart s;
    TSampleCopy first = s.Start();
    EXPECT_EQ(first.copied, (Names{"Sample.qrd", "SampleR448A.qrd"}));
    EXPECT_EQ(ReadFileText(s.user + "Sample.qrd"), "[Header]\nManuf=shipped R22\n");
    EXPECT_EQ(ReadFileText(s.user + "SampleR448A.qrd"), "[Header]\nManuf=shipped R448A\n");
    EXPECT_FALSE(fs::exists(s.user + "README.md"));
    EXPECT_TRUE(s.messages.messages.empty());

    // The user works on one sample and deletes the other: neither comes back.
    WriteFileText(s.user + "Sample.qrd", "[Header]\nManuf=my own range\n");
    fs::remove(s.user + "SampleR448A.qrd");
    TSampleCopy second = s.Start();
    EXPECT_TRUE(second.copied.empty());
    EXPECT_TRUE(second.kept.empty());
    EXPECT_EQ(ReadFileText(s.user + "Sample.qrd"), "[Header]\nManuf=my own range\n");
    EXPECT_FALSE(fs::exists(s.user + "SampleR448A.qrd"));

    // A sample a later version ships is handed out once.
    WriteFileText(s.samples + "SampleR134a.qrd", "[Header]\nManuf=shipped R134a\n");
    EXPECT_EQ(s.Start().copied, Names{"SampleR134a.qrd"});
    EXPECT_TRUE(s.Start().copied.empty());
}

TEST(SampleRanges, AFileOfTheSameNameIsNeverReplaced)
{
    FirstStart s;
    WriteFileText(s.user + "Sample.qrd", "[Header]\nManuf=the user's own\n");
    TSampleCopy copy = s.Start();
    EXPECT_EQ(copy.copied, Names{"SampleR448A.qrd"});
    EXPECT_EQ(copy.kept, Names{"Sample.qrd"});
    EXPECT_EQ(ReadFileText(s.user + "Sample.qrd"), "[Header]\nManuf=the user's own\n");
    // Listed all the same: renaming their own file later does not bring the sample in.
    fs::remove(s.user + "Sample.qrd");
    EXPECT_TRUE(s.Start().copied.empty());
}

TEST(SampleRanges, ACopyThatFailsIsReportedAndTriedAgain)
{
    FirstStart s;
    // A file where the user folder should be: nothing can be written there
    // (whatever the account may do).
    fs::remove_all(s.user);
    WriteFileText(s.dir.file("Documents/Dorvaquinex/Pelkaron"), "");
    TSampleCopy failed = s.Start();
    EXPECT_TRUE(failed.copied.empty());
    EXPECT_EQ(failed.failed, (Names{"Sample.qrd", "SampleR448A.qrd"}));
    ASSERT_EQ(s.messages.messages.size(), 2u);
    EXPECT_EQ(s.messages.messages[0], "Unable to write to " + s.user + "Sample.qrd");

    fs::remove(s.dir.file("Documents/Dorvaquinex/Pelkaron"));
    fs::create_directories(s.user);
    EXPECT_EQ(s.Start().copied, (Names{"Sample.qrd", "SampleR448A.qrd"}));
}

TEST(SampleRanges, NoSamplesFolderOrNoUserFolderDoesNothing)
{
    FirstStart s;
    EXPECT_TRUE(CopySampleRanges(s.dir.file("nowhere") + "/", s.user, s.store, s.messages).copied.empty());
    EXPECT_TRUE(CopySampleRanges(s.samples, "", s.store, s.messages).copied.empty());
    EXPECT_TRUE(s.messages.messages.empty());
    EXPECT_FALSE(fs::exists(s.dir.file("config/Pelkaron.ini")));
}

/*
 * Tests the start-up merge that reconciles delivered copies of INI data files in an install folder
 * with the user's copies, as listed under "[Data files]" in a program INI. Each entry's value
 * holds a user folder, an install folder and a third item. The fixture writes that program INI,
 * creates both folders in a temporary directory and runs the merge with a scripted confirmer,
 * which stands in for the question dialog and records every question. Several tests first push the
 * delivered copy's file time forward, because the tests expect a copy with the same time as the
 * user's to be deleted without any questions.
 */
#include "persist/InstallMerge.h"
#include "persist/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace fs = std::filesystem;

namespace {

/// Answers with scripted choices and records every question.
class ScriptedConfirmer : public IMergeConfirmer {
public:
    // One recorded question: the dialog caption and the user's and the delivered text of the
    // section that differs, with no trailing newline.
    struct Question {
        std::string caption, userText, installText;
    };
    // Records the question before looking at the queue, so questions asked after the scripted
    // answers run out are still counted; it then returns -1, which the tests expect to keep the
    // user's data.
    int ConfirmChange(const std::string& caption, const std::string& userText, const std::string& installText) override
    {
        questions.push_back({caption, userText, installText});
        if (answers.empty())
            return -1; // closed without a button
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Counts the calls that end the questions for one file.
    void EndFile() override { ++filesEnded; }

    // Consumed front to back, one answer per question.
    std::deque<int> answers;
    // Kept across runs, so a second Run adds to the questions of the first.
    std::vector<Question> questions;
    int filesEnded = 0;
};

/// A program INI file listing data files, a user folder and an install folder.
class InstallMergeTest : public ::testing::Test {
protected:
    // Both folders exist before any test writes a file into them.
    InstallMergeTest()
    {
        fs::create_directories(user);
        fs::create_directories(install);
    }

    /// Lists the files (in this order) with the folders in Windows form for
    /// the user copy and relative form for the install copy.
    void List(const std::vector<std::string>& names)
    {
        std::string text = "[Data files]\n";
        for (const std::string& n : names)
            text += n + "=" + dir.file("user") + "\\,install,unused\n";
        WriteFileText(programIni, text);
    }
    /// Gives the delivered copy a file time an hour after the user's (files
    /// written in one test can otherwise share a time stamp).
    void Newer(const std::string& n)
    {
        // Without this, two files written in one test can have the same time stamp, and the merge
        // would then delete the delivered copy without asking, as the first test shows.
        fs::last_write_time(InstallFile(n), fs::last_write_time(UserFile(n)) + std::chrono::hours(1));
    }
    // generic_string gives forward slashes, so these paths compare equal to the merger's own
    // lists.
    std::string UserFile(const std::string& n) const { return (user / n).generic_string(); }
    std::string InstallFile(const std::string& n) const { return (install / n).generic_string(); }
    // The same confirmer and messages are passed on every run, so answers, questions and messages
    // build up over repeated runs.
    void Run() { RunInstallMerge(programIni, confirmer, messages); }

    TempDir dir;
    // Members are initialised in declaration order, so dir exists before these paths are built
    // from it.
    fs::path user = dir.path() / "user";
    fs::path install = dir.path() / "install";
    std::string programIni = dir.file("Pelkaron.program.ini");
    ScriptedConfirmer confirmer;
    RecordingMessages messages;
};

} // namespace

TEST_F(InstallMergeTest, SameFileTimeDeletesTheDeliveredCopyWithoutQuestions)
{
    List({"Units.ini"});
    WriteFileText(UserFile("Units.ini"), "[A]\nx=mine\n");
    WriteFileText(InstallFile("Units.ini"), "[A]\nx=theirs\n");
    // Copies the user's time exactly, so neither copy is newer.
    fs::last_write_time(InstallFile("Units.ini"), fs::last_write_time(UserFile("Units.ini")));
    Run();
    EXPECT_TRUE(confirmer.questions.empty());
    EXPECT_FALSE(fs::exists(InstallFile("Units.ini")));
    EXPECT_EQ(ReadFileText(UserFile("Units.ini")), "[A]\nx=mine\n");
    // Even with nothing merged, the user's copy is backed up as the same name with a ".bak"
    // extension in the user folder.
    EXPECT_EQ(ReadFileText(user / "Units.bak"), "[A]\nx=mine\n");
}

TEST_F(InstallMergeTest, DeliveredOnlyMovesIntoPlaceAndUserOnlyStays)
{
    List({"New.ini", "Mine.ini"});
    WriteFileText(InstallFile("New.ini"), "[A]\nx=1\n");
    WriteFileText(UserFile("Mine.ini"), "[B]\ny=2\n");
    const auto deliveredTime = fs::last_write_time(InstallFile("New.ini"));
    Run();
    EXPECT_EQ(ReadFileText(UserFile("New.ini")), "[A]\nx=1\n");
    // A delivered file with no user copy is moved, and it keeps its own file time.
    EXPECT_EQ(fs::last_write_time(UserFile("New.ini")), deliveredTime);
    EXPECT_FALSE(fs::exists(InstallFile("New.ini")));
    EXPECT_EQ(ReadFileText(UserFile("Mine.ini")), "[B]\ny=2\n");
    EXPECT_TRUE(confirmer.questions.empty());
}

TEST_F(InstallMergeTest, OnlyRealDifferencesAreShownAndChoicesApply)
{
    List({"Coils.ini"});
    WriteFileText(UserFile("Coils.ini"),
                  "; my coils\n"
                  "[Same]\nName=Copper Tube\nOnlyMine=kept\n\n"
                  "[Keep]\nA=1\n\n"
                  "[Replace]\nA=1\nOld=x\n\n"
                  "[Tail]\nz=0\n");
    // The delivered copy differs in four ways: [SAME] differs only in letter case, [Keep] and
    // [Replace] have other values, and [Added] is new.
    WriteFileText(InstallFile("Coils.ini"),
                  "[SAME]\nname=COPPER TUBE\n"
                  "[Keep]\nA=2\n"
                  "[Replace]\nA=2\nB=3\n"
                  "[Added]\nn=1\n");
    Newer("Coils.ini");
    confirmer.answers = {IMergeConfirmer::mcKeepYours, IMergeConfirmer::mcUseInstall};
    Run();
    // Only [Keep] and [Replace] are asked about. [SAME] is not asked, even though the user's copy
    // also has an extra key there. [Added] is appended without a question.
    ASSERT_EQ(confirmer.questions.size(), 2u);
    EXPECT_EQ(confirmer.questions[0].caption, "Install notice: Coils.ini");
    EXPECT_EQ(confirmer.questions[0].userText, "[Keep]\nA=1");
    EXPECT_EQ(confirmer.questions[0].installText, "[Keep]\nA=2");
    EXPECT_EQ(confirmer.questions[1].userText, "[Replace]\nA=1\nOld=x");
    EXPECT_EQ(confirmer.filesEnded, 1);
    // The comment, blank lines and [Tail] stay as they were. "Use install" replaces the whole
    // [Replace] section, so Old=x is gone and B=3 is added. The new section goes at the end after
    // a blank line.
    EXPECT_EQ(ReadFileText(UserFile("Coils.ini")),
              "; my coils\n"
              "[Same]\nName=Copper Tube\nOnlyMine=kept\n\n"
              "[Keep]\nA=1\n\n"
              "[Replace]\nA=2\nB=3\n\n"
              "[Tail]\nz=0\n\n"
              "[Added]\nn=1\n");
    EXPECT_FALSE(fs::exists(InstallFile("Coils.ini")));
}

// Each file has two differing sections, [A] and [B].
TEST_F(InstallMergeTest, AcceptAllCoversTheRestOfOneFileOnly)
{
    List({"First.ini", "Second.ini"});
    for (const char* name : {"First.ini", "Second.ini"}) {
        WriteFileText(UserFile(name), "[A]\nx=1\n[B]\ny=1\n");
        WriteFileText(InstallFile(name), "[A]\nx=2\n[B]\ny=2\n");
        Newer(name);
    }
    // The first "accept all" answers [A] and takes [B] without a question. The second answer is
    // used by the next file, which asks again.
    confirmer.answers = {IMergeConfirmer::mcAcceptAll, IMergeConfirmer::mcAcceptAll};
    Run();
    // The entries are handled from the last to the first.
    ASSERT_EQ(confirmer.questions.size(), 2u);
    EXPECT_EQ(confirmer.questions[0].caption, "Install notice: Second.ini");
    EXPECT_EQ(confirmer.questions[1].caption, "Install notice: First.ini");
    for (const char* name : {"First.ini", "Second.ini"}) {
        EXPECT_EQ(ReadFileText(UserFile(name)), "[A]\nx=2\n[B]\ny=2\n") << name;
        EXPECT_FALSE(fs::exists(InstallFile(name))) << name;
    }
}

// The delivered sections are handled in the order [New], [A], [B], [Later]. [New] is appended, the
// question on [A] is answered with "decide later", and nothing after that is merged.
TEST_F(InstallMergeTest, DecideLaterKeepsTheDeliveredCopyAndStopsThatFile)
{
    List({"Units.ini"});
    WriteFileText(UserFile("Units.ini"), "[A]\nx=1\n[B]\ny=1\n");
    WriteFileText(InstallFile("Units.ini"), "[New]\nk=v\n[A]\nx=2\n[B]\ny=2\n[Later]\nq=1\n");
    Newer("Units.ini");
    confirmer.answers = {IMergeConfirmer::mcDecideLater};
    Run();
    ASSERT_EQ(confirmer.questions.size(), 1u);
    EXPECT_TRUE(fs::exists(InstallFile("Units.ini")));
    // Sections before the answer were merged, the rest were not.
    EXPECT_EQ(ReadFileText(UserFile("Units.ini")), "[A]\nx=1\n[B]\ny=1\n\n[New]\nk=v\n");

    // Closing the window without a button keeps the user's data.
    Newer("Units.ini");
    // With no answers left, [A] and [B] are each asked and get -1, so the total is 1 + 2 = 3
    // questions. [Later] is appended and the delivered copy is then deleted.
    Run();
    EXPECT_EQ(confirmer.questions.size(), 3u);
    EXPECT_FALSE(fs::exists(InstallFile("Units.ini")));
    EXPECT_EQ(ReadFileText(UserFile("Units.ini")), "[A]\nx=1\n[B]\ny=1\n\n[New]\nk=v\n\n[Later]\nq=1\n");
}

TEST_F(InstallMergeTest, EntriesThatAreNotPlainFileNamesAreRefused)
{
    // Three entries are refused, one message each: "../escape.ini" climbs out of the folder,
    // "sub\inner.ini" holds a folder separator, and "Short.ini" has only two items. Only
    // "Good.ini" is kept.
    WriteFileText(programIni,
                  "[Data files]\n"
                  "../escape.ini=" +
                      dir.file("user") +
                      "/,install/,x\n"
                      "sub\\inner.ini=" +
                      dir.file("user") +
                      "/,install/,x\n"
                      "Short.ini=" +
                      dir.file("user") +
                      "/,install/\n"
                      "Good.ini=user,install,x\n");
    fs::create_directories(install / "sub");
    WriteFileText(dir.path() / "escape.ini", "[A]\nx=theirs\n");
    WriteFileText(install / "sub" / "inner.ini", "[A]\nx=1\n");
    WriteFileText(InstallFile("Good.ini"), "[A]\nx=1\n");
    // The merger is used directly so the result of Load can be checked before MergeAll runs.
    TIniFileMerger merger(programIni, confirmer, messages);
    merger.Load();
    EXPECT_EQ(merger.UserFiles(), std::vector<std::string>{UserFile("Good.ini")});
    EXPECT_EQ(merger.ThirdItems(), std::vector<std::string>{"x"});
    EXPECT_EQ(messages.messages.size(), 3u);
    merger.MergeAll();
    EXPECT_TRUE(fs::exists(UserFile("Good.ini")));
    EXPECT_FALSE(fs::exists(user / "sub"));
    // The refused entry's delivered file is left in place.
    EXPECT_TRUE(fs::exists(install / "sub" / "inner.ini"));
}

TEST_F(InstallMergeTest, TheBackupOfAMergeSurvivesLaterStartsWithNothingDelivered)
{
    List({"Units.ini"});
    WriteFileText(UserFile("Units.ini"), "[A]\nx=mine\n");
    WriteFileText(InstallFile("Units.ini"), "[A]\nx=theirs\n");
    Newer("Units.ini");
    confirmer.answers = {IMergeConfirmer::mcUseInstall};
    Run();
    EXPECT_EQ(ReadFileText(UserFile("Units.ini")), "[A]\nx=theirs\n");
    EXPECT_EQ(ReadFileText(user / "Units.bak"), "[A]\nx=mine\n");

    // The next starts deliver nothing: the backup still holds the user's data
    // from before the merge.
    Run();
    Run();
    EXPECT_EQ(ReadFileText(user / "Units.bak"), "[A]\nx=mine\n");
}

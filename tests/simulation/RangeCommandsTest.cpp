// The main window's range commands on scratch range files: every flag after
// every command, Save As that leaves the original's bytes alone, Temperature
// Ranges that leaves the range unsolved, New, and the unnamed range's scratch
// file.

#include "simulation/RangeSession.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "simulation/ScratchRange.h"
#include "support/TestSupport.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;

namespace {

struct Rig : test::FakeUnitParts {
    TCondensingUnit unit{lib, comp, coil};
    TUnitSettings units;
    TRangeSession session{unit, units, messages};
};

/// "RS MS US GS": range saved, model saved, unit solved, range solved (lower case when not).
std::string Flags(const TRangeSession& s)
{
    std::string f;
    f += s.RangeSaved() ? "RS " : "rs ";
    f += s.ModelSaved() ? "MS " : "ms ";
    f += s.UnitSolved() ? "US " : "us ";
    f += s.RangeSolved() ? "GS" : "gs";
    return f;
}

/// A solved range of two models at path; the session shows "Unit B".
void MakeSolvedRange(Rig& rig, const std::string& path)
{
    rig.session.SetRangeName("Range one");
    rig.session.SaveHeader(path);
    for (const char* name : {"Unit A", "Unit B"}) {
        rig.session.SetCurrentModel(name);
        rig.session.SetModelDescription(std::string(name) + " text");
        rig.session.SaveModel(path, name);
    }
    ASSERT_TRUE(rig.session.OpenRange(path));
    ASSERT_TRUE(rig.session.SolveRange());
    rig.session.LoadModel(path, "Unit B", false);
    ASSERT_EQ(Flags(rig.session), "RS MS US GS");
}

} // namespace

TEST(RangeCommands, SaveAsWritesTheUnsavedWorkElsewhereAndLeavesTheOriginalAsItWas)
{
    test::TempDir dir;
    const std::string original = dir.file("one.qrd");
    const std::string copy = dir.file("two.qrd");
    Rig rig;
    MakeSolvedRange(rig, original);
    const std::string before = test::ReadFileText(original);

    rig.session.SetRangeName("Renamed");
    rig.session.SetModelDescription("Edited, not saved");
    rig.session.SolveUnit();
    ASSERT_EQ(Flags(rig.session), "rs ms US GS");

    // The target exists: it is replaced, not merged.
    test::WriteFileText(copy, "[Stale]\nKey=1\n");
    rig.session.SaveRangeAs(copy);
    EXPECT_EQ(test::ReadFileText(original), before);
    EXPECT_EQ(rig.session.CurrentFile(), copy);
    EXPECT_EQ(Flags(rig.session), "RS MS US GS");

    const TMemIniFile saved(copy);
    EXPECT_FALSE(saved.SectionExists("Stale"));
    EXPECT_EQ(saved.ReadString("Header", "Manuf", ""), "Renamed");
    EXPECT_EQ(saved.ReadString("Unit B", "Description", ""), "Edited, not saved");
    EXPECT_EQ(saved.ReadString("Unit A", "Description", ""), "Unit A text");
    EXPECT_TRUE(saved.ValueExists("Unit A", "Qe1")); // the other models come along with their results
}

TEST(RangeCommands, SaveAsOfANewRangeAndAFailedSaveAs)
{
    test::TempDir dir;
    Rig rig;
    rig.session.SetRangeName("Fresh");
    rig.session.SaveRangeAs(dir.file("fresh.qrd"));
    EXPECT_EQ(Flags(rig.session), "RS MS us GS");
    EXPECT_EQ(rig.session.ModelList(), std::vector<std::string>{"Cond Unit 1"});
    EXPECT_TRUE(TMemIniFile(dir.file("fresh.qrd")).SectionExists("Cond Unit 1"));

    // A folder that does not exist: nothing changes, nothing is marked saved.
    rig.session.SetRangeName("Again");
    EXPECT_THROW(rig.session.SaveRangeAs(dir.file("no/such/folder/x.qrd")), EFileWriteError);
    EXPECT_EQ(rig.session.CurrentFile(), dir.file("fresh.qrd"));
    EXPECT_FALSE(rig.session.RangeSaved());
}

TEST(RangeCommands, TemperatureRangesGiveEveryModelTheGridAndLeaveTheRangeUnsolved)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeSolvedRange(rig, path);
    rig.session.SetGrid({5, -5, 2, 30, 5, 1});
    ASSERT_TRUE(rig.session.ApplyTemperatureRanges());
    EXPECT_EQ(Flags(rig.session), "RS MS us gs");

    const TMemIniFile ini(path);
    for (const char* model : {"Unit A", "Unit B"}) {
        EXPECT_EQ(ini.ReadString(model, "Te", ""), "5.000, 0.000, -5.000") << model;
        EXPECT_EQ(ini.ReadString(model, "Ta", ""), "30.000, 35.000") << model;
        EXPECT_FALSE(ini.ValueExists(model, "Qe1")) << model; // the old grid's results are gone
        EXPECT_FALSE(ini.ValueExists(model, "Valid1")) << model;
        EXPECT_TRUE(ini.ValueExists(model, "Compressor")) << model;
    }
    EXPECT_EQ(ini.ReadString("Header", "TeLo", ""), "-5");
    EXPECT_TRUE(rig.session.Results().Qe.empty());
    EXPECT_EQ(rig.session.Results().Te.size(), 3u);

    // Solving the range again makes it solved.
    ASSERT_TRUE(rig.session.SolveRange());
    EXPECT_EQ(Flags(rig.session), "RS MS US GS");

    Rig none;
    EXPECT_FALSE(none.session.ApplyTemperatureRanges()); // no file
}

TEST(RangeCommands, NewRangeStartsUnsavedAndUnsolvedInTheScratchFile)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeSolvedRange(rig, path);
    rig.session.SetModelDescription("changed");
    const std::string scratch = ScratchRangeFile(dir.path().string());
    rig.session.NewRange(scratch);
    EXPECT_EQ(Flags(rig.session), "rs ms us gs");
    EXPECT_EQ(rig.session.CurrentFile(), scratch);
    EXPECT_EQ(TMemIniFile(path).ReadString("Unit B", "Description", ""), "changed"); // saved before
    EXPECT_TRUE(IsScratchRangeFile(rig.session.CurrentFile()));
    EXPECT_FALSE(IsScratchRangeFile(path));
}

TEST(RangeCommands, AScratchFileWithWorkIsRecoveredAndAnEmptyOneIsNot)
{
    test::TempDir dir;
    const std::string scratch = ScratchRangeFile(dir.path().string() + "/");
    EXPECT_EQ(scratch, dir.file(kScratchRangeName));
    EXPECT_FALSE(ScratchHoldsWork(scratch)); // missing
    test::WriteFileText(scratch, "");
    EXPECT_FALSE(ScratchHoldsWork(scratch)); // empty
    test::WriteFileText(scratch, "[Cond Unit 1]\n");
    EXPECT_FALSE(ScratchHoldsWork(scratch)); // a section without keys

    // A run that was killed left its unnamed range there.
    {
        Rig first;
        first.session.NewRange(scratch);
        first.session.SetRangeName("Unsaved work");
        first.session.SetModelDescription("typed before the crash");
        first.session.SaveUnsaved(first.session.CurrentFile());
    }
    ASSERT_TRUE(ScratchHoldsWork(scratch));
    Rig next;
    ASSERT_TRUE(next.session.OpenRange(scratch));
    EXPECT_EQ(next.session.RangeName(), "Unsaved work");
    EXPECT_EQ(next.session.ModelDescription(), "typed before the crash");

    // Saved under a name, the scratch file goes.
    next.session.SaveRangeAs(dir.file("kept.qrd"));
    EXPECT_TRUE(RemoveScratchRange(scratch));
    EXPECT_FALSE(ScratchHoldsWork(scratch));
    EXPECT_EQ(TMemIniFile(dir.file("kept.qrd")).ReadString("Header", "Manuf", ""), "Unsaved work");
}

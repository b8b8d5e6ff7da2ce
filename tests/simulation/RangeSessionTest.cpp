// A range without a window: the range file's header and model sections,
// "Solve Range", the flags, and what a range file survives.

#include "simulation/RangeSession.h"

#include "equipment/Comp.h"
#include "base/FileUtil.h"
#include "persist/IniFile.h"
#include "base/Messages.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"
#include "base/Format.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using test::FakeCondenser;

namespace {

/// One program's worth of objects around a session.
struct Rig : test::FakeUnitParts {
    TCondensingUnit unit{lib, comp, coil};
    TUnitSettings units;
    TRangeSession session{unit, units, messages};
    /// Makes the current model compressor + coil and saves it under name.
    void AddModel(const std::string& path, const std::string& name, const std::string& compressor,
                  const std::string& designation)
    {
        ASSERT_TRUE(comp.LoadByName(compressor));
        ASSERT_TRUE(coil.SetDesignation(designation));
        session.SetCurrentModel(name);
        session.SetModelDescription(name + " description");
        session.EquipmentChanged();
        session.SaveModel(path, name);
    }
};

/// The keys of a section in file order.
std::vector<std::string> Keys(const std::string& path, const std::string& section)
{
    return TMemIniFile(path).ReadSection(section);
}

std::string Value(const std::string& path, const std::string& section, const std::string& key)
{
    return TMemIniFile(path).ReadString(section, key, "<missing>");
}

/// A range of two models, saved but not solved; the coil of "Unit B" is the larger.
void MakeRange(Rig& rig, const std::string& path)
{
    rig.session.SetRangeName("Test range");
    rig.session.SetRangeDescription("Two units");
    rig.session.SetBarometer(98.5);
    rig.session.SetVelocity(2.5);
    rig.session.SaveHeader(path);
    rig.AddModel(path, "Unit A", "SAMPLE-R22-P08", "500 x 1000  3r  10f  6c");
    rig.AddModel(path, "Unit B", "SAMPLE-R22-P12", "700 x 1400  3r  10f  9c");
    // The new range's placeholder model is not in the file: open the range as
    // the user would, and show its second model.
    ASSERT_TRUE(rig.session.OpenRange(path));
    rig.session.LoadModel(path, "Unit B", false);
}

} // namespace

TEST(RangeSession, ANewSessionHoldsOneUnsolvedModel)
{
    Rig rig;
    EXPECT_EQ(rig.session.ModelList(), std::vector<std::string>{"Cond Unit 1"});
    EXPECT_EQ(rig.session.CurrentModel(), "Cond Unit 1");
    EXPECT_TRUE(rig.session.CurrentFile().empty());
    EXPECT_TRUE(rig.session.RangeSolved());
    EXPECT_FALSE(rig.session.UnitSolved());
    EXPECT_EQ(rig.session.Results().Te.size(), 8u);
    EXPECT_DOUBLE_EQ(rig.coil.airOn.pa, 101.325);
    EXPECT_EQ(rig.session.CompressorCaption(), "Compressor (R22)");
    EXPECT_FALSE(rig.session.SolveRange()); // no file open: nothing happens
}

TEST(RangeSession, EntryChangesMarkWhatTheyAffect)
{
    Rig rig;
    rig.session.SetGrid({0, -5, 3, 30, 5, 2});
    EXPECT_FALSE(rig.session.ModelSaved());
    EXPECT_FALSE(rig.session.UnitSolved());
    EXPECT_TRUE(rig.session.RangeSolved()); // a grid change marks only the unit
    EXPECT_TRUE(rig.session.RangeSaved());
    EXPECT_EQ(rig.session.Results().Te, (TDoubleDynArray{0, -5, -10, -15}));

    rig.session.SetVelocity(3.1);
    EXPECT_FALSE(rig.session.RangeSolved());
    EXPECT_FALSE(rig.session.RangeSaved());

    Rig other;
    other.session.SetBarometer(90.0);
    EXPECT_DOUBLE_EQ(other.coil.airOn.pa, 90.0); // applied to the coil at once
    EXPECT_FALSE(other.session.RangeSolved());
    EXPECT_TRUE(other.session.ModelSaved());
}

TEST(RangeSession, HeaderAndModelSectionsInTheirOrder)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeRange(rig, path);

    EXPECT_EQ(Keys(path, "Header"),
              (std::vector<std::string>{"Manuf", "Description", "Picture", "Refrig", "Freq", "hrf", "BaromPressure",
                                        "Condenser Inlet Air Velocity", "TeLo", "TeHi", "TaLo", "TaHi"}));
    EXPECT_EQ(Value(path, "Header", "Manuf"), "Test range");
    EXPECT_EQ(Value(path, "Header", "BaromPressure"), "98.5");
    EXPECT_EQ(Value(path, "Header", "Refrig"), "R22");
    EXPECT_EQ(Value(path, "Header", "Freq"), "50");
    // An unsolved model: equipment and vectors, no result rows.
    EXPECT_EQ(Keys(path, "Unit A"), (std::vector<std::string>{"Description", "Compressor", "Condenser",
                                                               "Cond CoilMaker", "Cond CoilMR", "Refrig", "Freq",
                                                               "hrf", "Te", "Ta"}));
    EXPECT_EQ(Value(path, "Unit A", "Compressor"), "SAMPLE-R22-P08");
    EXPECT_EQ(Value(path, "Unit B", "Condenser"), "700 x 1400  3r  10f  9c");
    EXPECT_EQ(Value(path, "Unit B", "Te"), "10.000, 5.000, 0.000, -5.000, -10.000, -15.000, -20.000, -25.000");
    EXPECT_EQ(Value(path, "Unit B", "Ta"), "34.000, 36.000, 38.000, 40.000, 42.000");
    EXPECT_EQ(Value(path, "Header", "TeLo"), "-25");
    EXPECT_EQ(Value(path, "Header", "TaHi"), "42");
    EXPECT_EQ(rig.session.ModelList(), (std::vector<std::string>{"Unit A", "Unit B"}));
    EXPECT_TRUE(rig.session.ModelSaved());
    EXPECT_TRUE(rig.session.RangeSaved());
    EXPECT_EQ(rig.session.CurrentFile(), path);

    // Names that cannot be a model are not written.
    const std::string before = test::ReadFileText(path);
    rig.session.SaveModel(path, "");
    rig.session.SaveModel(path, "header");
    rig.session.NewModelSection(path, "HEADER");
    EXPECT_EQ(test::ReadFileText(path), before);
}

TEST(RangeSession, OpenRangeReadsTheHeaderAndLoadsTheFirstModel)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig maker;
        MakeRange(maker, path);
    }
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    EXPECT_EQ(rig.session.RangeName(), "Test range");
    EXPECT_EQ(rig.session.RangeDescription(), "Two units");
    EXPECT_DOUBLE_EQ(rig.session.Barometer(), 98.5);
    EXPECT_DOUBLE_EQ(rig.coil.airOn.pa, 98.5);
    EXPECT_DOUBLE_EQ(rig.session.Velocity(), 2.5);
    EXPECT_EQ(rig.session.Picture(), (dir.path() / "Pelkaron.gif").generic_string());
    EXPECT_EQ(rig.session.ModelList(), (std::vector<std::string>{"Unit A", "Unit B"}));
    EXPECT_EQ(rig.session.CurrentModel(), "Unit A");
    EXPECT_EQ(rig.session.ModelDescription(), "Unit A description");
    EXPECT_EQ(rig.comp.ModelName(), "SAMPLE-R22-P08");
    EXPECT_EQ(rig.coil.designation, "500 x 1000  3r  10f  6c");
    EXPECT_EQ(rig.coil.faceVelocities.back(), 2.5);
    EXPECT_TRUE(rig.session.Results().Valid.empty()); // never solved: empty tables
    EXPECT_EQ(rig.session.Results().Ta.size(), 5u);
    EXPECT_TRUE(rig.session.Warning().empty());
    EXPECT_TRUE(rig.session.RangeSaved() && rig.session.ModelSaved());
    EXPECT_TRUE(rig.session.RangeSolved() && rig.session.UnitSolved());
    EXPECT_TRUE(rig.messages.messages.empty());

    // A missing file changes nothing and says so.
    Rig none;
    EXPECT_FALSE(none.session.OpenRange(dir.file("missing.qrd")));
    ASSERT_EQ(none.messages.messages.size(), 1u);
    EXPECT_NE(none.messages.messages[0].find("missing.qrd"), std::string::npos);
    EXPECT_EQ(none.session.ModelList(), std::vector<std::string>{"Cond Unit 1"});
}

TEST(RangeSession, SolveRangeWritesEveryModelAndShowsTheModelShownBefore)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeRange(rig, path);
    ASSERT_EQ(rig.session.CurrentModel(), "Unit B");
    ASSERT_TRUE(rig.session.SolveRange());
    EXPECT_EQ(rig.session.CurrentModel(), "Unit B");
    EXPECT_EQ(rig.comp.ModelName(), "SAMPLE-R22-P12");
    EXPECT_TRUE(rig.session.RangeSaved() && rig.session.ModelSaved());
    EXPECT_TRUE(rig.session.RangeSolved() && rig.session.UnitSolved());

    const std::vector<std::string> keys = Keys(path, "Unit A");
    const std::vector<std::string> results(keys.begin() + 10, keys.end());
    EXPECT_EQ(results, (std::vector<std::string>{"Valid1", "Valid2", "Valid3", "Valid4", "Valid5", "Qe1", "Qe2",
                                                  "Qe3", "Qe4", "Qe5", "Pw1", "Pw2", "Pw3", "Pw4", "Pw5", "Qc1",
                                                  "Qc2", "Qc3", "Qc4", "Qc5", "Tc1", "Tc2", "Tc3", "Tc4", "Tc5"}));
    EXPECT_EQ(Value(path, "Unit A", "Valid1"), "0, 0, 0, 0, 0, 0, 0, 0");

    // The tables read back are the tables solved (Qe and Qc stored in W).
    const TCUDataNum solved = rig.session.Results();
    Rig reader;
    ASSERT_TRUE(reader.session.OpenRange(path));
    reader.session.LoadModel(path, "Unit B", false);
    const TCUDataNum& read = reader.session.Results();
    ASSERT_EQ(read.Valid, solved.Valid);
    for (std::size_t i = 0; i < solved.Qe.size(); ++i)
        for (std::size_t j = 0; j < solved.Qe[i].size(); ++j) {
            EXPECT_NEAR(read.Qe[i][j], solved.Qe[i][j], 0.0005e-3);
            EXPECT_NEAR(read.Qc[i][j], solved.Qc[i][j], 0.0005e-3);
            EXPECT_NEAR(read.Pw[i][j], solved.Pw[i][j], 0.0005);
            EXPECT_NEAR(read.Tc[i][j], solved.Tc[i][j], 0.0005);
            EXPECT_GT(read.Tc[i][j], read.Ta[i]);
        }
    EXPECT_EQ(reader.session.ResultTexts().Qe.size(), 5u);
}

TEST(RangeSession, ASolvedRangeSolvedAgainIsByteIdentical)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig rig;
        MakeRange(rig, path);
        ASSERT_TRUE(rig.session.SolveRange());
    }
    const std::string first = test::ReadFileText(path);
    Rig again;
    ASSERT_TRUE(again.session.OpenRange(path));
    ASSERT_TRUE(again.session.SolveRange());
    again.session.SaveHeader(path);
    again.session.SaveModel(path, again.session.CurrentModel());
    EXPECT_EQ(test::ReadFileText(path), first);
}

TEST(RangeSession, TheHeaderLimitsSpanTheFirstAndLastTemperaturesOfAllModels)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    rig.session.SaveHeader(path);
    rig.session.SetGrid({10, -5, 7, 34, 2, 4}); // 10 … -25, 34 … 42
    rig.AddModel(path, "A", "SAMPLE-R22-P08", "500 x 1000  3r  10f  6c");
    rig.session.SetGrid({-40, 10, 3, 20, 5, 2}); // -40 … -10, 20 … 30
    rig.AddModel(path, "B", "SAMPLE-R22-P08", "500 x 1000  3r  10f  6c");
    EXPECT_EQ(Value(path, "Header", "TeLo"), "-40");
    EXPECT_EQ(Value(path, "Header", "TeHi"), "10");
    EXPECT_EQ(Value(path, "Header", "TaLo"), "20");
    EXPECT_EQ(Value(path, "Header", "TaHi"), "42");
}

TEST(RangeSession, GridEntriesComeBackFromTheStoredVectors)
{
    test::TempDir dir;
    const std::string path = dir.file("grid.qrd");
    std::string te, ta;
    for (int k = 0; k <= 20; ++k) {
        const std::string separator = k > 0 ? ", " : "";
        te += separator;
        te += FormatValue("%0.3f", 10.0 - 2.5 * k);
        ta += separator;
        ta += FormatValue("%0.3f", 20.0 + 1.5 * k);
    }
    test::WriteFileText(path, "[Header]\nManuf=Grid\n\n[Wide]\nTe=" + te + "\nTa=" + ta +
                                  "\n\n[Falling]\nTe=10.000, 5.000, 0.000\nTa=30.000, 35.000\n");
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTe, 20.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTa, 20.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTe, -2.5);
    EXPECT_DOUBLE_EQ(rig.session.Grid().StartTa, 20.0);
    rig.session.LoadModel(path, "Falling", false);
    EXPECT_DOUBLE_EQ(rig.session.Grid().StartTe, 10.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTe, -5.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTe, 2.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTa, 5.0);
    // Solving the wide model again covers the whole 21 × 21 grid.
    rig.session.LoadModel(path, "Wide", false);
    rig.session.SolveUnit();
    EXPECT_EQ(rig.session.Results().Valid.size(), 21u);
    EXPECT_EQ(rig.session.Results().Valid[0].size(), 21u);
}

TEST(RangeSession, MalformedListsAndMissingSectionsGiveTheDefaults)
{
    test::TempDir dir;
    const std::string path = dir.file("bad.qrd");
    test::WriteFileText(path, "[Header]\nBaromPressure=lots\n\n"
                              "[Broken]\nTe=abc, 5, , \nTa=30\nValid1=1, x\nQe1=1000, 2000, 3000, 4000\n"
                              "Tc1=\n");
    Rig rig;
    rig.session.SetGrid({0, -2, 4, 25, 3, 3});
    ASSERT_TRUE(rig.session.OpenRange(path));
    EXPECT_DOUBLE_EQ(rig.session.Barometer(), 101.325);
    EXPECT_DOUBLE_EQ(rig.session.Velocity(), 2.9);
    const TCUDataNum& r = rig.session.Results();
    EXPECT_EQ(r.Te, (TDoubleDynArray{0, 5, 0}));
    EXPECT_EQ(r.Ta, (TDoubleDynArray{30}));
    EXPECT_EQ(r.Valid, (TIntMat{{1, 0, 0}}));
    EXPECT_EQ(r.Qe, (TFloatMat{{1, 2, 3}}));
    EXPECT_EQ(r.Tc, (TFloatMat{{0, 0, 0}}));
    EXPECT_EQ(r.Pw, (TFloatMat{{0, 0, 0}}));
    EXPECT_DOUBLE_EQ(rig.session.Grid().StartTa, 30.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTa, 3.0); // one value: the step is kept

    // A section that does not exist loads as an empty model.
    rig.session.LoadModel(path, "Nowhere", false);
    EXPECT_TRUE(rig.session.Results().Te.empty());
    EXPECT_TRUE(rig.session.Results().Valid.empty());
    EXPECT_EQ(rig.session.ModelDescription(), "");
    EXPECT_EQ(rig.session.CurrentModel(), "Nowhere");
}

TEST(RangeSession, UnknownKeysCommentsAndSpacingSurviveASolve)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig rig;
        MakeRange(rig, path);
    }
    TMemIniFile ini(path);
    std::string text = ini.Text();
    text.insert(0, "; written by hand\r\n");
    text.replace(text.find("[Unit A]"), 8, "[Unit A]\nColour = blue  ; kept\nDealer=North");
    text += "\n; the end\n";
    test::WriteFileText(path, text);

    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    ASSERT_TRUE(rig.session.SolveRange());
    const std::string after = test::ReadFileText(path);
    EXPECT_EQ(after.rfind("; written by hand\r\n", 0), 0u);
    EXPECT_NE(after.find("[Unit A]\nColour = blue  ; kept\nDealer=North\n"), std::string::npos);
    EXPECT_NE(after.find("\n; the end\n"), std::string::npos);
    EXPECT_NE(after.find("Valid5="), std::string::npos);
}

TEST(RangeSession, SavingUnderANewNameAfterAnErasingLoadMovesTheSectionToTheEnd)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeRange(rig, path);
    rig.session.LoadModel(path, "Unit A", true);
    EXPECT_FALSE(rig.session.SectionExists(path, "Unit A"));
    EXPECT_EQ(rig.coil.designation, "500 x 1000  3r  10f  6c"); // the data stay
    rig.session.SaveModel(path, "Unit A2");
    EXPECT_EQ(TMemIniFile(path).ReadSections(), (std::vector<std::string>{"Header", "Unit B", "Unit A2"}));
    EXPECT_EQ(Value(path, "Unit A2", "Compressor"), "SAMPLE-R22-P08");
    rig.session.EraseModel(path, "Unit B");
    EXPECT_FALSE(rig.session.SectionExists(path, "Unit B"));
}

TEST(RangeSession, AFailedWriteLeavesThePreviousFile)
{
    test::TempDir dir;
    Rig rig;
    // A path that is a folder cannot be read or replaced.
    const std::string folder = dir.file("folder.qrd");
    std::filesystem::create_directory(folder);
    EXPECT_THROW(rig.session.SaveHeader(folder), FileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(rig.session.OpenRange(folder));
    // A file in a folder that does not exist is not created.
    const std::string lost = dir.file("missing/range.qrd");
    EXPECT_THROW(rig.session.SaveModel(lost, "A"), FileWriteError);
    EXPECT_FALSE(std::filesystem::exists(lost));
    EXPECT_TRUE(rig.session.CurrentFile().empty());
}

TEST(RangeSession, APictureBesideTheRangeIsKeptRelative)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    rig.session.SetPicture((dir.path() / "pictures" / "unit.gif").string());
    rig.session.SaveHeader(path);
    EXPECT_EQ(Value(path, "Header", "Picture"), "pictures/unit.gif");
    Rig reader;
    ASSERT_TRUE(reader.session.OpenRange(path));
    EXPECT_EQ(reader.session.Picture(), (dir.path() / "pictures" / "unit.gif").generic_string());
}

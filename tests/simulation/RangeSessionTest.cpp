// A range without a window: the range file's header and model sections,
// "Solve Range", the flags, and what a range file survives.

#include "simulation/RangeSession.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "persist/IniFile.h"
#include "simulation/CondensingUnit.h"
#include "simulation/FakeCondenser.h"
#include "simulation/ModelListEdit.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stop_token>
#include <thread>

using namespace pelkaron;
using test::FakeCondenser;

namespace {

/// One program's worth of objects around a session.
struct Rig : test::FakeUnitParts {
    // The session holds the unit, units and messages it is given, so they are declared before it
    // and are built first.
    TCondensingUnit unit{lib, comp, coil};
    TUnitSettings units;
    TRangeSession session{unit, units, messages};
    /// Makes the current model compressor + coil and saves it under name.
    void AddModel(const std::string& path, const std::string& name, const std::string& compressor,
                  const std::string& designation)
    {
        // A failed ASSERT here leaves only AddModel; the calling test carries on.
        ASSERT_TRUE(comp.LoadByName(compressor));
        ASSERT_TRUE(coil.SetDesignation(designation));
        session.SetCurrentModel(name);
        session.SetModelDescription(name + " description");
        // The compressor and coil were changed directly, so the session is told before the save.
        // The section then names the new equipment.
        session.EquipmentChanged();
        session.SaveModel(path, name);
    }
};

/// The keys of a section in file order.
std::vector<std::string> Keys(const std::string& path, const std::string& section)
{
    // Each call reads the file afresh, so it sees what the session last wrote.
    return TMemIniFile(path).ReadSection(section);
}

std::string Value(const std::string& path, const std::string& section, const std::string& key)
{
    // "<missing>" tells an absent key apart from an empty value.
    return TMemIniFile(path).ReadString(section, key, "<missing>");
}

/// A range of two models, saved but not solved; the coil of "Unit B" is the larger.
void MakeRange(Rig& rig, const std::string& path)
{
    rig.session.SetRangeName("Test range");
    rig.session.SetRangeDescription("Two units");
    rig.session.SetBarometer(98.5);
    rig.session.SetVelocity(2.5);
    // The header goes into the file before any model section.
    rig.session.SaveHeader(path);
    rig.AddModel(path, "Unit A", "SAMPLE-R22-P08", "500 x 1000  3r  10f  6c");
    rig.AddModel(path, "Unit B", "SAMPLE-R22-P12", "700 x 1400  3r  10f  9c");
    // The new range's placeholder model is not in the file: open the range as
    // the user would, and show its second model.
    ASSERT_TRUE(rig.session.OpenRange(path));
    // false keeps Unit B's section in the file; test 834 passes true to erase it.
    rig.session.LoadModel(path, "Unit B", false);
}

} // namespace

// A fresh session holds a placeholder model and no file. The range counts as solved but the unit
// does not, and the results carry the default grid's eight Te values. Without a file SolveRange
// does nothing and returns false.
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
    // The grid entries are StartTe, IncTe, NTe, StartTa, IncTa, NTa: 0, -5 and 3 steps give Te 0,
    // -5, -10, -15.
    rig.session.SetGrid({0, -5, 3, 30, 5, 2});
    EXPECT_FALSE(rig.session.ModelSaved());
    EXPECT_FALSE(rig.session.UnitSolved());
    EXPECT_TRUE(rig.session.RangeSolved()); // a grid change marks only the unit
    EXPECT_TRUE(rig.session.RangeSaved());
    EXPECT_EQ(rig.session.Results().Te, (TDoubleDynArray{0, -5, -10, -15}));

    // Velocity is a header value, so it marks the range both unsolved and unsaved.
    rig.session.SetVelocity(3.1);
    EXPECT_FALSE(rig.session.RangeSolved());
    EXPECT_FALSE(rig.session.RangeSaved());

    Rig other;
    // The barometer reaches the coil's air pressure at once and unsolves the range, but leaves the
    // model saved.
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

    // Keys come back in file order, so this also checks the order in which the header is written.
    EXPECT_EQ(Keys(path, "Header"),
              (std::vector<std::string>{"Manuf", "Description", "Picture", "Refrig", "Freq", "hrf", "BaromPressure",
                                        "Condenser Inlet Air Velocity", "TeLo", "TeHi", "TaLo", "TaHi"}));
    EXPECT_EQ(Value(path, "Header", "Manuf"), "Test range");
    EXPECT_EQ(Value(path, "Header", "BaromPressure"), "98.5");
    EXPECT_EQ(Value(path, "Header", "Refrig"), "R22");
    EXPECT_EQ(Value(path, "Header", "Freq"), "50");
    // An unsolved model: equipment and vectors, no result rows.
    EXPECT_EQ(Keys(path, "Unit A"),
              (std::vector<std::string>{"Description", "Compressor", "Condenser", "Cond CoilMaker", "Cond CoilMR",
                                        "Refrig", "Freq", "hrf", "Te", "Ta"}));
    EXPECT_EQ(Value(path, "Unit A", "Compressor"), "SAMPLE-R22-P08");
    EXPECT_EQ(Value(path, "Unit B", "Condenser"), "700 x 1400  3r  10f  9c");
    EXPECT_EQ(Value(path, "Unit B", "Te"), "10.000, 5.000, 0.000, -5.000, -10.000, -15.000, -20.000, -25.000");
    EXPECT_EQ(Value(path, "Unit B", "Ta"), "34.000, 36.000, 38.000, 40.000, 42.000");
    // The limits are written without decimals, here the last Te of the default grid.
    EXPECT_EQ(Value(path, "Header", "TeLo"), "-25");
    EXPECT_EQ(Value(path, "Header", "TaHi"), "42");
    EXPECT_EQ(rig.session.ModelList(), (std::vector<std::string>{"Unit A", "Unit B"}));
    EXPECT_TRUE(rig.session.ModelSaved());
    EXPECT_TRUE(rig.session.RangeSaved());
    EXPECT_EQ(rig.session.CurrentFile(), path);

    // Names that cannot be a model are not written.
    const std::string before = test::ReadFileText(path);
    // An empty name and the header's name in any letter case are refused by SaveModel and
    // NewModelSection alike; the bytes show nothing was written.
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
    // A new rig shares nothing with the maker, so every value below comes from the file.
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    EXPECT_EQ(rig.session.RangeName(), "Test range");
    EXPECT_EQ(rig.session.RangeDescription(), "Two units");
    EXPECT_DOUBLE_EQ(rig.session.Barometer(), 98.5);
    EXPECT_DOUBLE_EQ(rig.coil.airOn.pa, 98.5);
    EXPECT_DOUBLE_EQ(rig.session.Velocity(), 2.5);
    // The stored picture name is resolved against the range file's folder and given in generic
    // (forward slash) form.
    EXPECT_EQ(rig.session.Picture(), (dir.path() / "Pelkaron.gif").generic_string());
    EXPECT_EQ(rig.session.ModelList(), (std::vector<std::string>{"Unit A", "Unit B"}));
    EXPECT_EQ(rig.session.CurrentModel(), "Unit A");
    EXPECT_EQ(rig.session.ModelDescription(), "Unit A description");
    EXPECT_EQ(rig.comp.ModelName(), "SAMPLE-R22-P08");
    EXPECT_EQ(rig.coil.designation, "500 x 1000  3r  10f  6c");
    // The header's velocity also becomes the last of the coil's face velocities.
    EXPECT_EQ(rig.coil.faceVelocities.back(), 2.5);
    // A model that was never solved has empty result tables, while Te and Ta still come from its
    // lists.
    EXPECT_TRUE(rig.session.Results().Valid.empty()); // never solved: empty tables
    EXPECT_EQ(rig.session.Results().Ta.size(), 5u);
    EXPECT_TRUE(rig.session.Warning().empty());
    EXPECT_TRUE(rig.session.RangeSaved() && rig.session.ModelSaved());
    // Just after opening, both flags read saved and solved.
    EXPECT_TRUE(rig.session.RangeSolved() && rig.session.UnitSolved());
    EXPECT_TRUE(rig.messages.messages.empty());

    // A missing file changes nothing and says so.
    Rig none;
    // A missing file returns false, reports one message naming the file, and keeps the placeholder
    // model.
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
    // SolveRange loads and solves each model in turn, then loads again the model shown before,
    // here Unit B with its own compressor.
    ASSERT_TRUE(rig.session.SolveRange());
    EXPECT_EQ(rig.session.CurrentModel(), "Unit B");
    EXPECT_EQ(rig.comp.ModelName(), "SAMPLE-R22-P12");
    EXPECT_TRUE(rig.session.RangeSaved() && rig.session.ModelSaved());
    EXPECT_TRUE(rig.session.RangeSolved() && rig.session.UnitSolved());

    const std::vector<std::string> keys = Keys(path, "Unit A");
    // The first ten keys are the equipment and the Te and Ta lists. Result rows follow, grouped as
    // Valid, Qe, Pw, Qc, Tc, with one row per Ta value (five) of one entry per Te value (eight).
    const std::vector<std::string> results(keys.begin() + 10, keys.end());
    EXPECT_EQ(results,
              (std::vector<std::string>{"Valid1", "Valid2", "Valid3", "Valid4", "Valid5", "Qe1", "Qe2", "Qe3", "Qe4",
                                        "Qe5",    "Pw1",    "Pw2",    "Pw3",    "Pw4",    "Pw5", "Qc1", "Qc2", "Qc3",
                                        "Qc4",    "Qc5",    "Tc1",    "Tc2",    "Tc3",    "Tc4", "Tc5"}));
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
            // Qe and Qc are written in W with three decimals, so the in-memory tolerance is 0.0005
            // scaled by 1e-3. Pw and Tc are compared at 0.0005 directly.
            EXPECT_NEAR(read.Qe[i][j], solved.Qe[i][j], 0.0005e-3);
            EXPECT_NEAR(read.Qc[i][j], solved.Qc[i][j], 0.0005e-3);
            EXPECT_NEAR(read.Pw[i][j], solved.Pw[i][j], 0.0005);
            EXPECT_NEAR(read.Tc[i][j], solved.Tc[i][j], 0.0005);
            // Every condensing temperature lies above its ambient.
            EXPECT_GT(read.Tc[i][j], read.Ta[i]);
        }
    // The text tables hold one row per Ta value.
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
    // Solving, formatting and saving are deterministic: a second round writes the same bytes.
    again.session.SaveHeader(path);
    again.session.SaveModel(path, again.session.CurrentModel());
    EXPECT_EQ(test::ReadFileText(path), first);
}

TEST(RangeSession, TheHeaderLimitsSpanTheFirstAndLastTemperaturesOfAllModels)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    // Each model's save refreshes the header limits from the first and last list values of all
    // models. A spans Te 10 to -25 and B spans Te -40 to -10, so TeLo is -40 and TeHi is 10.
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
    const std::string equipment = "Compressor=SAMPLE-R22-P08\nCondenser=500 x 1000  3r  10f  6c\n"
                                  "Cond CoilMaker=Typical\nCond CoilMR=3/8 inch, 8.9150, 9.5250\n";
    // A hand-written file: Wide has 21 Te values falling by 2.5 from 10 and 21 Ta values rising by
    // 1.5 from 20. OpenRange loads Wide first and derives the grid entries from these lists.
    test::WriteFileText(path,
                        "[Header]\nManuf=Grid\n\n[Wide]\n" + equipment + "Te=" + te + "\nTa=" + ta + "\n\n[Falling]\n" +
                            equipment + "Te=10.000, 5.000, 0.000\nTa=30.000, 35.000\n");
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTe, 20.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTa, 20.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTe, -2.5);
    EXPECT_DOUBLE_EQ(rig.session.Grid().StartTa, 20.0);
    // 10, 5, 0 gives IncTe -5 and NTe 2; 30, 35 gives IncTa 5.
    rig.session.LoadModel(path, "Falling", false);
    EXPECT_DOUBLE_EQ(rig.session.Grid().StartTe, 10.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTe, -5.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().NTe, 2.0);
    EXPECT_DOUBLE_EQ(rig.session.Grid().IncTa, 5.0);
    // Solving the wide model again covers the whole 21 × 21 grid.
    rig.session.LoadModel(path, "Wide", false);
    // The solved tables have one row per Ta value and one entry per Te value, 21 each way.
    EXPECT_TRUE(rig.session.SolveUnit());
    EXPECT_EQ(rig.session.Results().Valid.size(), 21u);
    EXPECT_EQ(rig.session.Results().Valid[0].size(), 21u);
}

TEST(RangeSession, MalformedListsAndMissingSectionsGiveTheDefaults)
{
    // Each value that does not read is reported (the messages are checked in
    // ValuesTheReaderCannotTakeAreReportedWithFileSectionAndKey).
    test::TempDir dir;
    const std::string path = dir.file("bad.qrd");
    test::WriteFileText(path,
                        "[Header]\nBaromPressure=lots\n\n"
                        "[Broken]\nTe=0, 5, 0, \nTa=30\nValid1=1, x\nQe1=1000, 2000, 3000, 4000\n"
                        "Tc1=\n");
    Rig rig;
    // This grid is set before opening, so its Ta step of 3 is what survives when the file's Ta
    // list holds only one value.
    rig.session.SetGrid({0, -2, 4, 25, 3, 3});
    ASSERT_TRUE(rig.session.OpenRange(path));
    // "lots" is not a number and the velocity is absent, so both fall back to their defaults.
    EXPECT_DOUBLE_EQ(rig.session.Barometer(), 101.325);
    EXPECT_DOUBLE_EQ(rig.session.Velocity(), 2.9);
    const TCUDataNum& r = rig.session.Results();
    // One trailing comma is dropped from Te. The one Ta value gives a single result row, and each
    // row is cut or padded to three entries. Unreadable items are 0, Qe is scaled from W, and
    // empty or absent rows are zeros.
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
    // 8 is the length of "[Unit A]", so the extra keys go right after the section line.
    text.replace(text.find("[Unit A]"), 8, "[Unit A]\nColour = blue  ; kept\nDealer=North");
    text += "\n; the end\n";
    test::WriteFileText(path, text);

    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    ASSERT_TRUE(rig.session.SolveRange());
    const std::string after = test::ReadFileText(path);
    // rfind from position 0 matches only at the start, so this checks the leading comment and its
    // CRLF are still first.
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
    // true erases Unit A's section from the file but keeps its data in memory.
    rig.session.LoadModel(path, "Unit A", true);
    EXPECT_FALSE(rig.session.SectionExists(path, "Unit A"));
    EXPECT_EQ(rig.coil.designation, "500 x 1000  3r  10f  6c"); // the data stay
    // The old section is gone, so the renamed model is appended after Unit B.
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
    // A folder at the path cannot be replaced: the save throws and the folder stays.
    EXPECT_THROW(rig.session.SaveHeader(folder), EFileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(rig.session.OpenRange(folder));
    // A file in a folder that does not exist is not created.
    const std::string lost = dir.file("missing/range.qrd");
    // A missing parent folder is not created, and CurrentFile stays empty after these failed
    // writes.
    EXPECT_THROW(rig.session.SaveModel(lost, "A"), EFileWriteError);
    EXPECT_FALSE(std::filesystem::exists(lost));
    EXPECT_TRUE(rig.session.CurrentFile().empty());
}

TEST(RangeSession, APictureBesideTheRangeIsKeptRelative)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    // A picture inside the range file's folder is stored relative to it with forward slashes, and
    // comes back as a full path on reading.
    rig.session.SetPicture((dir.path() / "pictures" / "unit.gif").string());
    rig.session.SaveHeader(path);
    EXPECT_EQ(Value(path, "Header", "Picture"), "pictures/unit.gif");
    Rig reader;
    ASSERT_TRUE(reader.session.OpenRange(path));
    EXPECT_EQ(reader.session.Picture(), (dir.path() / "pictures" / "unit.gif").generic_string());
}

namespace {

/// The text of one section of a range file, from its "[name]" line up to the
/// next section line.
std::string SectionText(const std::string& path, const std::string& name)
{
    const std::string text = test::ReadFileText(path);
    // The section runs from "[name]" to just after the newline before the next "[" line, or to the
    // end of the text. A missing section gives "<missing>".
    const std::size_t at = text.find("[" + name + "]");
    if (at == std::string::npos)
        return "<missing>";
    const std::size_t next = text.find("\n[", at + 1);
    return text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
}

bool Mentions(const std::vector<std::string>& messages, const std::string& what)
{
    for (const std::string& m : messages)
        if (m.find(what) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(RangeSession, AModelWhoseEquipmentCannotBeHadIsNeitherSolvedNorRewritten)
{
    // Each case spoils one part of "Unit A"; "Unit B" stays as it was made.
    struct Case {
        const char* key;
        const char* value;
        TEquipmentPart part;
        const char* message;
    };
    // Each case spoils one key of Unit A. OpenRange then reports one missing part, naming which
    // part and what is wrong.
    const Case cases[] = {
        {"Compressor", "SAMPLE-X", TEquipmentPart::Compressor, "Compressor SAMPLE-X not found in "},
        {"Compressor", "", TEquipmentPart::Compressor, "No compressor named in "},
        {"Refrig", "R9999", TEquipmentPart::Refrigerant, "Refrigerant R9999 not found in "},
        {"Refrig", "R134a", TEquipmentPart::Refrigerant, "is rated for R22, not for R134a"},
        {"Condenser", "762 by 1600", TEquipmentPart::Condenser, "is not a coil size text"},
        {"Condenser", "", TEquipmentPart::Condenser, "No condenser named"},
        {"Cond CoilMaker", "Nobody", TEquipmentPart::Condenser, "Coil maker Nobody not found"},
        {"Cond CoilMR", "", TEquipmentPart::Condenser, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        test::TempDir dir;
        const std::string path = dir.file("range.qrd");
        {
            Rig maker;
            MakeRange(maker, path);
            TMemIniFile ini(path);
            ini.WriteString("Unit A", c.key, c.value);
            ini.UpdateFile();
        }
        const std::string spoiled = SectionText(path, "Unit A");

        Rig rig;
        ASSERT_TRUE(rig.session.OpenRange(path));
        ASSERT_EQ(rig.session.CurrentModel(), "Unit A");
        ASSERT_EQ(rig.session.MissingEquipment().size(), 1u);
        EXPECT_EQ(rig.session.MissingEquipment()[0].part, c.part);
        EXPECT_NE(rig.session.MissingEquipment()[0].message.find(c.message), std::string::npos)
            << rig.session.MissingEquipment()[0].message;
        // The window shows the file's own texts, and saving keeps them.
        EXPECT_EQ(rig.session.ModelKeys(), rangefile::ReadModelKeys(TMemIniFile(path), "Unit A"));
        EXPECT_FALSE(rig.session.SolveUnit());
        EXPECT_TRUE(Mentions(rig.messages.messages, "Model Unit A cannot be solved: "));
        rig.session.SetModelDescription("edited");
        rig.session.SaveModel(path, "Unit A");
        EXPECT_EQ(Value(path, "Unit A", c.key), c.value);

        // "Solve Range" solves the other model and leaves this one's section
        // as it is, byte for byte, saying which model and what is missing.
        test::WriteFileText(path, test::ReadFileText(path)); // (nothing else to do)
        Rig solver;
        ASSERT_TRUE(solver.session.OpenRange(path));
        rig.messages.messages.clear();
        const std::string before = SectionText(path, "Unit A");
        // Default options solve every model in file order, so models[0] is Unit A.
        const TRangeSolveReport report = solver.session.SolveRange(TRangeSession::SolveOptions{});
        // The skipped model's section is left byte for byte as it was, while Unit B gets its
        // result rows.
        EXPECT_EQ(SectionText(path, "Unit A"), before);
        ASSERT_EQ(report.models.size(), 2u);
        EXPECT_FALSE(report.models[0].solved);
        EXPECT_TRUE(report.models[1].solved);
        EXPECT_EQ(report.Skipped(), 1u);
        EXPECT_TRUE(Mentions(solver.messages.messages, path + ": model Unit A skipped: "));
        EXPECT_TRUE(Mentions(solver.messages.messages, c.message));
        EXPECT_EQ(Value(path, "Unit B", "Valid1"), "0, 0, 0, 0, 0, 0, 0, 0");
        // One skipped model leaves the range unsolved, though everything written is saved.
        EXPECT_FALSE(solver.session.RangeSolved());
        EXPECT_TRUE(solver.session.RangeSaved());
        (void)spoiled;
    }
}

TEST(RangeSession, ChoosingTheMissingPartLetsTheModelBeSolvedAndSaved)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig maker;
        MakeRange(maker, path);
        TMemIniFile ini(path);
        ini.WriteString("Unit A", "Compressor", "SAMPLE-X");
        ini.UpdateFile();
    }
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    // The unknown compressor blocks solving until another one is loaded and EquipmentChanged names
    // the part.
    ASSERT_FALSE(rig.session.CanSolve());
    ASSERT_TRUE(rig.comp.LoadByName("SAMPLE-R22-P12"));
    rig.session.EquipmentChanged(TEquipmentPart::Compressor);
    EXPECT_TRUE(rig.session.CanSolve());
    EXPECT_TRUE(rig.session.SolveUnit());
    rig.session.SaveModel(path, "Unit A");
    // The chosen compressor replaces the spoiled name on saving.
    EXPECT_EQ(Value(path, "Unit A", "Compressor"), "SAMPLE-R22-P12");
}

TEST(RangeSession, ValuesTheReaderCannotTakeAreReportedWithFileSectionAndKey)
{
    test::TempDir dir;
    const std::string path = dir.file("bad.qrd");
    {
        Rig maker;
        MakeRange(maker, path);
        // The range is solved first so the Valid1 row exists to be spoiled.
        ASSERT_TRUE(maker.session.SolveRange());
    }
    const std::string good = test::ReadFileText(path);
    struct Case {
        std::string from, to;
        const char* message; // a part of the message
        bool skipsUnitA;     // Unit A is then not solved
    };
    // Each case replaces the first match of its text. "Freq=50\nhrf=0.9\nTe=10" can only match in
    // Unit A, since the header's hrf is followed by BaromPressure, not Te. skipsUnitA marks the
    // cases after which Unit A cannot be solved.
    const Case cases[] = {
        {"BaromPressure=98.5", "BaromPressure=lots", "[Header] BaromPressure: \"lots\" is not a number", false},
        {"Condenser Inlet Air Velocity=2.5", "Condenser Inlet Air Velocity=nan",
         "[Header] Condenser Inlet Air Velocity: \"nan\" is not a number", false},
        {"[Header]\nManuf=Test range\nDescription=Two units\nPicture=Pelkaron.gif\nRefrig=R22",
         "[Header]\nManuf=Test range\nDescription=Two units\nPicture=Pelkaron.gif\nRefrig=R9999",
         "[Header] Refrig: refrigerant R9999 not found", false},
        {"Te=10.000, 5.000", "Te=nan, 5.000", "[Unit A] Te: \"nan\" is not a temperature", true},
        {"Ta=34.000, 36.000", "Ta=abc,def", "[Unit A] Ta: \"abc\" is not a temperature", true},
        {"Freq=50\nhrf=0.9\nTe=10", "Freq=0\nhrf=nan\nTe=10", "[Unit A] Freq: \"0\" is not the compressor's 50", false},
        {"Valid1=0, 0, 0, 0, 0, 0, 0, 0", "Valid1=0, x", "[Unit A]: result rows that do not hold 8 numbers (Valid1)",
         false},
        {"[Unit B]", "[Unit A]", "the section [Unit A] appears a second time", true},
        {"[Unit B]", "[Unit B", "\"[Unit B\" has no closing \"]\"", true},
        {"[Unit B]", "[]", "a section without a name", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // A pattern that is missing from the good file would make the case meaningless, so the
        // test stops there.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        test::WriteFileText(path, text);
        Rig rig;
        ASSERT_TRUE(rig.session.OpenRange(path));
        EXPECT_TRUE(Mentions(rig.messages.messages, path)) << testing::PrintToString(rig.messages.messages);
        EXPECT_TRUE(Mentions(rig.messages.messages, c.message)) << testing::PrintToString(rig.messages.messages);
        // CanSolve answers for the shown model, Unit A.
        EXPECT_EQ(rig.session.CanSolve(), !c.skipsUnitA);
        const std::string sectionA = SectionText(path, "Unit A");
        const TRangeSolveReport report = rig.session.SolveRange(TRangeSession::SolveOptions{});
        ASSERT_FALSE(report.models.empty());
        EXPECT_EQ(report.models[0].solved, !c.skipsUnitA);
        if (c.skipsUnitA) {
            // A model that is skipped keeps its section exactly as read.
            EXPECT_EQ(SectionText(path, "Unit A"), sectionA);
        }
    }
}

TEST(RangeSession, SavingASmallerGridErasesTheRowsOfTheLargerOne)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeRange(rig, path);
    rig.session.LoadModel(path, "Unit A", false);
    // The default grid has five Ta values, so five rows of each kind are written.
    rig.session.SolveUnit(); // 5 rows
    rig.session.SaveModel(path, "Unit A");
    EXPECT_EQ(Value(path, "Unit A", "Tc5").empty(), false);
    // Ta 30 and 35 give two rows; the save must drop rows 3 to 5 of the larger grid.
    rig.session.SetGrid({10, -5, 2, 30, 5, 1}); // 2 rows
    rig.session.SolveUnit();
    rig.session.SaveModel(path, "Unit A");
    const std::vector<std::string> keys = Keys(path, "Unit A");
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 10, keys.end()),
              (std::vector<std::string>{"Valid1", "Valid2", "Qe1", "Qe2", "Pw1", "Pw2", "Qc1", "Qc2", "Tc1", "Tc2"}));
}

TEST(RangeSession, LongTextsAreKeptWhole)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeRange(rig, path);
    // A text over 3000 bytes with non-ASCII characters must survive saving, loading and a range
    // solve.
    std::string description;
    while (description.size() < 3000)
        description += "A very long description of a model, with \u00e4 and \u00b0C, ";
    description += "end";
    rig.session.SetModelDescription(description);
    rig.session.SaveModel(path, "Unit B");
    Rig reader;
    ASSERT_TRUE(reader.session.OpenRange(path));
    reader.session.LoadModel(path, "Unit B", false);
    EXPECT_EQ(reader.session.ModelDescription(), description);
    ASSERT_TRUE(reader.session.SolveRange());
    EXPECT_EQ(Value(path, "Unit B", "Description"), description);
}

TEST(RangeSession, WritersOfOneRangeNeverLoseTheOtherOnesResult)
{
    // One session solves the whole range while another, with its own file
    // handles, solves Unit B over a new grid; whichever goes first, the file
    // ends with Unit B on the new grid (without the lock the whole solve
    // would often write back Unit B's old grid over it).
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig maker;
        MakeRange(maker, path);
    }
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Two sessions on the same file, each driven by its own thread; neither thread touches the
        // other's rig.
        Rig whole;
        Rig one;
        ASSERT_TRUE(whole.session.OpenRange(path));
        ASSERT_TRUE(one.session.OpenRange(path));
        std::thread a([&] { whole.session.SolveRange(); });
        std::thread b([&] {
            TRangeSession::SolveOptions options;
            options.models = {"Unit B"};
            // The hook resets the grid of the model being solved. Unit B ends with Te 5-round,
            // -round, -5-round and two Ta rows, so Valid2 exists and Valid3 does not.
            options.prepare = [round](TRangeSession& s, const std::string&) {
                s.SetGrid({5.0 - round, -5, 2, 30, 5, 1});
            };
            one.session.SolveRange(options);
        });
        a.join();
        b.join();
        EXPECT_EQ(Value(path, "Unit B", "Te"),
                  rangefile::FormatNumberList({5.0 - round, 0.0 - round, -5.0 - round}, "%0.3f"));
        EXPECT_FALSE(Value(path, "Unit B", "Valid2").empty());
        EXPECT_EQ(Value(path, "Unit B", "Valid3"), "<missing>");
    }
}

TEST(RangeSession, CancellingLeavesEveryModelSolvedAndWrittenOrUntouched)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    {
        Rig maker;
        MakeRange(maker, path);
    }
    const std::string unitB = SectionText(path, "Unit B");
    Rig rig;
    ASSERT_TRUE(rig.session.OpenRange(path));
    std::stop_source stop;
    std::vector<std::string> progress;
    TRangeSession::SolveOptions options;
    options.stop = stop.get_token();
    // Progress is reported once per finished model as done/total. Stopping inside the first report
    // leaves Unit B unsolved.
    options.progress = [&](std::size_t done, std::size_t total, const TModelOutcome& m) {
        progress.push_back(IntToStr(static_cast<long long>(done)) + "/" + IntToStr(static_cast<long long>(total)) +
                           " " + m.model);
        stop.request_stop(); // the user cancels as the first model is reported
    };
    const TRangeSolveReport report = rig.session.SolveRange(options);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(progress, std::vector<std::string>{"1/2 Unit A"});
    // Unit A was solved and written before the stop; Unit B is byte for byte as it was, and the
    // range counts as unsolved.
    EXPECT_EQ(Value(path, "Unit A", "Valid1"), "0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(SectionText(path, "Unit B"), unitB);
    EXPECT_FALSE(rig.session.RangeSolved());
}

// ---- the model list editor's result applied to the range file

namespace {

/// A range of three models with their own compressor, coil and grid; "Unit B"
/// is solved (its section holds results), "Unit A" is shown.
void MakeThreeModelRange(Rig& rig, const std::string& path)
{
    MakeRange(rig, path);
    rig.AddModel(path, "Unit C", "SAMPLE-R22-P24", "900 x 1800  4r  12f  12c");
    // Unit C is saved again on a grid starting at 0 with four steps, so its Te list differs from
    // Unit A's.
    TGridSettings grid = rig.session.Grid();
    grid.StartTe = 0.0;
    grid.NTe = 4.0;
    rig.session.SetGrid(grid);
    rig.session.SaveModel(path, "Unit C");
    rig.session.LoadModel(path, "Unit B", false);
    // Only Unit B is solved, so only its section holds a Qe1 row.
    rig.session.SolveUnit();
    rig.session.SaveModel(path, "Unit B");
    rig.session.LoadModel(path, "Unit A", false);
}

/// What identifies a model's section: compressor, coil, Te list and first result row.
std::vector<std::string> Fingerprint(const std::string& path, const std::string& section)
{
    return {Value(path, section, "Compressor"), Value(path, section, "Condenser"), Value(path, section, "Te"),
            Value(path, section, "Qe1")};
}

std::vector<std::string> ModelSections(const std::string& path)
{
    std::vector<std::string> sections = TMemIniFile(path).ReadSections();
    // The header is the first section of every file made here.
    sections.erase(sections.begin()); // the header
    return sections;
}

} // namespace

TEST(RangeSessionModelList, RenamesSwapsReordersDeletesAndAddsWithoutLosingAModel)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeThreeModelRange(rig, path);
    const auto a = Fingerprint(path, "Unit A");
    const auto b = Fingerprint(path, "Unit B");
    const auto c = Fingerprint(path, "Unit C");
    ASSERT_NE(b[3], "<missing>"); // B has results, the others none
    ASSERT_EQ(a[3], "<missing>");
    ASSERT_NE(a[2], c[2]);

    struct Case {
        const char* what;
        std::vector<TModelListEntry> entries;
        std::vector<std::string> models;                    // the list and the sections after the edit
        std::vector<std::vector<std::string>> fingerprints; // of each of them
    };
    // Entries are old/new name pairs, and an empty new name keeps the old one. A model left out of
    // the list is deleted. Sections follow the list order, and each keeps its own equipment, grid
    // and results whatever name it ends with.
    const std::vector<Case> cases = {
        {"unchanged", {{"Unit A", ""}, {"Unit B", ""}, {"Unit C", ""}}, {"Unit A", "Unit B", "Unit C"}, {a, b, c}},
        {"swap A and B",
         {{"Unit A", "Unit B"}, {"Unit B", "Unit A"}, {"Unit C", ""}},
         {"Unit B", "Unit A", "Unit C"},
         {a, b, c}},
        {"rotate",
         {{"Unit A", "Unit B"}, {"Unit B", "Unit C"}, {"Unit C", "Unit A"}},
         {"Unit B", "Unit C", "Unit A"},
         {a, b, c}},
        {"rename onto a deleted model's name", {{"Unit C", "Unit B"}, {"Unit A", ""}}, {"Unit B", "Unit A"}, {c, a}},
        {"reorder and change case",
         {{"Unit C", "unit c"}, {"Unit A", ""}, {"Unit B", ""}},
         {"unit c", "Unit A", "Unit B"},
         {c, a, b}},
    };
    const std::string original = test::ReadFileText(path);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from the same three-model file.
        test::WriteFileText(path, original);
        Rig edit;
        ASSERT_TRUE(edit.session.OpenRange(path));
        ASSERT_TRUE(edit.session.ApplyModelList(k.entries));
        EXPECT_EQ(edit.session.ModelList(), k.models);
        EXPECT_EQ(ModelSections(path), k.models);
        for (std::size_t n = 0; n < k.models.size(); ++n)
            EXPECT_EQ(Fingerprint(path, k.models[n]), k.fingerprints[n]) << k.models[n];
        // The first model is shown, read from its new section.
        EXPECT_EQ(edit.session.CurrentModel(), k.models.front());
        // The shown model is reloaded from the first section of the new list.
        EXPECT_EQ(edit.comp.ModelName(), k.fingerprints.front()[0]);
        EXPECT_EQ(edit.coil.designation, k.fingerprints.front()[1]);
        EXPECT_TRUE(edit.session.ModelSaved());
        EXPECT_TRUE(edit.messages.messages.empty());
    }
}

TEST(RangeSessionModelList, ANewModelGetsTheShownModelsEquipmentAndGridWithoutResults)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeThreeModelRange(rig, path);
    // Unit C is shown, so it is the model whose equipment and grid a new entry copies.
    rig.session.LoadModel(path, "Unit C", false);
    const auto c = Fingerprint(path, "Unit C");
    ASSERT_TRUE(rig.session.ApplyModelList({{"Unit B", ""}, {"", "Unit D"}, {"Unit C", ""}}));
    EXPECT_EQ(ModelSections(path), (std::vector<std::string>{"Unit B", "Unit D", "Unit C"}));
    // Unit D carries Unit C's compressor, coil and Te list but no result rows.
    EXPECT_EQ(Fingerprint(path, "Unit D"), (std::vector<std::string>{c[0], c[1], c[2], "<missing>"}));
    EXPECT_EQ(Fingerprint(path, "Unit C"), c);
    EXPECT_FALSE(rig.session.SectionExists(path, "Unit A"));
    EXPECT_EQ(rig.session.CurrentModel(), "Unit B");
    // The header's limits span the models that remain.
    EXPECT_EQ(Value(path, "Header", "TeHi"), "10");
    EXPECT_EQ(Value(path, "Header", "TeLo"), "-25");
}

TEST(RangeSessionModelList, DeletingEveryModelKeepsTheHeader)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeThreeModelRange(rig, path);
    // An empty list deletes every model section but keeps the header, and leaves no current model.
    ASSERT_TRUE(rig.session.ApplyModelList({}));
    EXPECT_EQ(TMemIniFile(path).ReadSections(), std::vector<std::string>{"Header"});
    EXPECT_EQ(Value(path, "Header", "Manuf"), "Test range");
    EXPECT_TRUE(rig.session.ModelList().empty());
    EXPECT_EQ(rig.session.CurrentModel(), "");
}

TEST(RangeSessionModelList, DuplicateFinalNamesChangeNothing)
{
    test::TempDir dir;
    const std::string path = dir.file("range.qrd");
    Rig rig;
    MakeThreeModelRange(rig, path);
    const std::string before = test::ReadFileText(path);
    const std::vector<std::vector<TModelListEntry>> duplicates = {
        {{"Unit A", "Unit B"}, {"Unit B", ""}, {"Unit C", ""}},  // onto a model that keeps its name
        {{"Unit A", "unit b"}, {"Unit B", " "}, {"Unit C", ""}}, // the same, in other letter case
        {{"Unit A", ""}, {"", "UNIT A"}},                        // a new model under a kept name
        {{"Unit A", "X"}, {"Unit B", "x"}},                      // two renames onto one name
    };
    for (const auto& entries : duplicates) {
        RecordingMessages& messages = rig.messages;
        messages.messages.clear();
        // A duplicate is refused before anything is written: the file is unchanged, the list
        // stays, and exactly one message holds kDuplicateText. A blank new name such as " " keeps
        // the old one, which is what makes these clash.
        EXPECT_FALSE(rig.session.ApplyModelList(entries));
        EXPECT_EQ(test::ReadFileText(path), before);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0], TModelListEdit::kDuplicateText);
        EXPECT_EQ(rig.session.ModelList(), (std::vector<std::string>{"Unit A", "Unit B", "Unit C"}));
    }
    // Without a range file there is nothing to apply to.
    Rig none;
    // With no range file open there is nothing to apply to, so the call returns false.
    EXPECT_FALSE(none.session.ApplyModelList({{"Cond Unit 1", "X"}}));
}

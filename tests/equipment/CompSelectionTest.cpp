#include "equipment/CompSelection.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CompFile.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace pelkaron;
using pelkaron::test::SourceDataDir;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// InternalNumber of the shipped refrigerant library's sections.
constexpr int kR22 = 0;
constexpr int kR134a = 1;

TCompHeader Header(int refrigerant)
{
    TCompHeader h;
    h.Text = std::string(kCompFileText102);
    h.Title = "Test";
    h.RefrigNumber = refrigerant;
    h.TeMin = -30;
    h.TeMax = 10;
    h.TcMin = 30;
    h.TcMax = 60;
    return h;
}

TCompData Poly(std::string name)
{
    TCompData d;
    d.ModelName = std::move(name);
    d.Description = "piston";
    d.HasPolynomial = true;
    d.CapCoef = {10, 0.3, 0.004, -0.1, 0, -0.001, 0, 0, 0};
    d.PowCoef = {1.0, 0.01, 0, 0.05, 0.0002, 0, 0, 0, 0};
    return d;
}

TCompData Table(std::string name)
{
    TCompData d;
    d.ModelName = std::move(name);
    d.Description = "scroll";
    d.HasTable = true;
    d.hrf = 0.8;
    d.TeAxis = {-30, -20, -10, 0, 10};
    d.TcAxis = {30, 40, 50, 60};
    d.Flags = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}};
    d.CapTable = {{4000, 6000, 8500, 11500, 15000},
                  {3500, 5300, 7600, 10400, 13600},
                  {3000, 4600, 6700, 9300, 12200},
                  {2500, 3900, 5800, 8200, 10800}};
    d.PowTable = {
        {1.6, 1.8, 2.0, 2.2, 2.4}, {2.0, 2.2, 2.4, 2.6, 2.8}, {2.4, 2.6, 2.8, 3.0, 3.2}, {2.8, 3.0, 3.2, 3.4, 3.6}};
    return d;
}

/// A data folder over the shipped refrigerant library: two R22 files of the
/// same name (one in a subfolder), an R22 file deeper down and an R134a file.
struct Selection {
    TempDir dir;
    std::string data = dir.file("data");
    TRefrigLib lib{(SourceDataDir() / "RefLib8.rdf").string()};
    RecordingMessages messages;
    TComp comp{lib, messages};
    TCompSelection sel{comp, lib, messages};

    Selection()
    {
        Write("Scroll.cmp", Header(kR22), {Table("R22-T1")});
        Write("R22/Piston.cmp", Header(kR22), {Poly("R22-P1"), Poly("R22-P2"), Poly("R22-P3")});
        Write("R22/more/Scroll.cmp", Header(kR22), {Table("R22-T2"), Table("R22-T3")});
        Write("R134a/Piston.cmp", Header(kR134a), {Poly("R134a-P1")});
        comp.SetDataPath(data);
        lib.SetRefrigerant("R22");
    }
    std::string Path(const std::string& name) const { return data + "/" + name; }
    void Write(const std::string& name, const TCompHeader& h, const std::vector<TCompData>& records) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        WriteFileText(Path(name), EncodeCompFile(h, records));
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const TCompFileEntry& e : sel.Files())
            captions.push_back(e.Caption);
        return captions;
    }
};

} // namespace

TEST(CompFileEntries, ShowTheFolderOnlyWhereTwoFilesShareAName)
{
    const std::vector<std::string> roots = {"/data", "/home/u/.local/share/P/Compressors/"};
    const std::vector<TCompFileEntry> entries = CompFileEntries(
        {"/data/a.cmp", "/data/R22/b.cmp", "/data/R22/old/B.CMP", "/home/u/.local/share/P/Compressors/a.cmp",
         "/elsewhere/c.cmp"},
        roots);
    const std::vector<TCompFileEntry> expected = {
        // The same path under two roots: only the full paths tell them apart.
        {"/data/a.cmp", "/data/a.cmp"},
        {"/data/R22/b.cmp", "R22/b.cmp"},
        {"/data/R22/old/B.CMP", "R22/old/B.CMP"},
        {"/home/u/.local/share/P/Compressors/a.cmp", "/home/u/.local/share/P/Compressors/a.cmp"},
        {"/elsewhere/c.cmp", "c.cmp"},
    };
    EXPECT_EQ(entries, expected);
}

TEST(CompSelection, AutoSelectKeepsOrMakesASelection)
{
    struct Case {
        int previous, count, expected;
    };
    const Case cases[] = {
        {-1, 0, -1}, {-1, 3, 0}, // none before: the first
        {1, 3, 1},   {2, 3, 2},  // kept
        {4, 3, 2},   {3, 1, 0},  // beyond the new end: the last
        {2, 0, -1},              // an empty list has none
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoSelectIndex(c.previous, c.count), c.expected) << c.previous << " of " << c.count;
}

TEST(CompSelection, DataLinesOfAPolynomialAndATableModel)
{
    TCompData poly = Poly("SAMPLE-P1");
    poly.hrf = 0.95;
    poly.RatedSuperheat = 11.1;
    poly.RatedSubcooling = 8.3;
    EXPECT_EQ(CompDataLines(poly, "R22", 7.5, 5.0, 1.01234, 0.99876),
              (std::vector<std::string>{"[SAMPLE-P1]", "Description = piston", "Refrigerant = R22",
                                        "Heat Rejection Factor = 0.950", "Ref Superheat = 11.1 °C",
                                        "Ref Sub-cooling = 8.3 °C", "Superheat = 7.500 °C", "Sub-cooling = 5.000 °C",
                                        "qcf = 1.0123", "pcf = 0.9988"}));
    // A model rated at a suction gas temperature shows that temperature, below 0 °C too.
    TCompData table = Table("SAMPLE-T1");
    for (double gas : {20.0, -5.0}) {
        table.RatedSuctionGas = gas;
        const auto lines = CompDataLines(table, "R404A", 10, 0, 1, 1);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], "[SAMPLE-T1]");
        EXPECT_EQ(lines[3], "Heat Rejection Factor = 0.800");
        EXPECT_EQ(lines[4], FormatValue("Ref Suction Gas = %0.1f °C", gas));
    }
    table.RatedSuctionGas = -300; // not used
    EXPECT_EQ(CompDataLines(table, "R404A", 10, 0, 1, 1)[4], "Ref Superheat = 7.5 °C");
}

TEST(CompSelection, ListsTheFilesOfTheRefrigerantAndSelectsSubfolderFiles)
{
    Selection s;
    EXPECT_TRUE(s.sel.FillFiles());
    EXPECT_EQ(s.sel.ListedRefrigerant(), "R22");
    // Only R22's files, subfolders included; the two "Scroll.cmp" show their folders.
    EXPECT_EQ(s.Captions(), (std::vector<std::string>{"Scroll.cmp", "Piston.cmp", "R22/more/Scroll.cmp"}));
    // The first file and its first model were chosen and loaded.
    EXPECT_EQ(s.sel.FileIndex(), 0);
    EXPECT_EQ(s.sel.ModelIndex(), 0);
    EXPECT_EQ(s.comp.ModelName(), "R22-T1");

    // A file in a subfolder is chosen by its full path, its models listed and loaded.
    EXPECT_TRUE(s.sel.ChooseFile(2));
    EXPECT_EQ(s.comp.FilePath(), s.Path("R22/more/Scroll.cmp"));
    EXPECT_EQ(s.sel.Models(), (std::vector<std::string>{"R22-T2", "R22-T3"}));
    EXPECT_TRUE(s.sel.ChooseModel(1));
    EXPECT_EQ(s.comp.ModelName(), "R22-T3");
    EXPECT_TRUE(s.sel.Shown());
    EXPECT_EQ(s.sel.DataLines().front(), "[R22-T3]");
    EXPECT_TRUE(s.messages.messages.empty());

    // Another refrigerant: only its file; the selection index is kept within the new list.
    s.sel.SelectRefrigerant("R134a");
    EXPECT_EQ(s.Captions(), (std::vector<std::string>{"Piston.cmp"}));
    EXPECT_EQ(s.sel.FileIndex(), 0);
    EXPECT_EQ(s.comp.ModelName(), "R134a-P1");
}

TEST(CompSelection, ARefrigerantWithoutFilesEmptiesBothLists)
{
    Selection s;
    s.sel.FillFiles();
    const std::string model = s.comp.ModelName();
    EXPECT_FALSE(s.sel.SelectRefrigerant("R32"));
    EXPECT_EQ(s.sel.ListedRefrigerant(), "R32");
    EXPECT_TRUE(s.sel.Files().empty());
    EXPECT_TRUE(s.sel.Models().empty());
    EXPECT_EQ(s.sel.FileIndex(), -1);
    EXPECT_FALSE(s.sel.Shown());
    EXPECT_TRUE(s.sel.DataLines().empty());
    EXPECT_EQ(s.comp.ModelName(), model); // nothing was loaded
    // Stepping on wraps around the library's list and fills the lists again.
    s.sel.PrevRefrigerant(); // R32 → R290
    EXPECT_EQ(s.sel.ListedRefrigerant(), "R290");
}

TEST(CompSelection, TheRatingFollowsThePointAndTheDutyFactor)
{
    Selection s;
    s.sel.SetRatingPointQuietly(-10, 40);
    s.sel.FillFiles(); // R22-T1, a table
    ASSERT_TRUE(s.sel.Shown());
    const double cooling = s.comp.Capacity(-10, 40);
    EXPECT_DOUBLE_EQ(s.sel.Cooling(), cooling);
    EXPECT_DOUBLE_EQ(s.sel.HeatRejection(), s.comp.HeatRejection(-10, 40));
    EXPECT_EQ(s.sel.Status(), TCompSelection::kSelectText);
    // The factors shown are this model's at this point.
    EXPECT_EQ(s.sel.DataLines()[8], FormatValue("qcf = %0.4f", s.comp.CapacityFactor()));

    EXPECT_TRUE(s.sel.SetDutyFactor(2.0));
    EXPECT_NEAR(s.sel.Cooling(), 2 * cooling, 1e-12);
    // A point outside the table's rated region says so.
    EXPECT_TRUE(s.sel.SetRatingTc(60));
    EXPECT_TRUE(s.sel.SetRatingTe(-28));
    EXPECT_EQ(s.sel.Status(), "Invalid data... [Suction -30 to 10°C Discharge 30 to 60°C]");
}

TEST(CompSelection, RefreshFollowsTheCompressorWithoutChangingIt)
{
    Selection s;
    s.sel.FillFiles();
    EXPECT_TRUE(s.sel.InStep());
    EXPECT_FALSE(s.sel.Refresh());

    // A range file names a model of another file (and another refrigerant).
    ASSERT_TRUE(s.comp.LoadByName("R134a-P1"));
    EXPECT_FALSE(s.sel.InStep());
    EXPECT_FALSE(s.sel.Refresh());
    EXPECT_TRUE(s.sel.InStep());
    EXPECT_EQ(s.sel.ListedRefrigerant(), "R134a");
    EXPECT_EQ(s.sel.Models()[static_cast<size_t>(s.sel.ModelIndex())], "R134a-P1");

    ASSERT_TRUE(s.comp.LoadByName("R22-P3"));
    s.sel.Refresh();
    EXPECT_EQ(s.sel.Files()[static_cast<size_t>(s.sel.FileIndex())].Path, s.Path("R22/Piston.cmp"));
    EXPECT_EQ(s.sel.ModelIndex(), 2);
    EXPECT_EQ(s.comp.ModelName(), "R22-P3");
    EXPECT_TRUE(s.sel.AutoSelect());
}

TEST(CompSelection, AModelThatCannotBeReadKeepsTheCompressorsModel)
{
    Selection s;
    s.sel.FillFiles();
    s.sel.ChooseFile(1); // Piston.cmp with three models
    ASSERT_EQ(s.comp.ModelName(), "R22-P1");
    // The file loses its last two models behind the window's back.
    s.Write("R22/Piston.cmp", Header(kR22), {Poly("R22-P1")});
    EXPECT_FALSE(s.sel.ChooseModel(2));
    EXPECT_EQ(s.messages.messages, std::vector<std::string>{TCompSelection::kNotFoundText});
    EXPECT_EQ(s.comp.ModelName(), "R22-P1");
    EXPECT_FALSE(s.sel.Shown());
    EXPECT_TRUE(s.sel.DataLines().empty());
}

TEST(CompSelection, AFileWrittenIntoTheUserFolderIsFoundAndItsModelChosen)
{
    Selection s;
    s.sel.FillFiles();
    // An import writes a file after the compressor searched its folders; one
    // of its models has the name of a model of the data folder.
    const std::string user = s.dir.file("user") + "/";
    const std::string file = user + "Imported R134a.cmp";
    std::filesystem::create_directories(user);
    WriteFileText(file, EncodeCompFile(Header(kR134a), {Poly("R134a-X"), Table("R22-T1")}));
    EXPECT_TRUE(s.sel.ChooseNewModel(user, "R134a", file, "R22-T1"));
    EXPECT_EQ(s.sel.ListedRefrigerant(), "R134a");
    EXPECT_EQ(s.Captions(), (std::vector<std::string>{"Piston.cmp", "Imported R134a.cmp"}));
    EXPECT_TRUE(std::filesystem::equivalent(s.comp.FilePath(), file));
    EXPECT_EQ(s.comp.ModelName(), "R22-T1"); // the one of the new file, chosen by its path
    EXPECT_EQ(s.sel.ModelIndex(), 1);
    EXPECT_TRUE(s.sel.Shown());
    EXPECT_TRUE(s.sel.AutoSelect());
    ASSERT_EQ(s.comp.DataPaths().size(), 2u);
    EXPECT_EQ(s.comp.DataPaths().front(), s.data);

    // The folder is searched once however it is written; a model the file
    // does not hold is not chosen and the compressor keeps its model.
    EXPECT_FALSE(s.sel.ChooseNewModel(s.dir.file("user"), "R134a", file, "missing"));
    EXPECT_EQ(s.comp.DataPaths().size(), 2u);
    EXPECT_EQ(s.comp.ModelName(), "R22-T1");
    EXPECT_TRUE(s.messages.messages.empty());
}

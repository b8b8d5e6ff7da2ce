/*
 * Tests the compressor model: finding compressor files under one or more data folders, loading a
 * model by name or by index, reporting unreadable files while keeping the current model, filtering
 * files, and computing capacity, power, heat rejection and correction factors with a cache. Each
 * test builds a Fixture, which writes a two-section refrigerant library and a temporary data
 * folder. Compressor files are encoded with EncodeCompFile and written first. Scan then creates
 * the compressor and sets its data path, and most tests inspect that compressor together with the
 * messages it records.
 */
#include "equipment/Comp.h"

#include "base/Messages.h"
#include "equipment/CompFile.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// These match the InternalNumber values written into the library at 370; a header's RefrigNumber
// uses them to tie a compressor file to one refrigerant.
constexpr int kR22 = 0;
constexpr int kOther = 5; // a second refrigerant of the test library

// The header's envelope, evaporating -40 to 10 and condensing 25 to 60, is what the status text at
// 630 quotes and what FilterFiles checks at 549-551; text selects the file format, so passing
// kCompFileText100 at 521 writes the older layout.
TCompHeader Header(int refrigerant, std::string title = "Sample", std::string_view text = kCompFileText102)
{
    TCompHeader h;
    h.Text = std::string(text);
    h.Title = std::move(title);
    h.Text3 = "Sample data";
    h.RefrigNumber = refrigerant;
    h.TeMin = -40;
    h.TeMax = 10;
    h.TcMin = 25;
    h.TcMax = 60;
    return h;
}

// The scale multiplies every nonzero coefficient, so two records of one name can be told apart by
// CapCoef[0]: 10 at scale 1, 20 at scale 2 (418, 428).
TCompData Poly(std::string name, double scale = 1.0)
{
    TCompData d;
    d.ModelName = std::move(name);
    d.HasPolynomial = true;
    d.CapCoef = {10 * scale, 0.3 * scale, 0.004 * scale, -0.1 * scale, 0, -0.001 * scale, 0, 0, 0};
    d.PowCoef = {1.0 * scale, 0.01 * scale, 0, 0.05 * scale, 0.0002 * scale, 0, 0, 0, 0};
    return d;
}

// A 4x4 table, rows by Tc and columns by Te; the cell at Tc 40, Te -10 holds capacity 7600 and
// power 2.4, the values tested at 601 and 617.
TCompData Table(std::string name)
{
    TCompData d;
    d.ModelName = std::move(name);
    d.HasTable = true;
    d.hrf = 0.8;
    d.TeAxis = {-30, -20, -10, 0};
    d.TcAxis = {30, 40, 50, 60};
    // Row Tc 50 flags Te -30, and row Tc 60 flags Te -30 and -20, which is why the point (-28, 55)
    // is rejected at 629.
    d.Flags = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}; // no high Tc at low Te
    d.CapTable = {
        {4000, 6000, 8500, 11500}, {3500, 5300, 7600, 10400}, {3000, 4600, 6700, 9300}, {2500, 3900, 5800, 8200}};
    d.PowTable = {{1.6, 1.8, 2.0, 2.2}, {2.0, 2.2, 2.4, 2.6}, {2.4, 2.6, 2.8, 3.0}, {2.8, 3.0, 3.2, 3.4}};
    return d;
}

/// A data folder with compressor files, a refrigerant library with two
/// refrigerants and a compressor on them.
struct Fixture {
    TempDir dir;
    std::string rdf = dir.file("RefLib8.rdf");
    // Held by pointer because the library can only be built after the constructor has written its
    // file, and each Scan replaces the compressor.
    std::unique_ptr<TRefrigLib> lib;
    RecordingMessages messages;
    std::unique_ptr<TComp> comp;

    Fixture()
    {
        WriteFileText(rdf, "[R22]\nInternalNumber=0\n[R134a]\nInternalNumber=5\nRNumber=R134a\n");
        lib = std::make_unique<TRefrigLib>(rdf);
        // Write calls WriteFileText directly, so the subfolders the tests use are made here first.
        std::filesystem::create_directories(dir.path() / "data" / "b" / "deep");
        std::filesystem::create_directories(dir.path() / "data" / "a");
    }
    std::string Path(const std::string& name) const { return dir.file("data/" + name); }
    void Write(const std::string& name, const TCompHeader& h, const std::vector<TCompData>& records) const
    {
        WriteFileText(Path(name), EncodeCompFile(h, records));
    }
    // Tests call this after writing their files; a second call discards the previous compressor.
    TComp& Scan()
    {
        comp = std::make_unique<TComp>(*lib, messages);
        comp->SetDataPath(dir.file("data"));
        return *comp;
    }
};

} // namespace

TEST(Comp, DataPathIsScannedRecursivelyFilesFirst)
{
    Fixture f;
    f.Write("z.cmp", Header(kR22), {Poly("Z")});
    f.Write("a/x.cmp", Header(kR22), {Poly("X")});
    f.Write("b/deep/y.CMP", Header(kR22), {Poly("Y")});
    WriteFileText(f.Path("notes.txt"), "not a compressor file");
    TComp& c = f.Scan();
    // Files directly in the folder come before those of subfolders, subfolders follow in name
    // order (a before b), the .CMP extension is accepted, and notes.txt is left out.
    const std::vector<std::string> expected = {f.Path("z.cmp"), f.Path("a/x.cmp"), f.Path("b/deep/y.CMP")};
    EXPECT_EQ(c.Files(), expected);
    // The path is given in other letter case than a/x.cmp and still finds index 1.
    c.SetFile(f.Path("A/X.CMP"));
    EXPECT_EQ(c.FileIndex(), 1);
    // An unknown path clears the current file instead of keeping the previous one.
    c.SetFile(f.Path("missing.cmp"));
    EXPECT_EQ(c.FileIndex(), -1);
    EXPECT_EQ(c.FilePath(), "");
}

TEST(Comp, FindModelPrefersTheCurrentRefrigerantThenSwitches)
{
    Fixture f;
    f.Write("a/1.cmp", Header(kOther), {Poly("SHARED", 2.0), Poly("ONLY-OTHER")});
    f.Write("b/2.cmp", Header(kR22), {Poly("R22-ONE"), Poly("SHARED")});
    TComp& c = f.Scan();
    // The library starts on R22, so the second search round looks at R22 files.
    ASSERT_EQ(f.lib->RefNumber(), kR22);

    // Round 2: the R22 file, though the other refrigerant's file comes first.
    EXPECT_TRUE(c.LoadByName("SHARED"));
    EXPECT_EQ(c.FilePath(), f.Path("b/2.cmp"));
    // 10 is the unscaled coefficient, so the R22 record in b/2.cmp was loaded, not the scale 2
    // record of a/1.cmp that is listed first.
    EXPECT_EQ(c.Data().CapCoef[0], 10.0);

    // Round 3: found only in a file of another refrigerant, which becomes current.
    EXPECT_TRUE(c.LoadByName("ONLY-OTHER"));
    EXPECT_EQ(c.FilePath(), f.Path("a/1.cmp"));
    // Loading from a file of another refrigerant switches the library to that refrigerant.
    EXPECT_EQ(f.lib->RefNumber(), kOther);
    EXPECT_EQ(c.RefrigerantName(), "R134a");

    // Round 1: the current file first.
    EXPECT_TRUE(c.LoadByName("SHARED"));
    // a/1.cmp is now current, so its scale 2 record of SHARED wins.
    EXPECT_EQ(c.Data().CapCoef[0], 20.0);
    EXPECT_TRUE(f.messages.messages.empty());

    // Names compare with case; nothing found keeps the model and says so.
    EXPECT_FALSE(c.LoadByName("shared"));
    EXPECT_EQ(c.ModelName(), "SHARED");
    EXPECT_EQ(c.FilePath(), f.Path("a/1.cmp"));
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0], "Compressor (shared) not found");
    // A blank name fails without recording a message; the count stays at 1.
    EXPECT_FALSE(c.LoadByName("  "));
    EXPECT_EQ(f.messages.messages.size(), 1u);
}

TEST(Comp, BrokenFilesAreReportedOnceAndTheModelStays)
{
    Fixture f;
    f.Write("a/good.cmp", Header(kR22), {Poly("GOOD"), Table("TABLE")});
    const std::string good = EncodeCompFile(Header(kR22), {Poly("LATER")});
    // Cutting the last 20 bytes leaves the file's last record incomplete.
    WriteFileText(f.Path("a/truncated.cmp"), good.substr(0, good.size() - 20));
    TCompData longRow = Table("LONGROW");
    // An extra value in one capacity row makes that row longer than the Te axis.
    longRow.CapTable[2].push_back(1);
    f.Write("b/longrow.cmp", Header(kR22), {longRow});
    f.Write("b/z-later.cmp", Header(kR22), {Poly("LATER")});
    TComp& c = f.Scan();
    ASSERT_TRUE(c.LoadByName("TABLE"));
    const double before = c.Capacity(-10, 40);

    // The files are read in the order a/good, a/truncated, b/longrow, b/z-later, so both broken
    // files are reported once before LATER is found in the last one.
    EXPECT_TRUE(c.LoadByName("LATER"));
    EXPECT_EQ(f.messages.messages,
              (std::vector<std::string>{"Error reading compressor file " + f.Path("a/truncated.cmp"),
                                        "Error reading compressor file " + f.Path("b/longrow.cmp")}));

    ASSERT_TRUE(c.LoadByName("TABLE"));
    f.messages.messages.clear();
    // Loading from a broken file fails, records one message each, and leaves model, file and
    // capacity as they were.
    EXPECT_FALSE(c.LoadByIndex(f.Path("b/longrow.cmp"), 0));
    EXPECT_FALSE(c.LoadByIndex(f.Path("a/truncated.cmp"), 0));
    EXPECT_EQ(f.messages.messages.size(), 2u);
    EXPECT_EQ(c.ModelName(), "TABLE");
    EXPECT_EQ(c.FilePath(), f.Path("a/good.cmp"));
    EXPECT_DOUBLE_EQ(c.Capacity(-10, 40), before);

    // Listing names of a broken file also reports it once, without touching the loaded model.
    c.SetFile(f.Path("a/truncated.cmp"));
    f.messages.messages.clear();
    EXPECT_TRUE(c.ModelNames().empty()); // the only record is cut off
    EXPECT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(c.ModelName(), "TABLE");
}

TEST(Comp, EveryKindOfBrokenFileKeepsTheModelUsable)
{
    Fixture f;
    f.Write("a/good.cmp", Header(kR22), {Table("TABLE")});
    const std::string good = EncodeCompFile(Header(kR22), {Poly("P")});
    std::string wrongTag = good;
    wrongTag[809] = '\x09'; // a boolean where the model name is expected
    auto tableWith = [&](auto change) {
        TCompData t = Table("T");
        change(t);
        return EncodeCompFile(Header(kR22), {t});
    };
    // Each entry pairs a trace label with the bytes to write; the table cases start from a valid
    // Table and make one dimension disagree with its axes, and even a one-point Tc axis with
    // matching rows is rejected.
    const std::pair<const char*, std::string> broken[] = {
        {"truncated header", good.substr(0, 500)},
        {"tag where another is expected", wrongTag},
        {"list that never ends", good.substr(0, good.size() - 1)},
        {"row longer than its axis", tableWith([](TCompData& t) { t.PowTable[3].push_back(1); })},
        {"row shorter than its axis", tableWith([](TCompData& t) { t.Flags[0].pop_back(); })},
        {"axis of one point", tableWith([](TCompData& t) {
             t.TcAxis = {30};
             t.Flags.resize(1);
             t.CapTable.resize(1);
             t.PowTable.resize(1);
         })},
    };
    TComp& c = f.Scan();
    ASSERT_TRUE(c.LoadByName("TABLE"));
    // Reference results at a point inside the table, to show that no failed load changes them.
    const double q = c.Capacity(-10, 40), p = c.Power(-10, 40);
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        const std::string path = f.Path("b/broken.cmp");
        WriteFileText(path, bytes);
        f.messages.messages.clear();
        // The file holds one record, so index 1 lies past it.
        EXPECT_FALSE(c.LoadByIndex(path, 1)); // reads the whole list
        EXPECT_EQ(f.messages.messages, std::vector<std::string>{"Error reading compressor file " + path});
        EXPECT_EQ(c.ModelName(), "TABLE");
        c.SetDutyFactor(1.0);
        EXPECT_DOUBLE_EQ(c.Capacity(-10, 40), q);
        EXPECT_DOUBLE_EQ(c.Power(-10, 40), p);
    }
}

TEST(Comp, LoadByIndexAndModelNames)
{
    Fixture f;
    // The older format: three records on the second refrigerant.
    f.Write("a/v100.cmp", Header(kOther, "Old", kCompFileText100), {Poly("P0"), Poly("P1"), Table("T2")});
    TComp& c = f.Scan();
    EXPECT_TRUE(c.LoadByIndex(f.Path("a/v100.cmp"), 2));
    EXPECT_EQ(c.ModelName(), "T2");
    EXPECT_EQ(f.lib->RefNumber(), kOther);
    EXPECT_EQ(c.FileIndex(), 0);
    // Read in this format, the record has Flag1 set and the header's Text3 comes back as the title
    // Old, not as Sample data.
    EXPECT_TRUE(c.Data().Flag1);
    EXPECT_EQ(c.Header().Text3, "Old");
    // Indexes 3 and -1 are outside the three records; both fail, record no message and keep T2.
    EXPECT_FALSE(c.LoadByIndex(f.Path("a/v100.cmp"), 3));
    EXPECT_FALSE(c.LoadByIndex(f.Path("a/v100.cmp"), -1));
    EXPECT_EQ(c.ModelName(), "T2");
    // Listing names does not load a record, so T2 stays loaded.
    EXPECT_EQ(c.ModelNames(), (std::vector<std::string>{"P0", "P1", "T2"}));
    EXPECT_EQ(c.ModelName(), "T2");
    EXPECT_TRUE(f.messages.messages.empty());
}

TEST(Comp, FilterFilesByRefrigerantTitleAndEnvelope)
{
    Fixture f;
    f.Write("a/r22.cmp", Header(kR22, "Scroll"), {Poly("A")});
    f.Write("a/r22b.cmp", Header(kR22, "Piston"), {Poly("B")});
    f.Write("b/other.cmp", Header(kOther, "Scroll"), {Poly("C")});
    WriteFileText(f.Path("b/short.cmp"), "too short");
    TComp& c = f.Scan();
    EXPECT_EQ(c.FilterFiles("R22", "", -99, -99),
              (std::vector<std::string>{f.Path("a/r22.cmp"), f.Path("a/r22b.cmp")}));
    // The too-short file is reported once while filtering.
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0], "Error reading compressor file " + f.Path("b/short.cmp"));
    // Refrigerant and title match regardless of letter case, and 10 and 25 lie exactly on TeMax
    // and TcMin, so the envelope bounds count as inside.
    EXPECT_EQ(c.FilterFiles("r134a", "SCROLL", 10, 25), (std::vector<std::string>{f.Path("b/other.cmp")}));
    // 10.01 is above TeMax 10, and 24.9 below TcMin 25.
    EXPECT_TRUE(c.FilterFiles("R22", "", 10.01, -99).empty());
    EXPECT_TRUE(c.FilterFiles("R22", "", -99, 24.9).empty());
    EXPECT_TRUE(c.FilterFiles("R404A", "", -99, -99).empty());
}

TEST(Comp, CorrectionFactorsAreOneAtTheRatingConditions)
{
    Fixture f;
    TCompData p = Poly("P");
    p.RatedSuperheat = 7.5;
    p.RatedSubcooling = 5.0;
    f.Write("a/p.cmp", Header(kR22), {p});
    TCompData g = p;
    g.ModelName = "GAS";
    g.RatedSuctionGas = 20; // carried by files of a newer version
    f.Write("a/newer.cmp", Header(kR22, "Sample", "Dorvaquinex compressor file v 1.10"), {g});
    TComp& c = f.Scan();

    ASSERT_TRUE(c.LoadByName("P"));
    // -300 marks a record without a rated suction gas temperature, so the rated superheat of 7.5
    // is used.
    EXPECT_EQ(c.Data().RatedSuctionGas, -300);
    EXPECT_EQ(c.RatedSuperheatAt(-10), 7.5);
    EXPECT_DOUBLE_EQ(c.Capacity(-10, 45), Polynomial9(p.CapCoef, -10, 45));
    EXPECT_DOUBLE_EQ(c.CapacityFactor(), 1.0);
    EXPECT_DOUBLE_EQ(c.Power(-10, 45), Polynomial9(p.PowCoef, -10, 45));
    EXPECT_DOUBLE_EQ(c.PowerFactor(), 1.0);
    // Poly sets no hrf, so the record's default factor of 0.9 applies.
    EXPECT_DOUBLE_EQ(c.HeatRejection(-10, 45), c.Power(-10, 45) * 0.9 + c.Capacity(-10, 45));

    // A unit with more subcooling gets more refrigerating effect per kg.
    c.SetUnitSubcooling(10);
    EXPECT_GT(c.Capacity(-10, 45), Polynomial9(p.CapCoef, -10, 45));
    EXPECT_GT(c.CapacityFactor(), 1.0);
    EXPECT_DOUBLE_EQ(c.PowerFactor(), 1.0);
    c.SetUnitSubcooling(5);

    ASSERT_TRUE(c.LoadByName("GAS"));
    EXPECT_EQ(c.Data().RatedSuctionGas, 20);
    // Rated at a suction gas temperature of 20 and evaporating at -10, the rated superheat is 20 -
    // (-10) = 30 K.
    EXPECT_EQ(c.RatedSuperheatAt(-10), 30);
    // The factors are computed by Capacity, so it is called before they are read.
    c.Capacity(-10, 45);
    EXPECT_NE(c.CapacityFactor(), 1.0); // rated at 30 K superheat, used at 7.5 K
    EXPECT_NE(c.PowerFactor(), 1.0);
}

TEST(Comp, CapacityIsCachedUntilSomethingChanges)
{
    Fixture f;
    f.Write("a/t.cmp", Header(kR22), {Table("T")});
    TComp& c = f.Scan();
    ASSERT_TRUE(c.LoadByName("T"));
    // A newly loaded model is dirty until its first Capacity call.
    EXPECT_TRUE(c.Dirty());
    const double q = c.Capacity(-10, 40);
    EXPECT_FALSE(c.Dirty());
    // 7.6 is the table's 7600 at Tc 40, Te -10, in kW.
    EXPECT_DOUBLE_EQ(q, c.CapacityFactor() * 7.6);

    // Locate another point; a cached answer does not locate again.
    EXPECT_TRUE(c.InEnvelope(0, 30));
    EXPECT_EQ(c.Capacity(-10, 40), q);
    EXPECT_TRUE(c.Interpolator().Holds(0, 30));

    // A new duty factor marks the cache dirty, so the next Capacity recomputes and relocates to
    // (-10, 40).
    c.SetDutyFactor(1.5);
    EXPECT_TRUE(c.Dirty());
    EXPECT_DOUBLE_EQ(c.Capacity(-10, 40), 1.5 * q); // recomputed once...
    EXPECT_TRUE(c.Interpolator().Holds(-10, 40));
    EXPECT_TRUE(c.InEnvelope(0, 30));
    EXPECT_DOUBLE_EQ(c.Capacity(-10, 40), 1.5 * q); // ...then cached
    EXPECT_TRUE(c.Interpolator().Holds(0, 30));

    // Power uses the power table in kW; heat rejection adds hrf of it.
    EXPECT_DOUBLE_EQ(c.Power(-10, 40), c.PowerFactor() * 1.5 * 2.4);
    // 0.8 is the hrf that Table sets.
    EXPECT_DOUBLE_EQ(c.HeatRejection(-10, 40), c.Power(-10, 40) * 0.8 + c.Capacity(-10, 40));
}

TEST(Comp, EnvelopeOfTablesAndPolynomials)
{
    Fixture f;
    f.Write("a/t.cmp", Header(kR22), {Table("T"), Poly("P")});
    TComp& c = f.Scan();
    ASSERT_TRUE(c.LoadByName("T"));
    EXPECT_TRUE(c.InEnvelope(-10, 45));
    EXPECT_EQ(c.StatusText(), "");
    // The point lies inside the header's bounds but in a flagged cell, so the status quotes the
    // header's envelope.
    EXPECT_FALSE(c.InEnvelope(-28, 55)); // high condensing at low evaporating
    EXPECT_EQ(c.StatusText(), "Invalid data... [Suction -40 to 10°C Discharge 25 to 60°C]");
    // Te -60 is below the header's TeMin of -40.
    EXPECT_FALSE(c.InEnvelope(-60, 45));
    EXPECT_EQ(c.Interpolator().Code, TInterpolator::OutOfRange);
    EXPECT_EQ(c.StatusText().substr(0, 15), "Out of range...");
    // -36 is inside the header's bounds but below the table's lowest Te of -30, which gives a
    // warning instead of out of range.
    c.Capacity(-36, 45);
    EXPECT_EQ(c.Interpolator().Code, TInterpolator::RangeWarning);

    ASSERT_TRUE(c.LoadByName("P"));
    // A polynomial model rejects no point, even one whose condensing temperature is below its
    // evaporating one.
    EXPECT_TRUE(c.InEnvelope(-60, 90));
    EXPECT_TRUE(c.InEnvelope(100, -50));
    EXPECT_EQ(c.StatusText(), "");

    // With no model loaded, every result is 0 and every point counts as inside the envelope.
    TComp empty(*f.lib, f.messages);
    EXPECT_EQ(empty.ModelName(), "");
    EXPECT_EQ(empty.Capacity(-10, 45), 0.0);
    EXPECT_EQ(empty.Power(-10, 45), 0.0);
    EXPECT_TRUE(empty.InEnvelope(-10, 45));
}

TEST(Comp, RememberedFactorsFollowTheRefrigerantTheUnitAndTheLibraryStatus)
{
    // The factors of the last points are remembered; what they depend on
    // besides the point must make them computed again, and an answer from
    // memory records the library's problem as the computation did.
    const std::string data = test::SourceDataDir().string();
    RecordingMessages messages;
    auto make = [&](TRefrigLib& lib) {
        auto comp = std::make_unique<TComp>(lib, messages);
        comp->SetDataPath(data);
        EXPECT_TRUE(comp->LoadByName("SAMPLE-R22-P08"));
        return comp;
    };
    // Uses the shipped library and data folder, where SAMPLE-R22-P08 is found.
    TRefrigLib lib(data + "/RefLib8.rdf");
    const auto comp = make(lib);
    const double r22 = comp->Power(-10, 45);
    EXPECT_EQ(comp->Power(-10, 45), r22);

    // Each comparison is against a compressor built fresh on the same settings, so a remembered
    // factor that was not recomputed would differ.
    lib.SetRefrigerant("R404A"); // the model stays, its refrigerant does not
    TRefrigLib otherLib(data + "/RefLib8.rdf");
    const auto other = make(otherLib);
    otherLib.SetRefrigerant("R404A");
    EXPECT_EQ(comp->Power(-10, 45), other->Power(-10, 45));
    EXPECT_NE(comp->Power(-10, 45), r22);

    comp->SetUnitSuperheat(12);
    TRefrigLib freshLib(data + "/RefLib8.rdf");
    const auto fresh = make(freshLib);
    freshLib.SetRefrigerant("R404A");
    fresh->SetUnitSuperheat(12);
    EXPECT_EQ(comp->Power(-10, 45), fresh->Power(-10, 45));
    EXPECT_EQ(comp->Capacity(-10, 45), fresh->Capacity(-10, 45));

    // Condensing below evaporating: the compression work records a problem.
    comp->Power(10, 5);
    EXPECT_EQ(lib.Status(), TRefrigLib::kNegativeLift);
    lib.SuperheatEnthalpy(10, 5);
    EXPECT_EQ(lib.Status(), TRefrigLib::kBelowSaturation);
    // The answer from memory sets the library's status back to kNegativeLift, as computing it did.
    comp->Power(10, 5); // from memory
    EXPECT_EQ(lib.Status(), TRefrigLib::kNegativeLift);
}

TEST(Comp, FurtherFoldersAreSearchedAfterTheDataFolder)
{
    Fixture f;
    f.Write("z.cmp", Header(kR22), {Poly("Z")});
    f.Write("a/x.cmp", Header(kR22), {Poly("X")});
    const std::string user = f.dir.file("user/Compressors");
    std::filesystem::create_directories(user + "/imported");
    WriteFileText(user + "/imported/u.cmp", EncodeCompFile(Header(kR22), {Poly("U")}));
    TComp& c = f.Scan();
    ASSERT_TRUE(c.LoadByName("X"));
    ASSERT_EQ(c.FilePath(), f.Path("a/x.cmp"));

    // A folder inside one searched before, or searched twice, adds nothing;
    // the current file stays current.
    c.SetDataPaths({f.dir.file("data"), f.Path("a"), user, user + "/"});
    EXPECT_EQ(c.DataPath(), f.dir.file("data"));
    EXPECT_EQ(c.DataPaths(), (std::vector<std::string>{f.dir.file("data"), user}));
    EXPECT_EQ(c.Files(), (std::vector<std::string>{f.Path("z.cmp"), f.Path("a/x.cmp"), user + "/imported/u.cmp"}));
    EXPECT_EQ(c.FilePath(), f.Path("a/x.cmp"));
    EXPECT_TRUE(c.LoadByName("U"));
    // A folder that does not exist (yet) finds nothing and is no error.
    c.SetDataPaths({f.dir.file("data"), f.dir.file("none")});
    EXPECT_EQ(c.Files().size(), 2u);
    EXPECT_EQ(c.FilePath(), "");
    EXPECT_TRUE(f.messages.messages.empty());
}

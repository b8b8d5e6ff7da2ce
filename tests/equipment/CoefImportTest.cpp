// Turning the makers' ten-coefficient polynomials into rating-table
// compressor files.

#include "equipment/CoefImport.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CompDescription.h"
#include "equipment/CompFile.h"
#include "equipment/Interpolator.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

using namespace pelkaron;
namespace fs = std::filesystem;

namespace {

using Coefs = std::array<double, 10>;

/// One row of a coefficient file.
struct Model {
    std::string name = "M";
    std::string refrigerant = "R404A";
    std::string units = "SI";
    std::string superheat = "10";
    std::string suctionGas;
    std::string subcooling = "5";
    Coefs cap{5000, 100, -20, 2, 0, 0, 0.008, 0, 0, 0.0008};
    Coefs pow{1500, 0, 30, 0, 0.4, 0, 0, 0, 0, 0};
    std::string envelope = "-40 20; -40 50; 10 50; 10 20";
    // Keyed by coefficient index; an entry replaces that coefficient's text, which lets a test
    // write an empty or malformed field.
    std::map<std::size_t, std::string> capText; ///< capacity coefficients written as these texts
};

std::string CsvText(const std::vector<Model>& models)
{
    // Columns: model 1 to description 8, C1 to C10 9 to 18, P1 to P10 19 to 28, envelope 29; the
    // messages below use these numbers, e.g. C7 is column 15.
    std::string text = "model,refrigerant,units,superheat,suction_gas,subcooling,hrf,description";
    for (const char* group : {"C", "P"})
        for (int k = 1; k <= 10; ++k)
            text += "," + std::string(group) + std::to_string(k);
    text += ",envelope\n";
    for (const Model& m : models) {
        // Every row gets hrf 0.85 and the description "Model " plus its name.
        text += m.name + "," + m.refrigerant + "," + m.units + "," + m.superheat + "," + m.suctionGas + "," +
            m.subcooling + ",0.85,Model " + m.name;
        for (std::size_t k = 0; k < 10; ++k)
            text += "," + (m.capText.count(k) ? m.capText.at(k) : ExactFloatText(m.cap[k]));
        for (double c : m.pow)
            text += "," + ExactFloatText(c);
        // The envelope is quoted here, so commas inside it do not split the row.
        text += ",\"" + m.envelope + "\"\n";
    }
    return text;
}

/// Coefficients e with P_e(x, y) = scale · P_c(a·x + b, a·y + b): the same
/// polynomial in another temperature unit.
Coefs Substitute(const Coefs& c, long double a, long double b, long double scale)
{
    // Powers of S and of D for each coefficient, in the term order of Polynomial10.
    const int sPower[10] = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0};
    const int dPower[10] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
    auto index = [&](int i, int j) {
        for (int k = 0; k < 10; ++k)
            if (sPower[k] == i && dPower[k] == j)
                return k;
        return -1;
    };
    // Binomial coefficients only up to n = 3, all the cubic terms need: C(3,1) = C(3,2) = 3,
    // C(2,1) = 2, else 1.
    auto binomial = [](int n, int k) { return n == 3 && (k == 1 || k == 2) ? 3 : (n == 2 && k == 1 ? 2 : 1); };
    long double e[10] = {};
    // Each term c·S^i·D^j becomes c·(a·x + b)^i·(a·y + b)^j, expanded by the binomial theorem into
    // the lower terms, e.g. S² adds to x², x and the constant; long double keeps the rounding
    // below what the byte comparison would notice.
    for (int k = 0; k < 10; ++k)
        for (int p = 0; p <= sPower[k]; ++p)
            for (int q = 0; q <= dPower[k]; ++q)
                e[index(p, q)] += scale * c[static_cast<std::size_t>(k)] * binomial(sPower[k], p) * std::pow(a, p) *
                    std::pow(b, sPower[k] - p) * binomial(dPower[k], q) * std::pow(a, q) * std::pow(b, dPower[k] - q);
    Coefs out{};
    for (int k = 0; k < 10; ++k)
        out[static_cast<std::size_t>(k)] = static_cast<double>(e[k]);
    return out;
}

/// The shipped refrigerant library and a scratch folder.
struct Fixture {
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    test::TempDir dir;

    std::string WriteCsv(const std::string& name, const std::vector<Model>& models) const
    {
        test::WriteFileText(dir.path() / name, CsvText(models));
        return dir.file(name);
    }
    TCoefImportResult Build(const std::vector<Model>& models, const TCoefImportOptions& options = {}) const
    {
        return BuildCoefImport(ReadCoefCsv(CsvText(models), "rates.csv", lib), "rates.csv", dir.file("out"), lib,
                               options);
    }
};

TCoefImportOptions FixedStep(double step)
{
    TCoefImportOptions o;
    o.Step = step;
    o.Tolerance = 0;
    return o;
}

} // namespace

TEST(CoefImport, AxesCoverTheRangeInEqualStepsOfAtMostTheStep)
{
    // -40 to 10 is 50 K, 20 steps of 2.5, so 21 nodes.
    EXPECT_EQ(CoefAxis(-40, 10, 2.5).size(), 21u);
    EXPECT_EQ(CoefAxis(-40, 10, 2.5)[1], -37.5);
    // 33.5 / 2.5 = 13.4 steps, rounded up to 14 equal ones.
    const std::vector<double> odd = CoefAxis(-23.0, 10.5, 2.5); // 33.5 K: 14 steps of 2.39 K
    ASSERT_EQ(odd.size(), 15u);
    EXPECT_EQ(odd.front(), -23.0);
    EXPECT_EQ(odd.back(), 10.5);
    for (std::size_t k = 1; k < odd.size(); ++k)
        EXPECT_NEAR(odd[k] - odd[k - 1], 33.5 / 14, 1e-12);
    // A range shorter than the step still gets one step and both ends.
    EXPECT_EQ(CoefAxis(0, 1, 2.5), (std::vector<double>{0, 1}));
}

TEST(CoefImport, AKnownPolynomialIsReproducedAtTheNodesAndBetweenThem)
{
    Fixture f;
    Model m;
    m.cap = {5000, 100, -20, 2, 0, 0, 0, 0, 0, 0}; // least, 2750 W, at -25/50 °C
    const TCoefImportResult r = f.Build({m}, FixedStep(2.5));
    ASSERT_TRUE(r.Ok) << r.Messages[0];
    const TCompData& t = r.Planned.at(0).Records.at(0);
    // Te runs -40 to 10 (21 nodes) and Tc 20 to 50 from the envelope (30 K, 12 steps, 13 nodes).
    ASSERT_EQ(t.TeAxis.size(), 21u);
    ASSERT_EQ(t.TcAxis.size(), 13u);
    EXPECT_EQ(t.TeAxis.back(), 10);
    EXPECT_EQ(t.TcAxis.front(), 20);
    EXPECT_TRUE(t.HasTable);
    EXPECT_FALSE(t.HasPolynomial);
    for (std::size_t i = 0; i < t.TcAxis.size(); ++i)
        for (std::size_t j = 0; j < t.TeAxis.size(); ++j) {
            const double S = t.TeAxis[j], D = t.TcAxis[i];
            // The capacity in W to 0.1 W, the power in kW to 0.0001 kW.
            EXPECT_EQ(FormatValue("%0.1f", t.CapTable[i][j]), FormatValue("%0.1f", Polynomial10(m.cap, S, D)));
            // The capacity is stored rounded to 0.1 W.
            EXPECT_EQ(t.CapTable[i][j], std::round(10 * t.CapTable[i][j]) / 10);
            // The table holds kW, the polynomial W.
            EXPECT_EQ(FormatValue("%0.4f", t.PowTable[i][j]), FormatValue("%0.4f", Polynomial10(m.pow, S, D) / 1000));
            EXPECT_EQ(t.Flags[i][j], 0); // a rectangle: every node inside or on it
        }

    // Mid-cell the interpolation of 2·S² is high by 2·h²/4 (h = 2.5 K); the
    // power is bilinear and exact; both up to the table's rounding.
    TInterpolator interp;
    // Cell midpoints, e.g. -38.75 between -40 and -37.5; only the S² term is curved in the
    // capacity, so the error there is 2 · 2.5²/4 = 3.125 W plus rounding.
    for (double S : {-38.75, -1.25})
        for (double D : {21.25, 33.75}) {
            interp.Locate(t, S, D);
            EXPECT_EQ(interp.Code, TInterpolatorCode::NoError);
            EXPECT_NEAR(interp.Interpolate(t.CapTable) - Polynomial10(m.cap, S, D), 2 * 2.5 * 2.5 / 4, 0.051);
            EXPECT_NEAR(1000 * interp.Interpolate(t.PowTable), Polynomial10(m.pow, S, D), 0.051);
        }
    // The largest relative difference is next to the least capacity.
    const TCoefTableCheck& c = r.Models.at(0).Check;
    // At -23.75/50 the capacity is 2753.1 W, so 3.125 W is about 0.114 %, the largest relative
    // error since the capacity is least there.
    EXPECT_NEAR(c.CapacityDiff, 100 * 3.125 / Polynomial10(m.cap, -23.75, 50), 0.002);
    EXPECT_EQ(c.CapacityTc, 50);
    EXPECT_LT(c.PowerDiff, 100 * 0.051 / 1500);
    // 81 by 49 points are four samples per 2.5 K step on each axis: 80 and 48 intervals.
    EXPECT_EQ(c.Points, 81 * 49);
    EXPECT_EQ(c.FlaggedShare, 0);
}

TEST(CoefImport, RatingConditionsAndHeaderLimitsComeFromTheFile)
{
    Fixture f;
    // A's envelope sets TeMin -40 and TcMin 20; B's sets TeMax 10 and TcMax 60, so the header
    // spans both.
    Model a; // R404A at 10 K superheat and 5 K subcooling
    a.name = "A";
    a.envelope = "-40 20; -40 40; -10 55; 5 55; 5 20";
    Model b = a; // its envelope widens the file's limits
    b.name = "B";
    b.envelope = "-30 25; -30 60; 10 60";
    Model c; // R410A in IP, at 65 °F suction gas and 9 °F subcooling
    c.name = "C";
    c.refrigerant = "r410a";
    c.units = "IP";
    c.superheat = "";
    c.suctionGas = "65";
    c.subcooling = "9";
    // In °C this envelope is -20 to 10 suction and 20 to 50 discharge, which is what the R410A
    // header shows.
    c.envelope = "-4 68; -4 122; 50 122; 50 68";
    // Rows go in as a, c, b: R404A is met first and B still joins A's file.
    const TCoefImportResult r = f.Build({a, c, b}, FixedStep(2.5));
    ASSERT_TRUE(r.Ok) << r.Messages[0];
    ASSERT_EQ(r.Planned.size(), 2u); // one file per refrigerant, in the order met
    const TCoefImportFile& r404a = r.Planned[0];
    // The path is the output folder, the coefficient file's stem, a space, the refrigerant and
    // ".cmp"; the stem is also the title.
    EXPECT_EQ(r404a.Path, f.dir.file("out/rates R404A.cmp"));
    EXPECT_EQ(r404a.Header.Text, kCompFileText102);
    EXPECT_EQ(r404a.Header.Title, "rates");
    EXPECT_EQ(r404a.Header.RefrigNumber, f.lib.RefrigNumberOf("R404A"));
    EXPECT_EQ(r404a.Header.TeMin, -40);
    EXPECT_EQ(r404a.Header.TeMax, 10);
    EXPECT_EQ(r404a.Header.TcMin, 20);
    EXPECT_EQ(r404a.Header.TcMax, 60);
    ASSERT_EQ(r404a.Records.size(), 2u);
    const TCompData& ra = r404a.Records[0];
    EXPECT_EQ(ra.ModelName, "A");
    EXPECT_EQ(ra.Description, "Model A");
    EXPECT_EQ(ra.hrf, 0.85);
    EXPECT_EQ(ra.Freq, 50);
    EXPECT_EQ(ra.RatedSuperheat, 10);
    EXPECT_EQ(ra.RatedSuctionGas, -300);
    EXPECT_EQ(ra.RatedSubcooling, 5);
    EXPECT_EQ(r404a.Records[1].ModelName, "B");

    // A file with a model rated at a suction gas temperature is of the
    // version whose records carry it.
    const TCoefImportFile& r410a = r.Planned[1];
    EXPECT_EQ(r410a.Path, f.dir.file("out/rates R410A.cmp"));
    EXPECT_EQ(r410a.Header.Text, kCompFileTextSuctionGas);
    EXPECT_TRUE(TCompData::HasSuctionGasField(r410a.Header.Text));
    EXPECT_EQ(r410a.Header.TeMin, -20);
    EXPECT_EQ(r410a.Header.TcMax, 50);
    const TCompData& rc = r410a.Records.at(0);
    EXPECT_DOUBLE_EQ(rc.RatedSuctionGas, (65.0 - 32) * 5 / 9);
    // A 9 °F subcooling difference is 5 K.
    EXPECT_EQ(rc.RatedSubcooling, 5);
    // Models keep the file's row order, so C is second.
    EXPECT_EQ(r.Models.at(1).ModelName, "C");
    EXPECT_EQ(r.Models.at(1).Path, r410a.Path);
}

TEST(CoefImport, IpAndSiFilesOfTheSameModelGiveTheSameFile)
{
    Fixture f;
    Model si;
    si.superheat = "10";
    si.subcooling = "5";
    Model ip = si;
    ip.units = "IP";
    ip.superheat = "18";
    ip.subcooling = "9";
    ip.envelope = "-40 68; -40 122; 50 122; 50 68";
    // X(°C) = k · X_IP(°F) for the capacity (k watts per Btu/h), the power in W either way.
    const long double a = 5.0L / 9, b = -160.0L / 9;
    ip.cap = Substitute(si.cap, a, b, 3600.0L / 1055.05585262L);
    ip.pow = Substitute(si.pow, a, b, 1.0L);
    // 14 °F is -10 °C and 104 °F is 40 °C.
    EXPECT_NEAR(Polynomial10(ip.cap, 14, 104) * 1055.05585262 / 3600, Polynomial10(si.cap, -10, 40), 1e-9);

    // Separate folders let both CSVs share the stem "rates", so the titles and file names agree
    // and the bytes can be compared whole.
    fs::create_directories(f.dir.path() / "si");
    fs::create_directories(f.dir.path() / "ip");
    const std::string siCsv = f.WriteCsv("si/rates.csv", {si});
    const std::string ipCsv = f.WriteCsv("ip/rates.csv", {ip});
    const TCoefImportResult siResult = ImportCoefficientFile(siCsv, f.dir.file("si"), f.lib, FixedStep(2.5));
    ASSERT_TRUE(siResult.Ok) << siResult.Messages.at(0);
    const TCoefImportResult ipResult = ImportCoefficientFile(ipCsv, f.dir.file("ip"), f.lib, FixedStep(2.5));
    ASSERT_TRUE(ipResult.Ok) << ipResult.Messages.at(0);
    const std::string siBytes = test::ReadFileText(f.dir.path() / "si" / "rates R404A.cmp");
    EXPECT_FALSE(siBytes.empty());
    EXPECT_EQ(test::ReadFileText(f.dir.path() / "ip" / "rates R404A.cmp"), siBytes);
}

TEST(CoefImport, FlagsMarkTheNodesOutsideAConcaveEnvelope)
{
    Fixture f;
    Model m;
    // Nodes with Te below -20 and Tc above 40 fall in the notch: Te -40 to -22.5 (8 nodes) by Tc
    // 42.5 to 50 (4 nodes), 32 in all.
    m.envelope = "-40 20; -40 40; -20 40; -20 50; 0 50; 0 20"; // a notch above -20/40
    const TCoefImportResult r = f.Build({m}, FixedStep(2.5));
    ASSERT_TRUE(r.Ok);
    const TCompData& t = r.Planned.at(0).Records.at(0);
    int outside = 0;
    for (std::size_t i = 0; i < t.TcAxis.size(); ++i)
        for (std::size_t j = 0; j < t.TeAxis.size(); ++j) {
            const bool inNotch = t.TeAxis[j] < -20 && t.TcAxis[i] > 40;
            EXPECT_EQ(t.Flags[i][j], inNotch ? 1 : 0) << t.TeAxis[j] << "/" << t.TcAxis[i];
            outside += t.Flags[i][j];
        }
    EXPECT_EQ(outside, 8 * 4);
    // Edges along the table's grid lines leave no point of the envelope in a
    // cell with a flagged corner; a slanted edge does.
    EXPECT_EQ(r.Models[0].Check.FlaggedShare, 0);
    // The edge from -40/40 to -20/50 now runs diagonally across cells.
    m.envelope = "-40 20; -40 40; -20 50; 0 50; 0 20";
    const TCoefImportResult slanted = f.Build({m}, FixedStep(2.5));
    ASSERT_TRUE(slanted.Ok);
    EXPECT_GT(slanted.Models[0].Check.FlaggedShare, 1);
    EXPECT_LT(slanted.Models[0].Check.FlaggedShare, 10);
}

TEST(CoefImport, TheWrittenFileReadsBackThroughTheCompressor)
{
    Fixture f;
    Model m;
    m.name = "NOTCHED";
    m.envelope = "-40 20; -40 40; -20 40; -20 50; 0 50; 0 20";
    // A plausible compressor: capacity falls with D and rises with S, power rises with both.
    m.cap = {9000, 300, -50, 3, -1, 0, 0.01, 0, 0, 0};
    m.pow = {1200, 15, 45, 0.1, 0.3, 0.05, 0, 0, 0, 0};
    Model g = m;
    g.name = "SUCTION-GAS";
    g.refrigerant = "R410A";
    g.superheat = "";
    g.suctionGas = "20";
    // Default options, so the step is refined; the two refrigerants give two files.
    const TCoefImportResult r = ImportCoefficientFile(f.WriteCsv("rates.csv", {m, g}), f.dir.file("data"), f.lib);
    ASSERT_TRUE(r.Ok) << r.Messages[0];
    ASSERT_EQ(r.Files.size(), 2u);

    RecordingMessages messages;
    TComp comp(f.lib, messages, "", 10, 5); // the rating superheat and subcooling
    // LoadByName searches the folder the import wrote to.
    comp.SetDataPath(f.dir.file("data"));
    ASSERT_TRUE(comp.LoadByName("NOTCHED"));
    EXPECT_EQ(comp.RefrigerantName(), "R404A");
    EXPECT_EQ(comp.Header().TcMax, 50);
    for (double S = -40; S <= 0; S += 2.1)
        for (double D = 20; D <= 50; D += 1.7) {
            // Points in the notch are skipped since the envelope excludes them.
            if (S < -20 && D > 40)
                continue;
            // The compressor returns kW, the polynomial W; both must agree within 0.2 %.
            EXPECT_NEAR(comp.Capacity(S, D) / (Polynomial10(m.cap, S, D) / 1000), 1, 0.002) << S << "/" << D;
            EXPECT_NEAR(comp.Power(S, D) / (Polynomial10(m.pow, S, D) / 1000), 1, 0.002) << S << "/" << D;
            // Heat rejection is capacity plus hrf times power, with the 0.85 the CSV gives.
            EXPECT_NEAR(comp.HeatRejection(S, D), comp.Capacity(S, D) + 0.85 * comp.Power(S, D), 1e-12);
        }
    // Well inside the polygon, inside the envelope; well outside it (the
    // notch too), outside.
    for (auto [S, D] : {std::pair{-10.0, 30.0}, {-35.0, 25.0}, {-10.0, 47.0}, {-30.0, 38.0}})
        EXPECT_TRUE(comp.InEnvelope(S, D)) << S << "/" << D;
    for (auto [S, D] : {std::pair{-35.0, 48.0}, {-50.0, 30.0}, {10.0, 30.0}, {-10.0, 60.0}, {-10.0, 10.0}})
        EXPECT_FALSE(comp.InEnvelope(S, D)) << S << "/" << D;

    ASSERT_TRUE(comp.LoadByName("SUCTION-GAS"));
    EXPECT_EQ(comp.RefrigerantName(), "R410A");
    // A suction gas of 20 °C at -10 °C saturation is 30 K of superheat.
    EXPECT_EQ(comp.RatedSuperheatAt(-10), 30);
    // At the rating superheat no correction is applied, so the capacity factor is 1.
    comp.SetUnitSuperheat(30); // the rating's at -10 °C
    EXPECT_NEAR(comp.Capacity(-10, 35) / (Polynomial10(g.cap, -10, 35) / 1000), 1, 0.001);
    EXPECT_EQ(comp.CapacityFactor(), 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST(CoefImport, TheStepIsRefinedUntilTheTablesFollowThePolynomials)
{
    Fixture f;
    Model steep; // capacity growing by a factor of about four over 50 K
    steep.cap = {8000, 300, -10, 4, 0, 0, 0.02, 0, 0, 0};
    const TCoefImportResult coarse = f.Build({steep}, FixedStep(2.5));
    ASSERT_TRUE(coarse.Ok);
    // With Tolerance 0 the coarse table keeps its 2.5 K step although its difference is above the
    // tolerance.
    EXPECT_GT(coarse.Models[0].Check.CapacityDiff, kCoefTableTolerance);
    EXPECT_EQ(coarse.Models[0].Step, 2.5);

    // Default options refine the step until both differences are within the tolerance.
    const TCoefImportResult fine = f.Build({steep});
    ASSERT_TRUE(fine.Ok);
    EXPECT_LE(fine.Models[0].Check.CapacityDiff, kCoefTableTolerance);
    EXPECT_LE(fine.Models[0].Check.PowerDiff, kCoefTableTolerance);
    EXPECT_LT(fine.Models[0].Step, 2.5);
    EXPECT_EQ(fine.Models[0].Columns, fine.Planned[0].Records[0].TeAxis.size());
    // No more nodes than that takes: one step coarser is not within the tolerance.
    const int k = static_cast<int>(std::lround(2.5 / fine.Models[0].Step));
    EXPECT_GT(f.Build({steep}, FixedStep(2.5 / (k - 1))).Models[0].Check.CapacityDiff, kCoefTableTolerance);
}

TEST(CoefImport, FaultsOfTheInputWriteNothing)
{
    Fixture f;
    struct Case {
        const char* what;
        Model model;
        std::string message;
    };
    std::vector<Case> cases;
    // Each case starts from a default model, applies one change and records the message fragment
    // expected.
    auto add = [&cases](const char* what, auto change, std::string message) {
        Model m;
        change(m);
        cases.push_back({what, m, std::move(message)});
    };
    add(
        "unknown refrigerant", [](Model& m) { m.refrigerant = "R999"; },
        "line 3, column 2 (refrigerant): unknown refrigerant");
    // capText index 6 is C7, column 15 in this layout.
    add(
        "missing coefficient", [](Model& m) { m.capText[6] = ""; }, "line 3, column 15 (C7): missing");
    add(
        "non-number", [](Model& m) { m.capText[6] = "1.2e"; }, "line 3, column 15 (C7): \"1.2e\" is not a number");
    add(
        "two corners", [](Model& m) { m.envelope = "-40 20; 10 50"; },
        "line 3, column 29 (envelope): the envelope has fewer");
    add(
        "crossing", [](Model& m) { m.envelope = "-40 20; 10 50; 10 20; -40 50"; }, "the envelope crosses itself");
    // At the first corner, -40/20, C1 = -5000 gives -5000 - 4000 - 400 + 3200 - 512 + 6.4 =
    // -6705.6 W.
    add(
        "negative capacity", [](Model& m) { m.cap[0] = -5000; },
        "rates.csv, line 3, columns C1 ... C10: the capacity -6705.6 W at -40/20 °C is not positive inside the "
        "envelope");
    add(
        "zero power", [](Model& m) { m.pow = {}; }, "line 3, columns P1 ... P10: the power 0 W at -40/20 °C");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model good;
        good.name = "GOOD";
        const std::string csv = f.WriteCsv("rates.csv", {good, c.model});
        const TCoefImportResult r = ImportCoefficientFile(csv, f.dir.file("out"), f.lib);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Files.empty());
        ASSERT_FALSE(r.Messages.empty());
        EXPECT_NE(r.Messages[0].find(c.message), std::string::npos) << r.Messages[0];
        EXPECT_FALSE(fs::exists(f.dir.path() / "out"));
    }

    const TCoefImportResult missing = ImportCoefficientFile(f.dir.file("none.csv"), f.dir.file("out"), f.lib);
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Messages, std::vector<std::string>{"Cannot read the coefficient file " + f.dir.file("none.csv")});
    // A step of 0.01 K lies outside the accepted 0.1 to 2.5 K and fails before anything is
    // written.
    TCoefImportOptions tiny;
    tiny.Step = 0.01;
    const TCoefImportResult step = ImportCoefficientFile(f.WriteCsv("rates.csv", {Model()}), f.dir.file("out"), f.lib,
                                                         tiny);
    EXPECT_FALSE(step.Ok);
    EXPECT_NE(step.Messages.at(0).find("step of the table axes, 0.01 K, is outside 0.1 ... 2.5 K"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.dir.path() / "out"));
}

TEST(CoefImport, AnExistingFileIsReplacedOnlyWhenAsked)
{
    Fixture f;
    Model m;
    const std::string csv = f.WriteCsv("rates.csv", {m});
    const TCoefImportResult first = ImportCoefficientFile(csv, f.dir.file("out"), f.lib);
    ASSERT_TRUE(first.Ok);
    const std::string path = f.dir.file("out/rates R404A.cmp");
    EXPECT_EQ(first.Files, std::vector<std::string>{path});
    const std::string before = test::ReadFileText(path);

    // The CSV is rewritten at the same path with C1 raised to 6000.
    m.cap[0] = 6000;
    f.WriteCsv("rates.csv", {m});
    const TCoefImportResult again = ImportCoefficientFile(csv, f.dir.file("out"), f.lib);
    // Without Overwrite the import fails, lists the existing file and leaves its bytes untouched.
    EXPECT_FALSE(again.Ok);
    EXPECT_EQ(again.Existing, std::vector<std::string>{path});
    EXPECT_EQ(again.Messages, std::vector<std::string>{path + " exists already; it was not replaced"});
    EXPECT_EQ(test::ReadFileText(path), before);

    TCoefImportOptions replace;
    replace.Overwrite = true;
    const TCoefImportResult replaced = ImportCoefficientFile(csv, f.dir.file("out"), f.lib, replace);
    EXPECT_TRUE(replaced.Ok);
    EXPECT_NE(test::ReadFileText(path), before);
    TCompHeader header;
    // Row 0, column 0 is -40/20: 6000 - 4000 - 400 + 3200 - 512 + 6.4 = 4294.4 W.
    EXPECT_EQ(DecodeCompFile(test::ReadFileText(path), header).at(0).CapTable[0][0], 4294.4); // at -40/20 °C
}

TEST(CoefImport, AModelNameFoundInAnotherFileOfTheFolderIsPointedOut)
{
    Fixture f;
    Model m;
    m.name = "TWIN";
    // A different stem writes "second R404A.cmp" beside the first file; the repeated model name is
    // only a message and the import still succeeds.
    ASSERT_TRUE(ImportCoefficientFile(f.WriteCsv("first.csv", {m}), f.dir.file("out"), f.lib).Ok);
    const TCoefImportResult second = ImportCoefficientFile(f.WriteCsv("second.csv", {m}), f.dir.file("out"), f.lib);
    EXPECT_TRUE(second.Ok);
    ASSERT_EQ(second.Messages.size(), 1u);
    EXPECT_NE(second.Messages[0].find("The model TWIN is also in " + f.dir.file("out/first R404A.cmp")),
              std::string::npos)
        << second.Messages[0];
}

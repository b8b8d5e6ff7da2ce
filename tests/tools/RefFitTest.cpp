// The refrigerant fit end to end: a refrigerant whose tables follow the
// library's own forms is fitted back to them, and records written by the
// tool read back as written.

#include "RefFit.h"
#include "CsvTable.h"
#include "FitReport.h"
#include "RdfWriter.h"
#include "RecordLibrary.h"

#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;
using namespace pelkaron::reffit;

namespace {

/// Tables of an invented refrigerant "RT" computed from the built-in R22
/// record through the library, in the layout of the reference tables.
RefTables TablesFromR22()
{
    TRefrigLib lib("/no/such/RefLib8.rdf"); // the built-in R22 record alone
    RefTables t;
    t.fluid.name = "RT";
    t.fluid.model = "pure";
    t.fluid.Tc = 96.1;
    t.fluid.pc = 4990;
    t.fluid.composition = "CHClF2";
    t.id.name = "RT";
    t.id.internalNumber = 42;
    t.saturationFile = "RT_saturation.csv";
    t.superheatFile = "RT_superheat.csv";
    // Rows run from −60 to 70 °C in 1 K steps, wider than the −45 to 65 °C the fitted record is
    // expected to cover.
    for (double T = -60; T <= 70; T += 1) {
        SatRow s;
        s.T = T;
        // Equal dew and bubble pressures make the fluid pure, which the fit shows as dp equal to
        // bp.
        s.pDew = s.pBubble = lib.SatPressure(T);
        s.hLiq = lib.LiquidEnthalpy(T);
        s.hVap = lib.VaporEnthalpy(T);
        s.vLiq = lib.LiquidVolume(T);
        s.vVap = lib.VaporVolume(T);
        s.cpLiq = lib.LiquidCp(T);
        s.muLiq = lib.LiquidViscosity(T);
        s.muVap = lib.VaporViscosity(T);
        s.kLiq = lib.LiquidConductivity(T);
        s.sigma = NAN; // not tabulated
        // A made-up linear vapour cp, 700 + 3T, so the cv fit has an exact target.
        s.cpVap = 700 + 3 * T;
        // Untabulated columns are NaN; with sigma this gives the two notes the fit is expected to
        // report.
        s.kVap = NAN;
        t.sat.push_back(s);
    }
    t.workTc = {30, 40, 50, 60};
    // Eleven saturation temperatures (−40 to 60 °C) times seven superheats make 77 superheat rows.
    for (double Ts = -40; Ts <= 60; Ts += 10)
        for (double sh : {0.0, 5.0, 10.0, 20.0, 30.0, 40.0, 60.0}) {
            SuperheatRow r;
            r.Ts = Ts;
            r.superheat = sh;
            r.T = Ts + sh;
            r.p = lib.SatPressure(Ts);
            r.h = lib.SuperheatEnthalpy(Ts, r.T);
            r.v = lib.SuperheatVolume(r.p, r.T);
            for (double Tc : t.workTc)
                r.work.push_back(Tc > Ts ? lib.IsentropicWork(Ts, Tc, r.T) : NAN);
            t.superheat.push_back(r);
        }
    return t;
}

// Returns the first line with that property and unit. A missing line throws, so the test fails
// with an exception rather than reading a wrong entry.
const ErrorLine& LineOf(const std::vector<ErrorLine>& lines, const std::string& property, const std::string& unit)
{
    for (const ErrorLine& l : lines)
        if (l.property == property && l.unit == unit)
            return l;
    throw std::runtime_error("no line " + property);
}

} // namespace

TEST(RefFit, TablesMadeFromTheLibraryFormsAreFittedBack)
{
    const RefTables t = TablesFromR22();
    // Default FitRange; the expected TMin and TMax of −45 and 65 come from it and the wider
    // tables.
    const FitResult fit = FitRefrigerant(t, FitRange{});
    const TRefrigData& r = fit.data;
    EXPECT_EQ(r.RNumber, "RT");
    EXPECT_EQ(r.InternalNumber, 42);
    EXPECT_EQ(r.TMin, -45);
    EXPECT_EQ(r.TMax, 65);
    EXPECT_EQ(r.dp, r.bp);                      // a pure fluid
    // With sigma untabulated, si is written as four zeros.
    EXPECT_EQ(r.si, (std::array<double, 4>{})); // not tabulated: zeros
    ASSERT_EQ(fit.notes.size(), 2u);            // si and kv not tabulated
    EXPECT_NE(fit.notes[0].find("written as zeros \"0.0\""), std::string::npos) << fit.notes[0];

    // The forms can hold the tables exactly, so every property comes back
    // (the superheat correction after the scalar search for vh4 and the
    // isentropic exponent after the nonlinear fit).
    RecordLibrary written(r);
    // The written record is loaded into its own library and compared with the tables over the
    // domain the fit used.
    const std::vector<ErrorLine> lines = EvaluateRecord(written.Lib(), t, fit.domain);
    // Largest allowed error per property. The superheat properties get looser bounds because they
    // come from the scalar search and the nonlinear fit.
    const struct {
        const char* property;
        const char* unit;
        double within;
    } expect[] = {{"SatPressure (dew)", "%", 1e-6},
                  {"LiquidEnthalpy", "kJ/kg", 1e-6},
                  {"VaporEnthalpy", "kJ/kg", 1e-6},
                  {"VaporVolume", "%", 1e-6},
                  {"LiquidVolume", "%", 1e-6},
                  {"LiquidCp", "%", 1e-6},
                  {"LiquidViscosity", "%", 1e-6},
                  {"LiquidConductivity", "%", 1e-6},
                  {"cv (vapour cp)", "%", 1e-6},
                  {"SuperheatEnthalpy", "%", 1e-4},
                  {"SuperheatVolume at SatPressure(Ts)", "%", 1e-5},
                  {"IsentropicWork", "%", 1e-4}};
    for (const auto& e : expect) {
        const ErrorLine& l = LineOf(lines, e.property, e.unit);
        // A positive point count makes sure each bound was checked against real table points.
        EXPECT_GT(l.points, 0) << e.property;
        EXPECT_LT(l.max, e.within) << e.property;
    }
    // Surface tension has only NaN rows, so no point is compared.
    EXPECT_EQ(LineOf(lines, "si (surface tension)", "%").points, 0);
}

TEST(RefFit, TheDomainFollowsTheTablesAndRefusesTooLittle)
{
    RefTables t = TablesFromR22();
    // Dropping the saturation rows above 50 °C must pull the upper temperature limit and TMax down
    // to 50.
    while (t.sat.back().T > 50)
        t.sat.pop_back();
    const FitDomain d = DomainOf(t, FitRange{});
    EXPECT_EQ(d.TLow, -45);
    EXPECT_EQ(d.THigh, 50);
    // The evaporating and condensing limits come from the superheat rows' Ts and from workTc, not
    // from the saturation rows.
    EXPECT_EQ(d.TeLow, -40);
    EXPECT_EQ(d.TeHigh, 10);
    EXPECT_EQ(d.TcLow, 30);
    EXPECT_EQ(d.TcHigh, 60);
    EXPECT_EQ(IdentityRecord(t, d).TMax, 50);

    // Five rows leave only the first Ts (−40 °C) with a few superheats, too little to fit, so the
    // domain is refused.
    t.superheat.resize(5);
    EXPECT_THROW(DomainOf(t, FitRange{}), ETableError);
}

TEST(RefFit, BlendNamesAndComponents)
{
    // Names are joined by "/", then fractions, with a trailing ".0" dropped (23.0 → 23) and 24.3
    // kept as it is.
    EXPECT_EQ(BlendFormula("R32 23.0/R125 25.0/R134a 52.0 mass%"), "R32/R125/R134a 23/25/52 mass%");
    EXPECT_EQ(BlendFormula("R32 24.3/R125 24.7 mass%"), "R32/R125 24.3/24.7 mass%");
    // Text without fractions comes back unchanged.
    EXPECT_EQ(BlendFormula("CF3CF=CH2"), "CF3CF=CH2");
    // A fraction that is no number leaves the whole text unchanged.
    EXPECT_EQ(BlendFormula("R32 much/R125 25 mass%"), "R32 much/R125 25 mass%");
    // Counts the components of a blend; a plain formula counts as one.
    EXPECT_EQ(ComponentCount("R32 26.0/R125 26.0/R1234yf 20.0/R134a 21.0/R1234ze(E) 7.0 mass%"), 5);
    EXPECT_EQ(ComponentCount("C3H8"), 1);
}

TEST(RdfWriter, RecordsReadBackAsWrittenAndZeroListsMeanFallback)
{
    test::TempDir dir;
    TRefrigData mine = BuiltInR22();
    mine.RNumber = "R999";
    mine.InternalNumber = 77;
    mine.ChemicalName = "test fluid, with a comma";
    mine.dp = {20.5, -2000.125, 250.25};
    // An empty ul is written as four zeros, which the library reads as a request to use R22's
    // transport correlation.
    mine.ul = {};
    WriteRdf(dir.file("RefLib8.rdf"), {"first line", "second line"}, {BuiltInR22(), mine});

    const std::string text = test::ReadFileText(dir.path() / "RefLib8.rdf");
    // rfind with position 0 tests for a prefix: each header line becomes a "; " comment, then a
    // blank line, then the sections in the order given.
    EXPECT_EQ(text.rfind("; first line\n; second line\n\n[R22]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nul=0.0, 0.0, 0.0, 0.0\n"), std::string::npos);

    TRefrigLib lib(dir.file("RefLib8.rdf"));
    // A freshly loaded library starts on the file's first section, here R22, which must equal the
    // built-in record.
    EXPECT_EQ(lib.Data(), BuiltInR22());
    lib.SetRefrigerant("R999");
    EXPECT_EQ(lib.Data(), mine);
    // The status is still 0 after switching; only the transport lookup below sets the fallback
    // flag.
    EXPECT_EQ(lib.Status(), 0);
    // Exact equality: the value is R22's correlation unchanged.
    EXPECT_EQ(lib.LiquidViscosity(0), 215.9089e-6); // R22's correlation
    EXPECT_EQ(lib.Status(), TRefrigLib::kTransportFallback);
}

// The shipped refrigerant data file data/RefLib8.rdf against the reference
// tables it was fitted to (data/reference/refrigerants).

#include "RefTables.h"

#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace pelkaron;
using namespace pelkaron::reffit;

namespace {

// The directory of reference tables the shipped file was fitted to.
std::string TablesDir() { return (test::SourceDataDir() / "reference/refrigerants").string(); }
std::string ShippedFile() { return (test::SourceDataDir() / "RefLib8.rdf").string(); }

/// The largest errors tools/reffit reports for the shipped file
/// (tools/reffit/fit-report.txt), rounded up by 0.01 to 0.02: saturation pressure %,
/// liquid and vapour enthalpy kJ/kg, vapour volume %, superheated enthalpy %,
/// suction-gas volume %, isentropic work %; and the kind of glide.
struct Reported {
    const char* name;
    double p, hl, hv, vv, hsh, vsh, w;
    // Pure and Zero fluids both must show no glide at all; Positive ones must show more than 0.01
    // K.
    enum { Pure, Zero, Positive } glide;
};

// Kept in the order ReadFluids returns the fluids, since the table-point test pairs kReported[k]
// with fluids[k] and ids[k] by index and asserts the names match.
const Reported kReported[] = {
    {"R22", 1.49, 0.40, 0.59, 0.37, 0.32, 0.19, 1.70, Reported::Pure},
    {"R134a", 0.27, 0.09, 0.12, 0.05, 0.05, 0.05, 0.19, Reported::Pure},
    {"R404A", 0.54, 0.61, 0.96, 0.38, 0.36, 0.25, 0.27, Reported::Positive},
    {"R407C", 0.49, 0.21, 0.31, 0.10, 0.10, 0.07, 0.17, Reported::Positive},
    {"R410A", 0.53, 0.97, 1.44, 0.42, 0.69, 0.27, 0.19, Reported::Positive},
    {"R507A", 0.56, 0.75, 1.19, 0.50, 0.46, 0.32, 0.31, Reported::Zero},
    {"R32", 0.44, 0.60, 0.89, 0.17, 0.41, 0.12, 0.12, Reported::Pure},
    {"R290", 0.28, 0.19, 0.30, 0.05, 0.07, 0.04, 0.18, Reported::Pure},
    {"R1234yf", 0.32, 0.10, 0.15, 0.06, 0.05, 0.04, 0.30, Reported::Pure},
    {"R513A", 0.31, 0.11, 0.15, 0.06, 0.06, 0.05, 0.26, Reported::Zero},
    {"R448A", 0.57, 0.27, 0.39, 0.13, 0.12, 0.09, 0.18, Reported::Positive},
    {"R449A", 0.56, 0.27, 0.39, 0.13, 0.12, 0.09, 0.19, Reported::Positive},
    {"R452A", 0.65, 0.44, 0.61, 0.25, 0.19, 0.17, 0.26, Reported::Positive},
    {"R600a", 0.16, 0.05, 0.06, 0.02, 0.02, 0.02, 0.19, Reported::Pure},
};

// Error in percent of the table value, e.g. fit 101 against table 100 gives 1; the table value is
// the divisor, so it must be nonzero.
double RelPercent(double fit, double table) { return 100.0 * std::fabs(fit - table) / table; }

} // namespace

TEST(ShippedRefLib8, EverySectionLoadsWithItsOwnNameAndNumber)
{
    TRefrigLib lib(ShippedFile());
    // The shipped file has one section per entry of kReported.
    ASSERT_EQ(lib.Names().size(), std::size(kReported));
    // Before any SetRefrigerant, the library holds the file's first section, which must equal the
    // built-in R22 record.
    EXPECT_EQ(lib.Data(), BuiltInR22()); // the library's fallback rules rely on it

    std::set<int> numbers;
    const std::vector<Identity> ids = ReadIdentities(TablesDir());
    for (const Reported& r : kReported) {
        lib.SetRefrigerant(r.name);
        ASSERT_EQ(lib.Refrigerant(), r.name);
        EXPECT_EQ(lib.Status(), 0) << r.name;
        // insert's second member is false on a duplicate, so every internal number must be
        // distinct.
        EXPECT_TRUE(numbers.insert(lib.RefNumber()).second) << r.name;
        EXPECT_EQ(lib.RefrigNameOf(lib.RefNumber()), r.name);
        // Where the identity table lists the fluid, its internal number must match the loaded
        // section's.
        for (const Identity& id : ids) {
            if (id.name == r.name) {
                EXPECT_EQ(lib.RefNumber(), id.internalNumber) << r.name;
            }
        }
        // R22 is the built-in record with its own limits and state, so the range checks apply only
        // to the fitted fluids.
        if (std::string(r.name) != "R22") {
            EXPECT_EQ(lib.MinTemperature(), -45) << r.name;
            EXPECT_EQ(lib.Data().TMax, 65) << r.name;
            EXPECT_EQ(lib.Data().RefState, "IIR");
        }
    }
    // The built-in R22 has internal number 0.
    EXPECT_EQ(lib.RefrigNumberOf("R22"), 0);
}

TEST(ShippedRefLib8, GlideIsPositiveForZeotropesAndZeroOtherwise)
{
    TRefrigLib lib(ShippedFile());
    for (const Reported& r : kReported) {
        lib.SetRefrigerant(r.name);
        for (double T = -45; T <= 65; T += 5) {
            // Glide is evaluated at the dew pressure of each temperature from −45 to 65 °C in 5 K
            // steps.
            const double glide = lib.Glide(lib.SatPressure(T));
            if (r.glide == Reported::Positive) {
                EXPECT_GT(glide, 0.01) << r.name << " at " << T;
            } else {
                EXPECT_EQ(glide, 0.0) << r.name << " at " << T;
            }
        }
    }
    // R407C's tables: at the dew pressure of -40 °C the bubble point is
    // -47.1 °C, at that of 45 °C it is 40.1 °C.
    lib.SetRefrigerant("R407C");
    // Glide is the dew temperature minus the bubble temperature at that pressure: −40 − (−47.1) =
    // 7.1 and 45 − 40.1 = 4.9.
    EXPECT_NEAR(lib.Glide(lib.SatPressure(-40)), 7.1, 0.2);
    EXPECT_NEAR(lib.Glide(lib.SatPressure(45)), 4.9, 0.2);
}

TEST(ShippedRefLib8, TablePointsLieWithinTheReportedErrors)
{
    TRefrigLib lib(ShippedFile());
    const std::vector<FluidInfo> fluids = ReadFluids(TablesDir());
    const std::vector<Identity> ids = ReadIdentities(TablesDir());
    ASSERT_EQ(fluids.size(), std::size(kReported));
    for (std::size_t k = 0; k < fluids.size(); ++k) {
        const Reported& r = kReported[k];
        ASSERT_EQ(fluids[k].name, r.name);
        const RefTables t = ReadRefTables(TablesDir(), fluids[k], ids[k]);
        lib.SetRefrigerant(r.name);
        int checked = 0;
        for (const SatRow& s : t.sat) {
            // Adding 100 keeps fmod's argument positive: −40 gives 60, remainder 0, kept; −30
            // gives 70, remainder 10, skipped.
            if (std::fmod(s.T + 100, 20) != 0 || s.T < -45 || s.T > 65)
                continue; // -40, -20, 0, 20, 40, 60 °C
            ++checked;
            EXPECT_LE(RelPercent(lib.SatPressure(s.T), s.pDew), r.p) << r.name << " " << s.T;
            // The bounds are in kJ/kg while the library and the tables give J/kg, hence the factor
            // 1000.
            EXPECT_LE(std::fabs(lib.LiquidEnthalpy(s.T) - s.hLiq), 1000 * r.hl) << r.name << " " << s.T;
            EXPECT_LE(std::fabs(lib.VaporEnthalpy(s.T) - s.hVap), 1000 * r.hv) << r.name << " " << s.T;
            EXPECT_LE(RelPercent(lib.VaporVolume(s.T), s.vVap), r.vv) << r.name << " " << s.T;
        }
        // Exactly six saturation points must be found, so a table missing any of them fails here.
        EXPECT_EQ(checked, 6) << r.name;
        for (const SuperheatRow& s : t.superheat) {
            // Only superheats of 10 and 30 K, at saturation temperatures up to 60 °C, are
            // compared.
            if ((s.superheat != 10 && s.superheat != 30) || s.Ts > 60)
                continue;
            EXPECT_LE(RelPercent(lib.SuperheatEnthalpy(s.Ts, s.T), s.h), r.hsh) << r.name << " " << s.Ts;
            if (s.Ts <= 10) { // suction gas
                EXPECT_LE(RelPercent(lib.SuperheatVolume(lib.SatPressure(s.Ts), s.T), s.v), r.vsh) << r.name;
                // s.work[c] belongs to workTc[c] by index.
                for (std::size_t c = 0; c < t.workTc.size(); ++c)
                    EXPECT_LE(RelPercent(lib.IsentropicWork(s.Ts, t.workTc[c], s.T), s.work[c]), r.w)
                        << r.name << " " << s.Ts << " to " << t.workTc[c];
            }
        }
        // After all these lookups the status must still be 0, so none of them used a fallback.
        EXPECT_EQ(lib.Status(), 0) << r.name;
    }
}

TEST(ShippedRefLib8, BlendsWithoutTransportDataFallBackToR22)
{
    TRefrigLib lib(ShippedFile());
    lib.SetRefrigerant("R448A");
    // A library on a missing file holds only the built-in R22, so its value is the fallback the
    // blend must return exactly.
    EXPECT_EQ(lib.LiquidViscosity(40), [] {
        TRefrigLib r22("/no/such/RefLib8.rdf");
        return r22.LiquidViscosity(40);
    }());
    EXPECT_EQ(lib.Status(), TRefrigLib::kTransportFallback);

    // A fluid with tabulated transport gets its own: R134a's liquid at 40 °C,
    // 161.5 µPa·s in its table, against R22's 173 µPa·s.
    TRefrigLib lib2(ShippedFile());
    lib2.SetRefrigerant("R134a");
    EXPECT_NEAR(lib2.LiquidViscosity(40), 161.5e-6, 2e-6);
    EXPECT_EQ(lib2.Status(), 0);
}

// Thermodynamic consistency of every refrigerant of the shipped data file.
//
// The fits are checked against their property tables by reffit; here they are
// checked against thermodynamics, which the tables (from equations of state)
// obey and a fit may break between its table points:
//  - Clausius-Clapeyron: the latent heat against T (v'' - v') dp/dT from the
//    saturation pressure and the two saturated volumes;
//  - the liquid's cp against the slope of the saturated-liquid enthalpy,
//    dh'/dT = cp + (v' - T dv'/dT) dp_bubble/dT;
//  - the superheated enthalpy's slope at constant pressure (the vapour cp of
//    the vapour model): positive over the fitted superheat, and at saturation
//    close to the tabulated saturated-vapour cp;
//  - the isentropic work against the integral of v dp along the isentrope of
//    the vapour model (dh = v dp), from the suction state to the condensing
//    pressure.
// Each refrigerant's tolerances are in the table of cases below, with why.
// PELKARON_CONSISTENCY_REPORT=1 prints the errors of each refrigerant (run it
// after a refit, before changing the table).

#include "thermo/RefrigLib.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

constexpr double kKelvin = 273.15;
// The ranges the fits cover (tools/reffit/README.md): saturation -45 … 65 °C;
// superheated vapour at dew temperatures -40 … 60 °C up to 40 K superheat;
// the compression work from -40 … 10 °C evaporating to 30 … 60 °C condensing.
constexpr int kSatLow = -45;
constexpr int kSatHigh = 65;
constexpr double kSuperheatMax = 40.0;

/// The saturation table of a refrigerant (data/reference/refrigerants), by
/// whole °C: only the columns the identities need.
struct SatRow {
    double pDew = 0, pBubble = 0, hLiq = 0, hVap = 0, vLiq = 0, vVap = 0, cpLiq = 0, cpVap = 0;
};
using SatTable = std::map<int, SatRow>;

SatTable ReadSatTable(const std::string& name)
{
    const auto path = test::SourceDataDir() / "reference" / "refrigerants" / (name + "_saturation.csv");
    std::istringstream in(test::ReadFileText(path));
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> head = SplitTrimmed(line, ',');
    const auto column = [&head](const char* key) {
        const auto it = std::find(head.begin(), head.end(), key);
        return it == head.end() ? size_t(-1) : size_t(it - head.begin());
    };
    const size_t cT = column("T_C"), cPd = column("p_dew_Pa"), cPb = column("p_bubble_Pa"),
                 cHl = column("h_liq_J_per_kg"), cHv = column("h_vap_J_per_kg"), cVl = column("v_liq_m3_per_kg"),
                 cVv = column("v_vap_m3_per_kg"), cCl = column("cp_liq_J_per_kgK"), cCv = column("cp_vap_J_per_kgK");
    SatTable table;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = SplitTrimmed(line, ',');
        const auto value = [&cells](size_t c) {
            double v = NAN;
            return c < cells.size() && TryStrToFloat(cells[c], v) ? v : NAN;
        };
        const double T = value(cT);
        if (std::isnan(T) || T != std::round(T))
            continue;
        table[int(T)] = {value(cPd), value(cPb), value(cHl), value(cHv),
                         value(cVl), value(cVv), value(cCl), value(cCv)};
    }
    return table;
}

/// Relative residual of Clausius-Clapeyron: (T Δv dp/dT - r) / r.
double ClapeyronResidual(double T, double r, double vLiq, double vVap, double dpdT)
{
    return ((T + kKelvin) * (vVap - vLiq) * dpdT - r) / r;
}

/// Relative residual of the liquid's cp against the enthalpy slope along the
/// bubble line: (dh'/dT - (v' - T dv'/dT) dp/dT - cp) / cp.
double LiquidCpResidual(double T, double cp, double dhdT, double v, double dvdT, double dpdT)
{
    return (dhdT - (v - (T + kKelvin) * dvdT) * dpdT - cp) / cp;
}

/// The largest errors of one refrigerant (relative, as fractions).
struct Errors {
    double clapeyron = 0;   // library's Clausius-Clapeyron residual minus the table's
    int clapeyronAt = 0;    // °C
    double liquidCp = 0;    // library's liquid-cp residual minus the table's
    int liquidCpAt = 0;     // °C
    double vapourCpSat = 0; // enthalpy slope at saturation against the table's vapour cp
    int vapourCpSatAt = 0;  // dew temperature, °C
    double vapourCpMin = 0; // smallest enthalpy slope over the fitted superheat / table cp at saturation
    double work = 0;        // ∫v dp along the vapour model's isentrope against IsentropicWork
    std::string workAt;
    int workPoints = 0; // compressions whose discharge stays within the fitted superheat
};

/// The isentrope of the vapour model from (P1, T1) to P2: dT/dP = (v - ∂h/∂P)
/// / (∂h/∂T), integrated in ln P (classic Runge-Kutta, 200 steps); the work
/// ∫v dp = h2 - h1, J/kg. fitted: whether the path stayed within the fitted
/// superheat (0 … 40 K above the dew temperature of each pressure).
struct Discharge {
    double w = 0;
    bool fitted = true;
};
Discharge IntegrateIsentrope(TRefrigLib& lib, double P1, double T1, double P2)
{
    const auto h = [&lib](double P, double T) { return lib.SuperheatEnthalpy(lib.DewTemperature(P), T); };
    const auto slope = [&](double P, double T) {
        const double dT = 0.01, dP = 1e-5 * P;
        const double cp = (h(P, T + dT) - h(P, T - dT)) / (2 * dT);
        const double dhdP = (h(P + dP, T) - h(P - dP, T)) / (2 * dP);
        return (lib.SuperheatVolume(P, T) - dhdP) / cp;
    };
    const int steps = 200;
    const double ratio = std::exp(std::log(P2 / P1) / steps);
    double P = P1, T = T1;
    for (int i = 0; i < steps; ++i) {
        const double dP = P * ratio - P;
        const double k1 = slope(P, T);
        const double k2 = slope(P + dP / 2, T + dP / 2 * k1);
        const double k3 = slope(P + dP / 2, T + dP / 2 * k2);
        const double k4 = slope(P + dP, T + dP * k3);
        T += dP / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        P += dP;
        const double superheat = T - lib.DewTemperature(P);
        if (!(superheat > -0.01 && superheat <= kSuperheatMax))
            return {0.0, false};
    }
    return {h(P2, T) - h(P1, T1), true};
}

Errors Measure(TRefrigLib& lib, const SatTable& table)
{
    Errors e;
    const auto& bp = lib.Data().bp;
    const auto pBubble = [&bp](double T) { return std::exp(bp[0] + bp[1] / (T + bp[2])); };
    const double d = 0.01; // K, the library's central differences
    for (int t = kSatLow; t <= kSatHigh; ++t) {
        const auto at = table.find(t), below = table.find(t - 1), above = table.find(t + 1);
        if (at == table.end() || below == table.end() || above == table.end())
            continue;
        const SatRow &r = at->second, &a = below->second, &b = above->second;
        const double T = t;
        // The tables' own residuals (1 K central differences): zero for a pure
        // fluid, not for a blend with glide, whose vapour and liquid at one
        // temperature are at different pressures and compositions.
        const double tableCC = ClapeyronResidual(T, r.hVap - r.hLiq, r.vLiq, r.vVap, (b.pDew - a.pDew) / 2);
        const double libCC = ClapeyronResidual(T, lib.LatentHeat(T), lib.LiquidVolume(T), lib.VaporVolume(T),
                                               (lib.SatPressure(T + d) - lib.SatPressure(T - d)) / (2 * d));
        if (std::fabs(libCC - tableCC) > std::fabs(e.clapeyron)) {
            e.clapeyron = libCC - tableCC;
            e.clapeyronAt = t;
        }
        const double tableCp = LiquidCpResidual(T, r.cpLiq, (b.hLiq - a.hLiq) / 2, r.vLiq, (b.vLiq - a.vLiq) / 2,
                                                (b.pBubble - a.pBubble) / 2);
        const double libCp = LiquidCpResidual(
            T, lib.LiquidCp(T), (lib.LiquidEnthalpy(T + d) - lib.LiquidEnthalpy(T - d)) / (2 * d), lib.LiquidVolume(T),
            (lib.LiquidVolume(T + d) - lib.LiquidVolume(T - d)) / (2 * d), (pBubble(T + d) - pBubble(T - d)) / (2 * d));
        if (std::fabs(libCp - tableCp) > std::fabs(e.liquidCp)) {
            e.liquidCp = libCp - tableCp;
            e.liquidCpAt = t;
        }
    }
    e.vapourCpMin = INFINITY;
    for (int ts = -40; ts <= 60; ts += 5) {
        const auto at = table.find(ts);
        if (at == table.end())
            continue;
        const double Ts = ts, cpSat = at->second.cpVap;
        const double atSat = (lib.SuperheatEnthalpy(Ts, Ts + d) - lib.SuperheatEnthalpy(Ts, Ts)) / d;
        if (std::fabs(atSat - cpSat) / cpSat > std::fabs(e.vapourCpSat)) {
            e.vapourCpSat = (atSat - cpSat) / cpSat;
            e.vapourCpSatAt = ts;
        }
        for (double s = 0; s <= kSuperheatMax; s += 0.5) {
            const double cp = (lib.SuperheatEnthalpy(Ts, Ts + s + d) - lib.SuperheatEnthalpy(Ts, Ts + s)) / d;
            e.vapourCpMin = std::min(e.vapourCpMin, cp / cpSat);
        }
    }
    for (double Te = -40; Te <= 10; Te += 10)
        for (double Tc = 30; Tc <= 60; Tc += 10)
            for (double s = 0; s <= kSuperheatMax; s += 10) {
                const double P1 = lib.SatPressure(Te), P2 = lib.SatPressure(Tc);
                const Discharge out = IntegrateIsentrope(lib, P1, Te + s, P2);
                if (!out.fitted)
                    continue;
                ++e.workPoints;
                const double w = lib.IsentropicWork(Te, Tc, Te + s);
                if (std::fabs(out.w - w) / w > std::fabs(e.work)) {
                    e.work = (out.w - w) / w;
                    e.workAt = "Te " + FloatToStr(Te) + ", Tc " + FloatToStr(Tc) + ", superheat " + FloatToStr(s);
                }
            }
    return e;
}

/// A refrigerant's tolerances, % (the vapour cp's smallest slope as a
/// fraction of the saturated-vapour cp).
struct Case {
    const char* name;
    double clapeyron;   // %
    double liquidCp;    // %
    double vapourCpSat; // %
    double vapourCpMin; // fraction
    double work;        // %
};

// Each tolerance lies about a quarter above the shipped file's error, so a
// refit that loses consistency shows; the errors (printed with
// PELKARON_CONSISTENCY_REPORT=1) are largest at the ends of the ranges and
// near the critical point, as the fits' forms make them:
// - Clapeyron: dp/dT is the slope of the Antoine line, whose minimax error in
//   ln p (0.25 … 0.63 %, fit report) swings between its extremes within 10 …
//   30 K, and is steepest at the ends of the range; near the critical point
//   the cubic enthalpies bend away (0.6 … 1 kJ/kg off for R404A, R410A,
//   R507A, R32), and with them the latent heat.
// - Liquid cp: the cp list is fitted on its own (up to 5.7 % off its table,
//   R404A), and the enthalpy's slope is the derivative of a cubic that misses
//   its table by up to 1 kJ/kg; both part most near the critical point (65 °C
//   is 6 … 13 K below it for R404A, R410A, R507A, R32).
// - Vapour cp at saturation: the superheat correction is fitted to enthalpies
//   between 5 and 40 K of superheat, so its slope at saturation is an
//   extrapolation; it must stay positive (a fraction of the saturated cp)
//   over the fitted superheat.
// - Work: the isentrope runs through the condensing side's vapour volumes,
//   which are not fitted (1 … 14.5 % off at 40 K superheat, fit report), and
//   the exponent fit's own error (up to 1.7 %, R22); only compressions whose
//   discharge stays within 40 K of superheat count.
const Case kCases[] = {
    // name      Clapeyron liquid cp vapour cp min cp work
    {"R1234yf", 3.5, 3.5, 4.0, 0.6, 1.0}, {"R134a", 3.0, 3.0, 5.0, 0.6, 1.0},   {"R22", 3.0, 4.5, 21.0, 0.6, 1.5},
    {"R290", 3.0, 3.5, 5.0, 0.6, 1.0},    {"R32", 5.5, 13.5, 26.0, 0.2, 3.0},   {"R404A", 8.0, 17.5, 25.0, 0.2, 2.5},
    {"R407C", 6.0, 7.0, 9.0, 0.4, 1.5},   {"R410A", 8.0, 21.5, 38.0, 0.1, 3.5}, {"R448A", 7.0, 8.5, 10.0, 0.4, 1.6},
    {"R449A", 7.0, 8.5, 10.0, 0.4, 1.7},  {"R452A", 9.5, 14.0, 14.0, 0.3, 1.8}, {"R507A", 8.5, 20.0, 31.0, 0.15, 3.0},
    {"R513A", 3.5, 3.5, 5.0, 0.6, 1.0},   {"R600a", 1.5, 1.0, 1.0, 0.8, 0.5},
};

} // namespace

TEST(RefrigConsistency, EveryShippedRefrigerantHasItsCase)
{
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    ASSERT_FALSE(lib.Names().empty());
    for (const std::string& name : lib.Names()) {
        const bool listed = std::any_of(std::begin(kCases), std::end(kCases),
                                        [&name](const Case& c) { return SameText(c.name, name); });
        EXPECT_TRUE(listed) << name << " has no row in kCases: measure it and add one";
    }
}

class RefrigConsistency : public ::testing::TestWithParam<Case> {};

TEST_P(RefrigConsistency, FitsObeyThermodynamics)
{
    const Case& c = GetParam();
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    lib.SetRefrigerant(c.name);
    ASSERT_TRUE(SameText(lib.Refrigerant(), c.name)) << c.name << " is not in the data file";
    const SatTable table = ReadSatTable(c.name);
    ASSERT_GT(table.size(), size_t(kSatHigh - kSatLow)) << c.name << ": no saturation table";

    const Errors e = Measure(lib, table);
    if (const char* report = std::getenv("PELKARON_CONSISTENCY_REPORT"); report != nullptr && *report != '\0')
        std::printf("%-8s Clapeyron %+6.2f %% at %d °C; liquid cp %+6.2f %% at %d °C; vapour cp at saturation "
                    "%+6.2f %% at %d °C, smallest %.2f of it; work %+6.2f %% at %s (%d compressions)\n",
                    c.name, 100 * e.clapeyron, e.clapeyronAt, 100 * e.liquidCp, e.liquidCpAt, 100 * e.vapourCpSat,
                    e.vapourCpSatAt, e.vapourCpMin, 100 * e.work, e.workAt.c_str(), e.workPoints);

    EXPECT_LE(std::fabs(100 * e.clapeyron), c.clapeyron) << c.name << " at " << e.clapeyronAt << " °C";
    EXPECT_LE(std::fabs(100 * e.liquidCp), c.liquidCp) << c.name << " at " << e.liquidCpAt << " °C";
    EXPECT_LE(std::fabs(100 * e.vapourCpSat), c.vapourCpSat) << c.name << " at Ts " << e.vapourCpSatAt << " °C";
    EXPECT_GE(e.vapourCpMin, c.vapourCpMin) << c.name;
    EXPECT_GE(e.workPoints, 12) << c.name << ": too few compressions within the fitted superheat";
    EXPECT_LE(std::fabs(100 * e.work), c.work) << c.name << " at " << e.workAt;
}

INSTANTIATE_TEST_SUITE_P(Shipped, RefrigConsistency, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

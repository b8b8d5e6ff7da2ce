/*
 * Tests the moist-air library against reference values and checks how it behaves on bad input.
 * SetState takes a pressure, two values and a mode. AirState reads the same pair from an input
 * record. Both set the status that PsyStatus reports, and a later good call clears it. The checks
 * cover the record's layout, saturation and state values, transport properties, and the standard
 * atmosphere with its inverse. They also require that every usable pair rebuilds the same state,
 * and that no input, however extreme, leaves a NaN or an infinity in the record. The mode table is
 * checked in both directions.
 */
#include "thermo/Psychrometrics.h"
#include "base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

constexpr double kStd = 101.325; // kPa
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Every usable pair, as the state window's table gives it: mode, first field, second field.
struct ModePair {
    int mode;
    TAirState::Field a, b;
};
// These are 26 modes. The numbers missing from 0 to 32 (6, 20 to 24 and 27) have no pair, which
// the ModeTable test checks.
const std::vector<ModePair> kPairs = {
    {0, TAirState::fDb, TAirState::fWb},  {1, TAirState::fDb, TAirState::fHa},  {2, TAirState::fDb, TAirState::fWa},
    {3, TAirState::fDb, TAirState::fRh},  {4, TAirState::fDb, TAirState::fTd},  {5, TAirState::fDb, TAirState::fPv},
    {7, TAirState::fDb, TAirState::fRo},  {8, TAirState::fWb, TAirState::fHa},  {9, TAirState::fWb, TAirState::fWa},
    {10, TAirState::fWb, TAirState::fRh}, {11, TAirState::fWb, TAirState::fTd}, {12, TAirState::fWb, TAirState::fPv},
    {13, TAirState::fWb, TAirState::fPs}, {14, TAirState::fWb, TAirState::fRo}, {15, TAirState::fHa, TAirState::fWa},
    {16, TAirState::fHa, TAirState::fRh}, {17, TAirState::fHa, TAirState::fTd}, {18, TAirState::fHa, TAirState::fPv},
    {19, TAirState::fHa, TAirState::fPs}, {25, TAirState::fWa, TAirState::fRh}, {26, TAirState::fWa, TAirState::fPs},
    {28, TAirState::fRh, TAirState::fTd}, {29, TAirState::fRh, TAirState::fPv}, {30, TAirState::fRh, TAirState::fPs},
    {31, TAirState::fTd, TAirState::fPs}, {32, TAirState::fPv, TAirState::fPs},
};

// Checks each of the 15 fields, so that a single NaN or infinity anywhere in a record fails the
// test.
bool AllFinite(const TAirState& s)
{
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        if (!std::isfinite(s.field(i)))
            return false;
    return true;
}

// A failure is reported through EXPECT_EQ with the inputs, but the record is still returned. The
// calling test then goes on and shows which values went wrong.
TAirState FromDbRh(double p, double db, double rh)
{
    TPsychrometrics psy;
    TAirState s;
    EXPECT_EQ(psy.SetState(s, p, db, rh, 3), psOk) << p << " kPa " << db << " °C rh " << rh;
    return s;
}

// The digits a reference value is printed with: half a unit of its last place.
void ExpectDigits(double actual, double printed, double lastPlace, const std::string& what)
{
    // The tolerance is half a unit of the last printed place. For example, 0.013310 printed to
    // 1e-6 accepts 0.0133095 to 0.0133105. The extra 1e-12 keeps a value that lands exactly on
    // that edge from failing through rounding.
    EXPECT_NEAR(actual, printed, 0.5 * lastPlace + 1e-12) << what;
}

} // namespace

// field(i) and the named members share the same memory: pa is field 0, cp field 10 and ma field
// 14. The PSX file's byte offsets, 8 times the field number, depend on this order.
TEST(Psychrometrics, RecordIsFifteenDoublesInTheStoredOrder)
{
    TAirState s;
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        s.field(i) = i + 1;
    const double* raw = reinterpret_cast<const double*>(&s);
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        EXPECT_EQ(raw[i], i + 1);
    EXPECT_EQ(s.pa, 1);
    EXPECT_EQ(s.cp, 11);
    EXPECT_EQ(s.ma, 15);
}

TEST(Psychrometrics, SaturationReferenceValues)
{
    struct Row {
        double t, pws, Ws, hs;
    };
    const Row rows[] = {
        {-20, 0.10326, 0.000634, -18.557},
        {0, 0.61115, 0.003774, 9.439},
        {20, 2.33880, 0.014695, 57.419},
        {40, 7.38346, 0.048883, 166.132},
    };
    for (const Row& r : rows) {
        const TAirState s = FromDbRh(kStd, r.t, 1.0);
        const std::string at = "at " + FloatToStr(r.t) + " °C";
        // The ratio bounds the relative error at every temperature. ExpectDigits bounds the
        // absolute error to the printed digits.
        EXPECT_NEAR(s.ps / r.pws, 1.0, 5e-5) << "pws " << at;
        ExpectDigits(s.ps, r.pws, 1e-5, "pws " + at);
        ExpectDigits(s.wa, r.Ws, 1e-6, "Ws " + at);
        ExpectDigits(s.ha, r.hs, 1e-3, "hs " + at);
        // At rh 1 the air is saturated, so the wet bulb and the dew point both equal the dry bulb.
        EXPECT_NEAR(s.wb, r.t, 1e-9) << "saturated wet bulb " << at;
        EXPECT_NEAR(s.td, r.t, 1e-9) << "saturated dew point " << at;
    }
}

TEST(Psychrometrics, StateReferenceValues)
{
    struct Row {
        double db, rh, wb, W, td, h, v;
    };
    const Row rows[] = {
        {30, 0.5, 22.0050, 0.013310, 18.4466, 64.212, 0.87717},
        {25, 0.6, 19.4713, 0.011895, 16.7011, 55.453, 0.86078},
        {-10, 0.8, -10.6480, 0.001279, -12.4896, -6.885, 0.74701},
    };
    for (const Row& r : rows) {
        const TAirState s = FromDbRh(kStd, r.db, r.rh);
        const std::string at = FloatToStr(r.db) + " °C, rh " + FloatToStr(r.rh);
        ExpectDigits(s.wb, r.wb, 1e-4, "wet bulb " + at);
        ExpectDigits(s.wa, r.W, 1e-6, "humidity ratio " + at);
        ExpectDigits(s.td, r.td, 1e-4, "dew point " + at);
        ExpectDigits(s.ha, r.h, 1e-3, "enthalpy " + at);
        ExpectDigits(s.v, r.v, 1e-5, "specific volume " + at);
        // The specific volume is per kg of dry air, so the density adds the vapour's mass: (1 + W)
        // / v. The cp check is the moist-air heat capacity per kg of dry air, 1.006 + 1.86 W.
        EXPECT_NEAR(s.ro, (1 + s.wa) / s.v, 1e-12);
        EXPECT_NEAR(s.cp, 1.006 + 1.86 * s.wa, 1e-12);
    }

    TPsychrometrics psy;
    TAirState s;
    // Mode 0 gives the wet bulb directly, so 30 °C dry bulb with 20 °C wet bulb must give a
    // humidity ratio of 0.010517.
    EXPECT_EQ(psy.SetState(s, kStd, 30, 20, 0), psOk);
    ExpectDigits(s.wa, 0.010517, 1e-6, "humidity ratio of 30/20");
}

TEST(Psychrometrics, TransportPropertiesOfTheAir)
{
    const TAirState s = FromDbRh(kStd, 0, 0.5);
    EXPECT_NEAR(s.mu, 1.716e-5, 1e-12);      // Pa·s at 0 °C
    // The conductivity is stored in kW/(m·K), hence 0.0241 W/(m·K) times 0.001.
    EXPECT_NEAR(s.k, 0.0241 * 0.001, 1e-12); // kW/(m·K) at 0 °C
    const TAirState hot = FromDbRh(kStd, 50, 0.5);
    EXPECT_GT(hot.mu, s.mu);
    EXPECT_GT(hot.k, s.k);
}

TEST(Psychrometrics, StandardAtmosphere)
{
    TPsychrometrics psy;
    // An altitude of 1500 m gives 84.5559 kPa. Each round trip below checks that Altitude undoes
    // AtmPressure over heights and over pressures from 60 to 130 kPa.
    EXPECT_NEAR(psy.AtmPressure(1500), 84.5559, 0.5e-4);
    EXPECT_EQ(psy.PsyStatus(), psOk);
    EXPECT_NEAR(psy.AtmPressure(0), kStd, 1e-12);
    for (double z : {-1401.35, 0.0, 850.0, 3063.8, 10000.0})
        EXPECT_NEAR(psy.Altitude(psy.AtmPressure(z)), z, 1e-7) << z << " m";
    EXPECT_NEAR(psy.Altitude(kStd), 0.0, 1e-9);
    for (double p : {60.0, 84.5559, kStd, 130.0})
        EXPECT_NEAR(psy.AtmPressure(psy.Altitude(p)), p, 1e-10 * p) << p << " kPa";
}

TEST(Psychrometrics, StandardAtmosphereOutsideItsRange)
{
    TPsychrometrics psy;
    // An input outside the model's range still returns a finite value, but the status says it is
    // not valid. The status is then cleared by the good call at the end of the test.
    for (double z : {kNaN, kInf, -kInf, 5e4, 1e300, -1e300}) {
        const double p = psy.AtmPressure(z);
        EXPECT_TRUE(std::isfinite(p)) << z;
        EXPECT_NE(psy.PsyStatus(), psOk) << z;
    }
    for (double p : {kNaN, kInf, 0.0, -5.0}) {
        EXPECT_TRUE(std::isfinite(psy.Altitude(p))) << p;
        EXPECT_NE(psy.PsyStatus(), psOk) << p;
    }
    psy.Altitude(90);
    EXPECT_EQ(psy.PsyStatus(), psOk) << "a good call clears the status";
}

// A state built from dry bulb and relative humidity, rebuilt from any usable pair of
// its own fields, is the same state.
TEST(Psychrometrics, EveryModeRoundTrips)
{
    // The test rebuilds 4 pressures times 10 dry bulbs times 5 humidities, 200 states, from each
    // of the 26 pairs: 5200 rebuilds in all. Dry bulbs of -0.3 and 0.2 °C sit either side of
    // freezing, where the wet-bulb equation changes.
    TPsychrometrics psy;
    for (double p : {60.0, 84.5559, kStd, 130.0}) {
        for (double db : {-60.0, -40.0, -10.0, -0.3, 0.2, 5.0, 20.0, 35.0, 60.0, 85.0}) {
            for (double rh : {0.01, 0.15, 0.5, 0.85, 1.0}) {
                TAirState s = FromDbRh(p, db, rh);
                s.ma = 1.25; // the coil's mass flow travels with the record
                for (const ModePair& m : kPairs) {
                    // Only the pressure, the pair and the mass flow are filled in, so every other
                    // field must come from the pair alone.
                    TAirState in;
                    in.pa = p;
                    in.field(m.a) = s.field(m.a);
                    in.field(m.b) = s.field(m.b);
                    in.ma = s.ma;
                    TAirState out;
                    ASSERT_EQ(psy.AirState(out, in, m.mode), psOk)
                        << "mode " << m.mode << " at " << p << " kPa, " << db << " °C, rh " << rh;
                    for (int i = 0; i < TAirState::kFieldCount; ++i) {
                        // The tolerance is a relative 1e-8 plus 1e-12, so fields near zero, such
                        // as the humidity ratio at rh 0.01 and -60 °C, are not held to an
                        // impossible relative bound.
                        const double tol = 1e-8 * std::fabs(s.field(i)) + 1e-12;
                        ASSERT_NEAR(out.field(i), s.field(i), tol) << "field " << i << " of mode " << m.mode << " at "
                                                                   << p << " kPa, " << db << " °C, rh " << rh;
                    }
                    // The check is exact equality, because the given pair is copied into the
                    // result and not recomputed.
                    EXPECT_EQ(out.field(m.a), in.field(m.a)) << "the given pair is kept as given";
                    EXPECT_EQ(out.field(m.b), in.field(m.b)) << "the given pair is kept as given";
                }
            }
        }
    }
}

TEST(Psychrometrics, SetStateAgreesWithAirStateAndKeepsTheMassFlow)
{
    TPsychrometrics psy;
    const TAirState ref = FromDbRh(kStd, 27, 0.4);
    for (const ModePair& m : kPairs) {
        TAirState s;
        s.ma = 3.5;
        // The mass flow is preset to 3.5 so that a SetState which overwrote it would fail the
        // check below.
        ASSERT_EQ(psy.SetState(s, kStd, ref.field(m.a), ref.field(m.b), m.mode), psOk) << m.mode;
        EXPECT_NEAR(s.wb, ref.wb, 1e-9) << m.mode;
        EXPECT_NEAR(s.wa, ref.wa, 1e-12) << m.mode;
        EXPECT_EQ(s.ma, 3.5) << "SetState leaves the mass flow alone";
    }
    TAirState inPlace = ref;
    inPlace.ma = 0.75;
    inPlace.db = 40;
    // Mode 2 pairs dry bulb with humidity ratio. Warming the record to 40 °C with the same
    // humidity ratio must lower the relative humidity. The output record is the input record here,
    // so the pair has to be read before any field is written.
    ASSERT_EQ(psy.AirState(inPlace, inPlace, 2), psOk) << "out and in the same record";
    EXPECT_EQ(inPlace.db, 40);
    EXPECT_EQ(inPlace.wa, ref.wa);
    EXPECT_EQ(inPlace.ma, 0.75);
    EXPECT_LT(inPlace.rh, ref.rh);
}

// Around 0 °C the wet-bulb equation changes from ice to water, and some humidity ratios
// have a wet bulb on each side. Whatever the library picks must give the humidity ratio back.
TEST(Psychrometrics, WetBulbsAroundFreezingAreConsistent)
{
    TPsychrometrics psy;
    for (double db : {-0.5, 0.0, 0.3, 2.0, 5.0}) {
        // A step of 0.0625 is exact in binary, so the loop lands on 0 and 1 exactly: 33 wet bulbs
        // from -1 to 1.
        for (double wb = -1.0; wb <= 1.0; wb += 0.0625) {
            if (wb > db)
                continue;
            TAirState s;
            ASSERT_EQ(psy.SetState(s, kStd, db, wb, 0), psOk) << db << "/" << wb;
            TAirState back;
            // The chain goes from wet bulb to humidity ratio, back to a wet bulb, then to the
            // humidity ratio again. Whichever wet bulb the library picks must lead back to the
            // same humidity ratio.
            ASSERT_EQ(psy.SetState(back, kStd, db, s.wa, 2), psOk) << db << "/" << wb;
            TAirState again;
            ASSERT_EQ(psy.SetState(again, kStd, db, back.wb, 0), psOk) << db << "/" << wb;
            EXPECT_NEAR(again.wa, s.wa, 1e-12) << db << "/" << wb;
            EXPECT_LE(back.wb, db + 1e-9);
            // Any wet bulb must lie between the dew point and the dry bulb.
            EXPECT_GE(back.wb, back.td - 1e-9);
            // Only wet bulbs from -0.5 °C up to below 0 °C may have two solutions, so outside that
            // band the first wet bulb must come back.
            if (wb >= 0 || wb < -0.5) {
                EXPECT_NEAR(back.wb, wb, 1e-9) << db << "/" << wb << " has one wet bulb";
            }
        }
    }
}

TEST(Psychrometrics, WetBulbFunction)
{
    TPsychrometrics psy;
    const TAirState s = FromDbRh(kStd, 30, 0.5);
    // Modes 3, 2 and 1 take relative humidity, humidity ratio and enthalpy after the dry bulb.
    // Each must give the very wet bulb that the full state holds.
    EXPECT_DOUBLE_EQ(psy.WetBulb(kStd, 30, 0.5, 3), s.wb);
    EXPECT_DOUBLE_EQ(psy.WetBulb(kStd, 30, s.wa, 2), s.wb);
    EXPECT_DOUBLE_EQ(psy.WetBulb(kStd, 30, s.ha, 1), s.wb);
    EXPECT_EQ(psy.PsyStatus(), psOk);
    // Mode 9 pairs wet bulb with humidity ratio and so takes no dry bulb. WetBulb refuses it with
    // psBadMode but still returns a finite number.
    EXPECT_TRUE(std::isfinite(psy.WetBulb(kStd, 30, 0.5, 9)));
    EXPECT_EQ(psy.PsyStatus(), psBadMode) << "mode 9 does not take the dry bulb";
    EXPECT_TRUE(std::isfinite(psy.WetBulb(kNaN, 30, 0.5, 3)));
    EXPECT_EQ(psy.PsyStatus(), psBadInput);
}

// Pairs with no physical state give a non-zero status and a record without NaN.
TEST(Psychrometrics, InputsWithoutAPhysicalState)
{
    struct Case {
        const char* what;
        int mode;
        double p, x1, x2;
        int status;
    };
    // The cases are grouped by status. Non-finite or non-positive pressure and non-finite inputs
    // give psBadInput, and unused or out-of-table modes give psBadMode. Pairs no air can have give
    // psNonPhysical, and magnitudes beyond the equations give psOutOfRange. A pair that fixes no
    // single state gives psNoSolution.
    const Case cases[] = {
        {"pressure not a number", 3, kNaN, 20, 0.5, psBadInput},
        {"infinite pressure", 3, kInf, 20, 0.5, psBadInput},
        {"negative pressure", 3, -101.325, 20, 0.5, psBadInput},
        {"zero pressure", 0, 0, 20, 15, psBadInput},
        {"dry bulb not a number", 3, kStd, kNaN, 0.5, psBadInput},
        {"infinite humidity", 2, kStd, 20, -kInf, psBadInput},
        {"unused mode 6", 6, kStd, 20, 2.3, psBadMode},
        {"mode out of the table", 99, kStd, 20, 0.5, psBadMode},
        {"negative mode", -1, kStd, 20, 0.5, psBadMode},
        {"relative humidity above 1", 3, kStd, 20, 1.2, psNonPhysical},
        {"negative relative humidity", 3, kStd, 20, -0.2, psNonPhysical},
        {"wet bulb above dry bulb", 0, kStd, 20, 25, psNonPhysical},
        {"wet bulb above boiling", 0, kStd, 150, 120, psNonPhysical},
        {"enthalpy below dry air", 1, kStd, 20, 10, psNonPhysical},
        {"humidity ratio below zero", 2, kStd, 20, -0.01, psNonPhysical},
        {"absurd humidity ratio", 2, kStd, 20, 1e300, psNonPhysical},
        {"dew point above dry bulb", 4, kStd, 20, 25, psNonPhysical},
        {"vapour pressure above the pressure", 5, kStd, 20, 150, psNonPhysical},
        {"density of nothing", 7, kStd, 20, 0, psNonPhysical},
        {"density far too high", 7, kStd, 20, 50, psNonPhysical},
        {"vapour saturated above 100 °C", 3, kStd, 150, 1.0, psNonPhysical},
        {"dry bulb far too high", 3, kStd, 1e6, 0.5, psOutOfRange},
        {"dry bulb far too low", 3, kStd, -1e6, 0.5, psOutOfRange},
        {"pressure far too high", 3, 1e300, 20, 0.5, psOutOfRange},
        {"pressure far too low", 3, 1e-300, 20, 0.5, psOutOfRange},
        {"wet bulb 0 °C and enthalpy", 8, kStd, 0, 9.0, psNoSolution},
        {"relative humidity above 1 with a wet bulb", 10, kStd, 20, 1.5, psNonPhysical},
        {"density above saturation at the wet bulb", 14, kStd, 20, 1.5, psNonPhysical},
        {"enthalpy beyond the range", 16, kStd, 1e7, 0.01, psOutOfRange},
        {"enthalpy beyond what the relative humidity allows", 16, kStd, 1e12, 0.5, psOutOfRange},
        {"enthalpy below the range", 16, kStd, -500, 0.5, psOutOfRange},
        {"dry air fixes no dry bulb", 25, kStd, 0, 0, psNoSolution},
        {"negative saturation pressure", 26, kStd, 0.01, -3, psNonPhysical},
        {"saturation pressure beyond the range", 32, kStd, 1, 1e5, psOutOfRange},
        {"relative humidity zero with a dew point", 28, kStd, 0, 10, psNonPhysical},
    };
    for (const Case& c : cases) {
        TPsychrometrics psy;
        TAirState s;
        const int status = psy.SetState(s, c.p, c.x1, c.x2, c.mode);
        EXPECT_EQ(status, c.status) << c.what;
        // The status returned and the status kept in the object must always agree.
        EXPECT_EQ(psy.PsyStatus(), status) << c.what;
        EXPECT_TRUE(AllFinite(s)) << c.what;

        TAirState in;
        in.pa = c.p;
        int f1 = 0, f2 = 0;
        // For a mode with no pair the input record keeps its defaults, and AirState must still
        // answer with psBadMode.
        if (PsyModeFields(c.mode, f1, f2)) {
            in.field(f1) = c.x1;
            in.field(f2) = c.x2;
        }
        TAirState out;
        EXPECT_EQ(psy.AirState(out, in, c.mode), c.status) << c.what;
        EXPECT_TRUE(AllFinite(out)) << c.what;
    }
}

// Every mode with every combination of extreme values: a finite record, and a zero
// status only for a state that is physical.
TEST(Psychrometrics, ExtremeInputsNeverGiveNaN)
{
    // The test runs 13 values for each of the two inputs at 6 pressures for 26 modes: 26364 calls.
    const double values[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e-300, 0.0, -1.0, 0.5, 1.0, 20.0, 150.0, 1e6};
    TPsychrometrics psy;
    for (const ModePair& m : kPairs) {
        for (double p : {kStd, 1e-300, 1e300, -1.0, 0.0, 60.0}) {
            for (double x1 : values) {
                for (double x2 : values) {
                    TAirState s;
                    const int status = psy.SetState(s, p, x1, x2, m.mode);
                    ASSERT_TRUE(AllFinite(s)) << "mode " << m.mode << " p " << p << " x " << x1 << ", " << x2;
                    if (status != psOk)
                        continue;
                    // A psOk result must describe real air: relative humidity from 0 to 1, wet
                    // bulb not above dry bulb, a humidity ratio that is not negative, and a dry
                    // bulb within -100 to 200 °C.
                    EXPECT_GE(s.rh, -1e-9) << "mode " << m.mode << " p " << p << " x " << x1 << ", " << x2;
                    EXPECT_LE(s.rh, 1 + 1e-9) << "mode " << m.mode << " p " << p << " x " << x1 << ", " << x2;
                    EXPECT_LE(s.wb, s.db + 1e-9) << "mode " << m.mode << " p " << p << " x " << x1 << ", " << x2;
                    EXPECT_GE(s.wa, -1e-12) << "mode " << m.mode << " p " << p << " x " << x1 << ", " << x2;
                    EXPECT_GE(s.db, -100.0);
                    EXPECT_LE(s.db, 200.0);
                }
            }
        }
    }
}

TEST(Psychrometrics, ANonPhysicalStateShowsWhatIsWrong)
{
    TPsychrometrics psy;
    TAirState s;
    EXPECT_EQ(psy.SetState(s, kStd, 20, 1.2, 3), psNonPhysical);
    // A non-physical result keeps what was computed, here rh 1.2 with a wet bulb above the dry
    // bulb, so the user sees which value is impossible.
    EXPECT_NEAR(s.rh, 1.2, 1e-12) << "the record shows the supersaturation";
    EXPECT_GT(s.wb, s.db);
    EXPECT_EQ(psy.SetState(s, kStd, 20, 10, 1), psNonPhysical);
    EXPECT_LT(s.wa, 0) << "enthalpy below dry air gives a negative humidity ratio";
    EXPECT_EQ(psy.SetState(s, kStd, 1e6, 0.5, 3), psOutOfRange);
    // An out-of-range dry bulb is clamped to 200 °C, the top of the equations' range.
    EXPECT_EQ(s.db, 200) << "clamped to the range of the equations";
    EXPECT_EQ(psy.SetState(s, kStd, 20, 0.5, 3), psOk) << "a good call clears the status";
}

TEST(Psychrometrics, InputThatCannotBeComputedLeavesTheRecord)
{
    TPsychrometrics psy;
    TAirState s = FromDbRh(kStd, 25, 0.5);
    const TAirState before = s;
    // Bad input and a bad mode return before anything is written, so the earlier state must
    // survive field by field.
    EXPECT_EQ(psy.SetState(s, -1, 30, 0.5, 3), psBadInput);
    EXPECT_EQ(psy.SetState(s, kStd, 30, 0.5, 6), psBadMode);
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        EXPECT_EQ(s.field(i), before.field(i)) << i;

    TAirState garbage;
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        garbage.field(i) = kNaN;
    TAirState out = before;
    // Even with every input field NaN, the output must stay finite.
    EXPECT_EQ(psy.AirState(out, garbage, 3), psBadInput);
    EXPECT_TRUE(AllFinite(out)) << "never a NaN, not even one handed in";
}

TEST(Psychrometrics, DryAirIsAState)
{
    TPsychrometrics psy;
    TAirState s;
    // Dry air at rh 0 is a valid state: the humidity ratio is exactly 0, and the wet bulb lies
    // below the dry bulb but above 0 °C.
    EXPECT_EQ(psy.SetState(s, kStd, 20, 0.0, 3), psOk);
    EXPECT_EQ(s.wa, 0);
    EXPECT_LT(s.wb, 20);
    EXPECT_GT(s.wb, 0);
    EXPECT_TRUE(AllFinite(s));
}

TEST(Psychrometrics, ModeTable)
{
    for (const ModePair& m : kPairs) {
        int a = -1, b = -1;
        ASSERT_TRUE(PsyModeFields(m.mode, a, b)) << m.mode;
        EXPECT_EQ(a, m.a) << m.mode;
        EXPECT_EQ(b, m.b) << m.mode;
        // PsyModeOfPair accepts the pair in either order, so the reversed pair must find the same
        // mode.
        EXPECT_EQ(PsyModeOfPair(m.b, m.a), m.mode);
    }
    int a = 0, b = 0;
    for (int mode : {6, 20, 21, 22, 23, 24, 27, 33, -1})
        EXPECT_FALSE(PsyModeFields(mode, a, b)) << mode;
    // The remaining pairs fix no state. The dry bulb alone sets the saturation pressure, a
    // humidity ratio and a dew point measure the same moisture, and neither pressure nor cp can
    // serve as one of the two.
    EXPECT_EQ(PsyModeOfPair(TAirState::fDb, TAirState::fPs), -1) << "the dry bulb fixes ps";
    EXPECT_EQ(PsyModeOfPair(TAirState::fWa, TAirState::fTd), -1) << "two measures of moisture";
    EXPECT_EQ(PsyModeOfPair(TAirState::fPa, TAirState::fDb), -1);
    EXPECT_EQ(PsyModeOfPair(TAirState::fDb, TAirState::fCp), -1);
}

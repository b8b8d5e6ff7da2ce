#include "thermo/Psychrometrics.h"

#include "thermo/PsyEquations.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pelkaron {

using namespace psy;

namespace {

using F = TAirState::Field;

// The usable pairs and their mode numbers.
struct ModeRow {
    int mode;
    int field1, field2;
};
constexpr ModeRow kModes[] = {
    {0, F::fDb, F::fWb},  {1, F::fDb, F::fHa},  {2, F::fDb, F::fWa},  {3, F::fDb, F::fRh},  {4, F::fDb, F::fTd},
    {5, F::fDb, F::fPv},  {7, F::fDb, F::fRo},  {8, F::fWb, F::fHa},  {9, F::fWb, F::fWa},  {10, F::fWb, F::fRh},
    {11, F::fWb, F::fTd}, {12, F::fWb, F::fPv}, {13, F::fWb, F::fPs}, {14, F::fWb, F::fRo}, {15, F::fHa, F::fWa},
    {16, F::fHa, F::fRh}, {17, F::fHa, F::fTd}, {18, F::fHa, F::fPv}, {19, F::fHa, F::fPs}, {25, F::fWa, F::fRh},
    {26, F::fWa, F::fPs}, {28, F::fRh, F::fTd}, {29, F::fRh, F::fPv}, {30, F::fRh, F::fPs}, {31, F::fTd, F::fPs},
    {32, F::fPv, F::fPs},
};

// Pressures the library computes with, kPa; outside them the equations over- or underflow.
constexpr double kPMin = 1e-3;
constexpr double kPMax = 1e5;
// What counts as rounding when a state is tested for saturation, fraction or K.
constexpr double kRound = 1e-9;

// The status of one computation: the first problem found is the one reported.
struct Status {
    int code = psOk;
    void Set(int c)
    {
        if (code == psOk)
            code = c;
    }
};

// A temperature input, clamped to the range of the equations.
double RangedT(double t, Status& st)
{
    if (t < kTMin || t > kTMax) {
        st.Set(psOutOfRange);
        return std::clamp(t, kTMin, kTMax);
    }
    return t;
}

// A wet-bulb input: in range and below the boiling point.
double RangedWb(double p, double wb, Status& st)
{
    wb = RangedT(wb, st);
    if (SatPressure(wb) < p)
        return wb;
    st.Set(psNonPhysical);
    return MaxWetBulb(p);
}

// A relative-humidity input, for the searches that need it within 0..1.
double UnitRh(double rh, Status& st)
{
    if (rh < 0 || rh > 1 + kRound) {
        st.Set(psNonPhysical);
        return std::clamp(rh, 0.0, 1.0);
    }
    return std::min(rh, 1.0);
}

// The dry bulb at which the saturation pressure is ps.
double DbFromSat(double ps, Status& st)
{
    if (!(ps > 0))
        st.Set(psNonPhysical);
    else if (ps < SatPressure(kTMin) || ps > SatPressure(kTMax))
        st.Set(psOutOfRange);
    return SatTemperature(ps);
}

// Humidity ratio from a vapour pressure, which must stay below the barometric pressure.
double WFromPv(double p, double pv, Status& st)
{
    if (pv >= p)
        st.Set(psNonPhysical);
    return HumRatioFromVapPres(p, pv);
}

// Solves f(db) = 0 for a function monotone on [a, b]. When the root lies beyond an
// end by more than fTol (in f), gives that end and sets the status beyondA or beyondB.
double SearchDb(const std::function<double(double)>& f, double a, double b, double fTol, int beyondA, int beyondB,
                Status& st)
{
    const double fa = f(a), fb = f(b);
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    if ((fa > 0) == (fb > 0)) {
        const bool nearA = std::fabs(fa) < std::fabs(fb);
        if (std::fabs(nearA ? fa : fb) > fTol)
            st.Set(nearA ? beyondA : beyondB);
        return nearA ? a : b;
    }
    return SolveBracketed(f, a, b, fa, fb);
}

// What a mode's pair reduces to: dry bulb and humidity ratio, and the wet bulb
// or dew point when the pair gave it.
struct Reduced {
    double db = 0, W = 0;
    bool hasWb = false, hasTd = false;
    double wb = 0, td = 0;
};

// The dry bulb on the wet-bulb line tw where the air is dry, capped at the range's top.
double DryEndOfWetBulbLine(double p, double tw, int& beyond)
{
    const double t0 = DryBulbFromWetBulb(p, tw, 0.0);
    beyond = t0 > kTMax ? psOutOfRange : psNonPhysical;
    return std::min(t0, kTMax);
}

// The dry bulb on the wet-bulb line tw where the relative humidity is rh.
double DbOnWetBulbLineAtRh(double p, double tw, double rh, Status& st)
{
    int beyond = psOk;
    const double tDry = DryEndOfWetBulbLine(p, tw, beyond);
    const double unitRh = UnitRh(rh, st);
    return SearchDb(
        [&](double t) { return VapPresFromHumRatio(p, HumRatioFromWetBulb(p, t, tw)) / SatPressure(t) - unitRh; }, tw,
        tDry, kRound, psNonPhysical, beyond, st);
}

// The dry bulb on the wet-bulb line tw where the density is rho.
double DbOnWetBulbLineAtDensity(double p, double tw, double rho, Status& st)
{
    int beyond = psOk;
    const double tDry = DryEndOfWetBulbLine(p, tw, beyond);
    return SearchDb([&](double t) { return Density(p, t, HumRatioFromWetBulb(p, t, tw)) - rho; }, tw, tDry,
                    kRound * std::fabs(rho), psNonPhysical, beyond, st);
}

// Enthalpy h and relative humidity rh: the dry bulb is searched up to where
// the vapour pressure would reach p.
void ReduceEnthalpyAndRh(double p, double h, double rh, Reduced& r, Status& st)
{
    const double unitRh = UnitRh(rh, st);
    auto humRatio = [&](double t) { return HumRatioFromVapPres(p, unitRh * SatPressure(t)); };
    double top = kTMax;
    if (unitRh > 0 && p / unitRh < SatPressure(kTMax))
        top = SatTemperature(p / unitRh) - 1e-6; // where the vapour pressure would reach p
    r.db = SearchDb([&](double t) { return Enthalpy(t, humRatio(t)) - h; }, kTMin, top, 0.0, psOutOfRange, psOutOfRange,
                    st);
    r.W = humRatio(r.db);
}

// The dry bulb where the vapour pressure pv is the fraction rh of saturation.
double DbFromPvAndRh(double pv, double rh, Status& st)
{
    if (!(rh > 0) || !(pv > 0)) {
        // Dry air fixes no dry bulb; a negative relative humidity or vapour pressure is not physical.
        st.Set(rh == 0 && pv == 0 ? psNoSolution : psNonPhysical);
        return 0;
    }
    return DbFromSat(pv / rh, st);
}

// Reduces a mode's pair (x1, x2) to dry bulb and humidity ratio.
void Reduce(double p, int mode, double x1, double x2, Reduced& r, Status& st)
{
    auto wetBulb = [&](double wb) {
        r.hasWb = true;
        return r.wb = RangedWb(p, wb, st);
    };
    auto dewPoint = [&](double td) {
        r.hasTd = true;
        return r.td = RangedT(td, st);
    };
    // One line per mode, as a table.
    // clang-format off
    switch (mode) {
    case 0: r.db = RangedT(x1, st); r.W = HumRatioFromWetBulb(p, r.db, wetBulb(x2)); break;
    case 1: r.db = RangedT(x1, st); r.W = HumRatioFromEnthalpy(r.db, x2); break;
    case 2: r.db = RangedT(x1, st); r.W = x2; break;
    case 3: r.db = RangedT(x1, st); r.W = WFromPv(p, x2 * SatPressure(r.db), st); break;
    case 4: r.db = RangedT(x1, st); r.W = WFromPv(p, SatPressure(dewPoint(x2)), st); break;
    case 5: r.db = RangedT(x1, st); r.W = WFromPv(p, x2, st); break;
    case 7:
        r.db = RangedT(x1, st);
        r.W = HumRatioFromDensity(p, r.db, x2);
        if (r.W >= kWMax)
            st.Set(psNonPhysical);
        break;
    case 8: {
        const double tw = wetBulb(x1);
        if (!HumRatioFromWetBulbEnthalpy(p, tw, x2, r.W)) {
            st.Set(psNoSolution); // at 0 °C wet bulb the enthalpy is the same all along the line
            r.W = SatHumRatio(p, tw);
        }
        r.db = DryBulbFromWetBulb(p, tw, r.W);
        break;
    }
    case 9: r.W = x2; r.db = DryBulbFromWetBulb(p, wetBulb(x1), r.W); break;
    case 10:
    case 14: {
        const double tw = wetBulb(x1);
        r.db = mode == 10 ? DbOnWetBulbLineAtRh(p, tw, x2, st) : DbOnWetBulbLineAtDensity(p, tw, x2, st);
        r.W = std::max(HumRatioFromWetBulb(p, r.db, tw), 0.0);
        break;
    }
    case 11: r.W = WFromPv(p, SatPressure(dewPoint(x2)), st); r.db = DryBulbFromWetBulb(p, wetBulb(x1), r.W); break;
    case 12: r.W = WFromPv(p, x2, st); r.db = DryBulbFromWetBulb(p, wetBulb(x1), r.W); break;
    case 13: r.db = DbFromSat(x2, st); r.W = HumRatioFromWetBulb(p, r.db, wetBulb(x1)); break;
    case 15: r.W = x2; r.db = DryBulbFromEnthalpy(x1, r.W); break;
    case 16: ReduceEnthalpyAndRh(p, x1, x2, r, st); break;
    case 17: r.W = WFromPv(p, SatPressure(dewPoint(x2)), st); r.db = DryBulbFromEnthalpy(x1, r.W); break;
    case 18: r.W = WFromPv(p, x2, st); r.db = DryBulbFromEnthalpy(x1, r.W); break;
    case 19: r.db = DbFromSat(x2, st); r.W = HumRatioFromEnthalpy(r.db, x1); break;
    case 25: r.db = DbFromPvAndRh(VapPresFromHumRatio(p, x1), x2, st); r.W = x1; break;
    case 28: {
        const double pv = SatPressure(dewPoint(x2));
        r.db = DbFromPvAndRh(pv, x1, st);
        r.W = WFromPv(p, pv, st);
        break;
    }
    case 29: r.db = DbFromPvAndRh(x2, x1, st); r.W = WFromPv(p, x2, st); break;
    case 26: r.W = x1; r.db = DbFromSat(x2, st); break;
    case 30: r.db = DbFromSat(x2, st); r.W = WFromPv(p, x1 * x2, st); break;
    case 31: r.db = DbFromSat(x2, st); r.W = WFromPv(p, SatPressure(dewPoint(x1)), st); break;
    case 32: r.db = DbFromSat(x2, st); r.W = WFromPv(p, x1, st); break;
    default: st.Set(psBadMode); break;
    }
    // clang-format on
}

// Fills every field but ma from pressure, dry bulb and humidity ratio (and the
// wet bulb or dew point the pair gave), and tests whether the state is physical.
void Complete(TAirState& s, double p, const Reduced& r, Status& st)
{
    if (!std::isfinite(r.db) || !std::isfinite(r.W))
        st.Set(psNoSolution);
    const double db = std::isfinite(r.db) ? RangedT(r.db, st) : 0.0;
    double W = std::isfinite(r.W) ? r.W : 0.0;
    if (W < -1e-12 || W > kWMax)
        st.Set(psNonPhysical);
    W = std::clamp(W, kWMin, kWMax);

    s.pa = p;
    s.db = db;
    s.wa = W;
    s.ps = SatPressure(db);
    s.pv = VapPresFromHumRatio(p, W);
    s.rh = s.pv / s.ps;
    if (s.rh > 1 + kRound)
        st.Set(psNonPhysical);
    s.td = r.hasTd ? r.td : SatTemperature(s.pv);
    if (r.hasWb)
        s.wb = r.wb;
    else if (!WetBulbFromHumRatio(p, db, W, s.td, s.wb))
        st.Set(psNonPhysical);
    if (s.wb > db + kRound)
        st.Set(psNonPhysical);
    s.ha = Enthalpy(db, W);
    s.v = SpecificVolume(p, db, W);
    s.ro = (1 + W) / s.v;
    s.cp = 1.006 + 1.86 * W;
    s.k = Conductivity(db) * 0.001;
    s.mu = Viscosity(db);
}

// Replaces anything that is not a finite number; true when something was.
bool Sanitize(TAirState& s)
{
    bool replaced = false;
    for (int i = 0; i < TAirState::kFieldCount; ++i) {
        double& x = s.field(i);
        if (!std::isfinite(x)) {
            x = 0.0;
            replaced = i != F::fMa;
        }
    }
    return replaced;
}

} // namespace

const char* PsyStatusText(int status)
{
    switch (status) {
    case psOk: return "ok";
    case psBadInput: return "a value is not a number, or the pressure is not above zero";
    case psOutOfRange: return "a temperature or pressure is outside the range of the equations";
    case psNonPhysical: return "no physical state (above saturation, negative humidity or wet bulb above dry bulb)";
    case psNoSolution: return "the two properties do not fix one state";
    case psBadMode: return "the mode names no usable pair of properties";
    default: return "unknown status";
    }
}

bool PsyModeFields(int mode, int& field1, int& field2)
{
    for (const ModeRow& row : kModes) {
        if (row.mode == mode) {
            field1 = row.field1;
            field2 = row.field2;
            return true;
        }
    }
    return false;
}

int PsyModeOfPair(int field1, int field2)
{
    for (const ModeRow& row : kModes)
        if ((row.field1 == field1 && row.field2 == field2) || (row.field1 == field2 && row.field2 == field1))
            return row.mode;
    return -1;
}

int TPsychrometrics::AirState(TAirState& out, const TAirState& in, int mode)
{
    Status st;
    int f1 = 0, f2 = 0;
    const bool usable = PsyModeFields(mode, f1, f2);
    const double x1 = usable ? in.field(f1) : 0.0;
    const double x2 = usable ? in.field(f2) : 0.0;
    double p = in.pa;
    if (!usable)
        st.Set(psBadMode);
    else if (!std::isfinite(p) || !std::isfinite(x1) || !std::isfinite(x2) || !(p > 0))
        st.Set(psBadInput);
    if (st.code != psOk) {
        // Nothing can be computed: the record stays as it was.
        out = in;
        Sanitize(out);
        return status_ = st.code;
    }
    if (p < kPMin || p > kPMax) {
        st.Set(psOutOfRange);
        p = std::clamp(p, kPMin, kPMax);
    }

    Reduced r;
    Reduce(p, mode, x1, x2, r, st);
    TAirState result;
    Complete(result, p, r, st);
    if (st.code == psOk) {
        // The pair itself is kept as given, not as recomputed.
        result.field(f1) = x1;
        result.field(f2) = x2;
    }
    result.ma = in.ma;
    if (Sanitize(result))
        st.Set(psBadInput);
    out = result;
    return status_ = st.code;
}

bool TPsychrometrics::IsSelfContained(double pa, double x1, double x2)
{
    return std::isfinite(x1) && std::isfinite(x2) && pa >= kPMin && pa <= kPMax;
}

int TPsychrometrics::SetState(TAirState& state, double pa, double x1, double x2, int mode)
{
    int f1 = 0, f2 = 0;
    if (!PsyModeFields(mode, f1, f2)) {
        Sanitize(state);
        return status_ = psBadMode;
    }
    TAirState in = state;
    in.pa = pa;
    in.field(f1) = x1;
    in.field(f2) = x2;
    if (!std::isfinite(pa) || !std::isfinite(x1) || !std::isfinite(x2) || !(pa > 0)) {
        Sanitize(state);
        return status_ = psBadInput;
    }
    return AirState(state, in, mode);
}

double TPsychrometrics::WetBulb(double pa, double db, double x, int mode)
{
    int f1 = 0, f2 = 0;
    if (!PsyModeFields(mode, f1, f2) || f1 != F::fDb) {
        status_ = psBadMode;
        return std::isfinite(db) ? db : 0.0;
    }
    TAirState s;
    SetState(s, pa, db, x, mode);
    return s.wb;
}

double TPsychrometrics::Altitude(double pressure)
{
    if (!std::isfinite(pressure) || !(pressure > 0)) {
        status_ = psBadInput;
        return 0.0;
    }
    status_ = psOk;
    return psy::Altitude(pressure);
}

double TPsychrometrics::AtmPressure(double altitude)
{
    if (!std::isfinite(altitude)) {
        status_ = psBadInput;
        return 0.0;
    }
    const double p = psy::AtmPressure(altitude);
    if (!(p > 0) || !std::isfinite(p)) {
        status_ = psOutOfRange; // above the top of the standard atmosphere, or absurdly far below sea level
        return std::isfinite(p) ? 0.0 : kPMax;
    }
    status_ = psOk;
    return p;
}

} // namespace pelkaron

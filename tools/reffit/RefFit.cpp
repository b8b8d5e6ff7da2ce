#include "RefFit.h"

#include "CsvTable.h"
#include "LeastSquares.h"
#include "LevenbergMarquardt.h"
#include "RecordLibrary.h"
#include "ScalarSearch.h"
#include "SuperheatFit.h"
#include "base/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pelkaron::reffit {

namespace {

/// Below this tabulated glide (K) somewhere in the range a blend is written
/// with the bubble line equal to the dew line: the Antoine form cannot follow
/// a glide that vanishes, and separate lines would cross.
constexpr double kAzeotropeGlide = 0.05;

template <std::size_t N>
std::array<double, N> ToArray(const std::vector<double>& v)
{
    std::array<double, N> a{};
    std::copy_n(v.begin(), std::min(N, v.size()), a.begin());
    return a;
}

/// The tabulated glide at each row, K: the bubble-dew pressure ratio turned
/// into a temperature difference with the local slope of the dew line.
std::vector<double> TableGlide(const std::vector<SatRow>& rows)
{
    std::vector<double> g(rows.size(), 0.0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t a = i > 0 ? i - 1 : i, b = i + 1 < rows.size() ? i + 1 : i;
        if (a == b)
            continue;
        const double slope = (std::log(rows[b].pDew) - std::log(rows[a].pDew)) / (rows[b].T - rows[a].T);
        g[i] = std::log(rows[i].pBubble / rows[i].pDew) / slope;
    }
    return g;
}

/// A polynomial of the given degree fitted with the least relative error to
/// column(row) × scale over the rows where the column is tabulated; zeros
/// and a note when fewer than 10 rows have it.
template <std::size_t N>
std::array<double, N> FitColumn(const std::vector<SatRow>& rows, double SatRow::*column, double scale,
                                const std::string& what, std::vector<std::string>& notes, bool fallbackNote)
{
    std::vector<double> x, y, w;
    for (const SatRow& r : rows) {
        const double v = r.*column;
        if (std::isfinite(v) && v != 0) {
            x.push_back(r.T);
            y.push_back(v * scale);
            w.push_back(1.0 / std::fabs(v * scale));
        }
    }
    if (x.size() < 10) {
        notes.push_back(
            what + " is not tabulated: written as zeros \"0.0\"" +
            (fallbackNote ? std::string(", so the library falls back to R22's correlation") : std::string()));
        return {};
    }
    if (x.size() < rows.size())
        notes.push_back(
            Format("%s is tabulated from %0.0f to %0.0f °C only; fitted there", {what, x.front(), x.back()}));
    return ToArray<N>(FitPolynomial(x, y, static_cast<int>(N) - 1, w, FitNorm::Minimax));
}

} // namespace

std::string BlendFormula(const std::string& composition)
{
    std::string text = composition;
    const std::string unit = " mass%";
    if (text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0)
        return composition;
    text.resize(text.size() - unit.size());
    std::string names, shares;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        const std::size_t blank = part.rfind(' ');
        double share = 0;
        if (blank == std::string::npos || !TryStrToFloat(part.substr(blank + 1), share))
            return composition;
        if (!names.empty()) {
            names += '/';
            shares += '/';
        }
        names += part.substr(0, blank);
        shares += FormatValue("%g", share);
        start = end + 1;
    }
    return names + " " + shares + unit;
}

int ComponentCount(const std::string& composition)
{
    if (composition.find(" mass%") == std::string::npos)
        return 1;
    return static_cast<int>(std::count(composition.begin(), composition.end(), '/')) + 1;
}

TRefrigData IdentityRecord(const RefTables& t, const FitDomain& d)
{
    TRefrigData r = BuiltInR22(); // every coefficient is overwritten by the fit
    const FluidInfo& f = t.fluid;
    r.InternalNumber = t.id.internalNumber;
    r.RNumber = f.name;
    r.Formula = !t.id.formula.empty() ? t.id.formula : f.Pure() ? f.composition : BlendFormula(f.composition);
    r.ChemicalName = t.id.chemicalName;
    r.CASNumber = t.id.casNumber;
    r.Components = f.Pure() ? 1 : ComponentCount(f.composition);
    r.RefState = "IIR";
    r.SourceFile = t.saturationFile + " + " + t.superheatFile;
    r.FluidType = t.id.fluidType;
    r.TCrit = f.Tc;
    r.PCrit = f.pc;
    r.DCrit = f.rhoc;
    r.wm = f.M;
    r.TTrip = f.Ttriple;
    r.TBoil = f.nbpBubble;
    r.TMax = d.THigh;
    r.TMin = d.TLow;
    return r;
}

std::array<double, 3> FitAntoine(std::span<const double> T, std::span<const double> p)
{
    std::vector<double> lnp(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        lnp[i] = std::log(p[i]);
    const std::vector<double> ones(T.size(), 1.0);
    const double Tmin = *std::min_element(T.begin(), T.end());
    // For a given c the form is linear in a and b; the error in ln p is
    // the relative pressure error to within its square.
    auto linear = [&](double c, std::array<double, 3>* out) -> double {
        Matrix A(0, 0);
        for (double Ti : T)
            A.AddRow(std::array<double, 2>{1.0, 1.0 / (Ti + c)});
        const LinearSolution s = SolveMinimax(A, lnp, ones);
        if (!s.fullRank)
            return INFINITY;
        if (out)
            *out = {s.x[0], s.x[1], c};
        return MaxAbsResidual(A, lnp, s.x);
    };
    const ScalarMinimum best = MinimizeScalar([&](double c) { return linear(c, nullptr); }, 20 - Tmin, 800 - Tmin, 157);
    std::array<double, 3> start{};
    if (!std::isfinite(linear(best.x, &start)))
        throw std::runtime_error("the saturation pressures cannot be fitted by the Antoine form");

    // Polish on the relative pressure error itself.
    auto residuals = [&](std::span<const double> x) {
        std::vector<double> r(T.size());
        for (std::size_t i = 0; i < T.size(); ++i)
            r[i] = std::exp(x[0] + x[1] / (T[i] + x[2])) / p[i] - 1.0;
        return r;
    };
    const LmResult lm = LevenbergMarquardtMinimax(residuals, {start.begin(), start.end()}, start);
    if (MaxAbsResidual(residuals, lm.x) < MaxAbsResidual(residuals, start))
        return {lm.x[0], lm.x[1], lm.x[2]};
    return start;
}

std::array<double, 6> FitVaporVolume(std::span<const double> T, std::span<const double> v)
{
    // For a given vv1 the form is linear in the cubic (which absorbs exp(vv0));
    // the rows divide by v so the residual is the relative error.
    auto linear = [&](double B, std::vector<double>* out) -> double {
        Matrix A(0, 0);
        for (std::size_t i = 0; i < T.size(); ++i) {
            const double e = std::exp(B / (T[i] + 273.15)) / v[i];
            A.AddRow(std::array<double, 4>{e, e * T[i], e * T[i] * T[i], e * T[i] * T[i] * T[i]});
        }
        const std::vector<double> ones(T.size(), 1.0);
        const LinearSolution s = SolveMinimax(A, ones, ones);
        if (!s.fullRank || !(s.x[0] > 0))
            return INFINITY;
        if (out)
            *out = s.x;
        return MaxAbsResidual(A, ones, s.x);
    };
    const ScalarMinimum best = MinimizeScalar([&](double B) { return linear(B, nullptr); }, 0.0, 8000.0, 161);
    std::vector<double> a;
    if (!std::isfinite(linear(best.x, &a)))
        throw std::runtime_error("the vapour volumes cannot be fitted by the vapour-volume form");
    return {std::log(a[0]), best.x, 1.0, a[1] / a[0], a[2] / a[0], a[3] / a[0]};
}

std::array<double, 6> SuperheatTerms(double dT, double Ts)
{
    return {dT, dT * dT, Ts * dT, Ts * dT * dT, Ts * Ts * dT, Ts * Ts * dT * dT};
}

std::array<double, 8> ExponentTerms(double Te, double L)
{
    return {1.0, Te, Te * Te, Te * L, Te * Te * L, Te * L * L, Te * Te * L * L, L};
}

std::array<double, 4> ExponentSuperheatTerms(double Te, double S) { return {S, S * S, Te * S, Te * S * S}; }

double PolytropicWork(double P1, double v1, double P2, double k)
{
    const double n = (k - 1.0) / k;
    return P1 * v1 * (std::pow(P2 / P1, n) - 1.0) / n;
}

double ReachUpTo(SatProperty property, const std::vector<SatRow>& rows, double goal)
{
    // The largest error of the form fitted to rows[0 .. n).
    auto largestError = [&](std::size_t n) {
        std::vector<double> T, y;
        for (std::size_t i = 0; i < n; ++i) {
            const SatRow& s = rows[i];
            T.push_back(s.T);
            y.push_back(property == SatProperty::DewPressure          ? s.pDew
                            : property == SatProperty::BubblePressure ? s.pBubble
                            : property == SatProperty::LiquidEnthalpy ? s.hLiq
                            : property == SatProperty::VaporEnthalpy  ? s.hVap
                                                                      : s.vVap);
        }
        double worst = 0;
        if (property == SatProperty::DewPressure || property == SatProperty::BubblePressure) {
            const std::array<double, 3> c = FitAntoine(T, y);
            for (std::size_t i = 0; i < n; ++i)
                worst = std::max(worst, 100 * std::fabs(std::exp(c[0] + c[1] / (T[i] + c[2])) / y[i] - 1));
        } else if (property == SatProperty::VaporVolume) {
            const std::array<double, 6> c = FitVaporVolume(T, y);
            for (std::size_t i = 0; i < n; ++i) {
                const double t = T[i];
                const double v = std::exp(c[0] + c[1] / (t + 273.15)) * (c[2] + t * (c[3] + t * (c[4] + t * c[5])));
                worst = std::max(worst, 100 * std::fabs(v / y[i] - 1));
            }
        } else {
            const std::vector<double> c = FitPolynomial(T, y, 3, {}, FitNorm::Minimax);
            for (std::size_t i = 0; i < n; ++i)
                worst = std::max(worst, 0.001 * std::fabs(EvalPolynomial(c, T[i]) - y[i]));
        }
        return worst;
    };
    // The largest error grows with the range: bisect on the number of rows.
    std::size_t lo = 0, hi = rows.size();
    while (lo < rows.size() && rows[lo].T < rows.front().T + 10)
        ++lo;
    if (lo >= rows.size() || largestError(lo + 1) > goal)
        return NAN;
    if (largestError(hi) <= goal)
        return rows.back().T;
    ++lo; // rows[0 .. lo) meets the goal, rows[0 .. hi) does not
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        (largestError(mid) <= goal ? lo : hi) = mid;
    }
    return rows[lo - 1].T;
}

FitResult FitRefrigerant(const RefTables& t, const FitRange& range)
{
    FitResult out;
    out.domain = DomainOf(t, range);
    const FitDomain& d = out.domain;
    TRefrigData& r = out.data;
    r = IdentityRecord(t, d);
    std::vector<std::string>& notes = out.notes;

    // Saturation lines.
    const std::vector<SatRow> sat = SatPoints(t, d);
    std::vector<double> T, pDew, pBubble;
    for (const SatRow& s : sat) {
        T.push_back(s.T);
        pDew.push_back(s.pDew);
        pBubble.push_back(s.pBubble);
    }
    r.dp = FitAntoine(T, pDew);
    const std::vector<double> glide = TableGlide(sat);
    const auto [gMin, gMax] = std::minmax_element(glide.begin(), glide.end());
    if (t.fluid.Pure()) {
        r.bp = r.dp;
    } else if (*gMin < kAzeotropeGlide) {
        r.bp = r.dp;
        notes.push_back(Format("tabulated glide %0.3f…%0.3f K, below %0.2f K at %0.0f °C: bubble line written equal "
                               "to the dew line (Glide 0)",
                               {*gMin, *gMax, kAzeotropeGlide, T[static_cast<std::size_t>(gMin - glide.begin())]}));
    } else {
        r.bp = FitAntoine(T, pBubble);
    }

    // Saturated liquid and vapour.
    std::vector<double> hl, hv, vv;
    for (const SatRow& s : sat) {
        hl.push_back(s.hLiq);
        hv.push_back(s.hVap);
        vv.push_back(s.vVap);
    }
    r.lh = ToArray<4>(FitPolynomial(T, hl, 3, {}, FitNorm::Minimax));
    const std::array<double, 4> hvCubic = ToArray<4>(FitPolynomial(T, hv, 3, {}, FitNorm::Minimax));
    r.vh = {hvCubic[0], hvCubic[1], hvCubic[2], hvCubic[3], 0.0};
    r.th = ToArray<4>(FitPolynomial(hl, T, 3, {}, FitNorm::Minimax));
    r.vv = FitVaporVolume(T, vv);
    r.lv = FitColumn<4>(sat, &SatRow::vLiq, 1.0, "liquid volume", notes, false);
    r.cl = FitColumn<5>(sat, &SatRow::cpLiq, 1.0, "liquid specific heat", notes, false);
    r.cv = FitColumn<5>(sat, &SatRow::cpVap, 1.0, "vapour specific heat (cv)", notes, false);
    r.ul = FitColumn<4>(sat, &SatRow::muLiq, 1e6, "liquid viscosity (ul)", notes, true);
    r.uv = FitColumn<4>(sat, &SatRow::muVap, 1e6, "vapour viscosity (uv)", notes, true);
    r.kl = FitColumn<4>(sat, &SatRow::kLiq, 1e3, "liquid conductivity (kl)", notes, true);
    r.kv = FitColumn<4>(sat, &SatRow::kVap, 1e3, "vapour conductivity (kv, not used by the program)", notes, false);
    r.si = FitColumn<4>(sat, &SatRow::sigma, 1e3, "surface tension (si, not used by the program)", notes, false);

    // Superheated vapour, built on the saturation fits as the library evaluates them.
    // The enthalpy serves suction gas and the desuperheating gas of the
    // condenser; the volume is needed for suction gas only.
    {
        RecordLibrary saturated(r);
        FitSuperheatEnthalpy(saturated.Lib(), SuperheatPoints(t, d, VapourSide::Both), d, r);
        FitSuperheatVolume(saturated.Lib(), SuperheatPoints(t, d, VapourSide::Suction), r);
    }
    // Isentropic compression, on the final pressures and suction volumes.
    {
        RecordLibrary withVolumes(r);
        FitIsentropic(withVolumes.Lib(), WorkPoints(t, d), r);
    }
    return out;
}

} // namespace pelkaron::reffit

#include "thermo/PsyEquations.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelkaron::psy {

namespace {

constexpr double kT0 = 273.15;      // K at 0 °C
constexpr double kTTriple = 273.16; // K; the saturation equation changes from ice to water here

// Saturation over ice, ln(pws / Pa) as a function of T in K.
constexpr double C1 = -5.6745359e3, C2 = 6.3925247, C3 = -9.6778430e-3, C4 = 6.2215701e-7, C5 = 2.0747825e-9,
                 C6 = -9.4840240e-13, C7 = 4.1635019;
// Saturation over liquid water.
constexpr double C8 = -5.8002206e3, C9 = 1.3914993, C10 = -4.8640239e-2, C11 = 4.1764768e-5, C12 = -1.4452093e-8,
                 C13 = 6.5459673;

// ln(pws / Pa) on the chosen branch and its derivative with respect to T.
double LnSat(double T, bool ice, double& slope)
{
    const double lnT = std::log(T);
    if (ice) {
        slope = -C1 / (T * T) + C3 + T * (2 * C4 + T * (3 * C5 + T * 4 * C6)) + C7 / T;
        return C1 / T + C2 + T * (C3 + T * (C4 + T * (C5 + T * C6))) + C7 * lnT;
    }
    slope = -C8 / (T * T) + C10 + T * (2 * C11 + T * 3 * C12) + C13 / T;
    return C8 / T + C9 + T * (C10 + T * (C11 + T * C12)) + C13 * lnT;
}

// The saturation pressure at the triple point on each branch, kPa (they differ by 6e-9 relative).
double SatAtTriple(bool ice)
{
    double slope = 0;
    return std::exp(LnSat(kTTriple, ice, slope)) * 0.001;
}

// Saturation pressures that bound the inverse of the saturation curve, kPa.
struct SatBounds {
    double atMin, atMax, iceTriple, liquidTriple;
};

const SatBounds& Bounds()
{
    static const SatBounds bounds{SatPressure(kTMin), SatPressure(kTMax), SatAtTriple(true), SatAtTriple(false)};
    return bounds;
}

// Coefficients of the wet-bulb equation: W = ((a - b tw) Ws - 1.006 (t - tw)) / (a + 1.86 t - c tw).
struct WetBulbBranch {
    double a, b, c;
};
constexpr WetBulbBranch kOverWater{2501.0, 2.326, 4.186};
constexpr WetBulbBranch kOverIce{2830.0, 0.24, 2.1};

const WetBulbBranch& BranchOf(double tw) { return tw < 0 ? kOverIce : kOverWater; }

// Humidity ratio from the wet-bulb equation on a given branch, and dW/dtw.
double WetBulbW(double p, double t, double tw, const WetBulbBranch& br, double& slope)
{
    double dpws = 0;
    const double pws = SatPressure(tw, dpws);
    const double den = p - pws;
    if (den <= 0) {
        slope = 0;
        return kWMax;
    }
    const double Ws = kMassRatio * pws / den;
    const double dWs = kMassRatio * p * dpws / (den * den);
    const double N = (br.a - br.b * tw) * Ws - 1.006 * (t - tw);
    const double D = br.a + 1.86 * t - br.c * tw;
    const double dN = -br.b * Ws + (br.a - br.b * tw) * dWs + 1.006;
    slope = (dN * D + N * br.c) / (D * D);
    return N / D;
}

} // namespace

double SatPressure(double t, double& slope)
{
    const double T = t + kT0;
    double dln = 0;
    const double pws = std::exp(LnSat(T, T < kTTriple, dln)) * 0.001;
    slope = pws * dln;
    return pws;
}

double SatPressure(double t)
{
    double slope = 0;
    return SatPressure(t, slope);
}

double SatTemperature(double pv)
{
    const SatBounds& bounds = Bounds();
    if (!(pv > bounds.atMin))
        return kTMin;
    if (pv >= bounds.atMax)
        return kTMax;
    const double pLiquid = bounds.liquidTriple;
    const bool ice = pv < pLiquid;
    if (ice && pv > bounds.iceTriple)
        return kTTriple - kT0; // between the two branches' values at the triple point
    const double lo = ice ? kTMin + kT0 : kTTriple;
    const double hi = ice ? kTTriple : kTMax + kT0;
    // ln pws is nearly linear in 1/T: Newton in 1/T from a Clausius-Clapeyron guess
    // converges in three or four steps.
    const double target = std::log(pv * 1000.0);
    const double LoverR = ice ? 6140.0 : 5420.0; // K
    double T = 1.0 / (1.0 / kTTriple - std::log(pv / pLiquid) / LoverR);
    T = std::clamp(T, lo, hi);
    for (int i = 0; i < 50; ++i) {
        double slope = 0;
        const double g = LnSat(T, ice, slope) - target;
        const double x = 1.0 / T + g / (slope * T * T);
        const double next = std::clamp(1.0 / x, lo, hi);
        const double step = next - T;
        T = next;
        if (std::fabs(step) < 1e-9)
            break;
    }
    return T - kT0;
}

double HumRatioFromVapPres(double p, double pv) { return pv >= p ? kWMax : kMassRatio * pv / (p - pv); }

double VapPresFromHumRatio(double p, double W) { return p * W / (kMassRatio + W); }

double SatHumRatio(double p, double t) { return HumRatioFromVapPres(p, SatPressure(t)); }

double Enthalpy(double t, double W) { return 1.006 * t + W * (2501.0 + 1.86 * t); }

double DryBulbFromEnthalpy(double h, double W) { return (h - 2501.0 * W) / (1.006 + 1.86 * W); }

double HumRatioFromEnthalpy(double t, double h) { return (h - 1.006 * t) / (2501.0 + 1.86 * t); }

double SpecificVolume(double p, double t, double W) { return 0.287042 * (t + kT0) * (1.0 + 1.607858 * W) / p; }

double Density(double p, double t, double W) { return (1.0 + W) / SpecificVolume(p, t, W); }

double HumRatioFromDensity(double p, double t, double ro)
{
    const double a = ro * 0.287042 * (t + kT0);
    const double den = 1.607858 * a - p;
    return den <= 0 ? kWMax : (p - a) / den;
}

double HumRatioFromWetBulb(double p, double t, double tw)
{
    double slope = 0;
    return WetBulbW(p, t, tw, BranchOf(tw), slope);
}

double DryBulbFromWetBulb(double p, double tw, double W)
{
    const WetBulbBranch& br = BranchOf(tw);
    const double Ws = SatHumRatio(p, tw);
    return ((br.a - br.b * tw) * Ws + 1.006 * tw - W * (br.a - br.c * tw)) / (1.006 + 1.86 * W);
}

bool HumRatioFromWetBulbEnthalpy(double p, double tw, double h, double& W)
{
    // With the wet-bulb equation put into h = 1.006 t + W (2501 + 1.86 t) the dry bulb drops out:
    // h = 1.006 tw + (a - b tw) Ws + W (2501 - a + c tw).
    const WetBulbBranch& br = BranchOf(tw);
    const double den = 2501.0 - br.a + br.c * tw;
    if (den == 0)
        return false;
    W = (h - 1.006 * tw - (br.a - br.b * tw) * SatHumRatio(p, tw)) / den;
    return true;
}

double MaxWetBulb(double p)
{
    const double tBoil = SatTemperature(p);
    return tBoil >= kTMax ? kTMax : tBoil - 1e-6;
}

bool WetBulbFromHumRatio(double p, double t, double W, double tLow, double& tw)
{
    // The wet bulb stays below the boiling point (where the saturation humidity
    // ratio has no value); that costs a search, so only near it.
    double hi = std::max(tLow, t);
    if (SatPressure(hi) >= p)
        hi = MaxWetBulb(p);
    double lo = std::min(std::min(tLow, t), hi);
    double slope = 0;
    auto f = [&](double x) { return WetBulbW(p, t, x, BranchOf(x), slope) - W; };

    // Bracket the root: normally [dew point, dry bulb]; wider only for rounding or states
    // that are not physical.
    double fl = f(lo);
    for (double step = 1.0; fl > 0 && lo > kTMin - 100.0; step *= 2.0) {
        lo -= step;
        fl = f(lo);
    }
    double fh = f(hi);
    if (fh < 0 && hi < MaxWetBulb(p)) {
        hi = MaxWetBulb(p);
        fh = f(hi);
    }
    if (fl > 0 || fh < 0) {
        tw = fl > 0 ? lo : hi;
        return false;
    }
    if (fl == 0 || fh == 0) {
        tw = fl == 0 ? lo : hi;
        return true;
    }

    // The equation jumps down where it changes from ice to water at 0 °C; keep the
    // search on one branch, the water branch when it holds a root.
    const WetBulbBranch* br = lo >= 0 ? &kOverWater : &kOverIce;
    if (lo < 0 && hi >= 0) {
        const double f0 = WetBulbW(p, t, 0.0, kOverWater, slope) - W;
        if (f0 <= 0) {
            lo = 0;
            fl = f0;
            br = &kOverWater;
        } else {
            hi = 0;
            fh = WetBulbW(p, t, 0.0, kOverIce, slope) - W;
            br = &kOverIce;
        }
        if (f0 == 0) {
            tw = 0;
            return true;
        }
    }

    // Newton's method kept inside the bracket (bisection when a step would leave it).
    double x = lo - fl * (hi - lo) / (fh - fl);
    for (int i = 0; i < 100; ++i) {
        const double fx = WetBulbW(p, t, x, *br, slope) - W;
        if (fx == 0)
            break;
        (fx < 0 ? lo : hi) = x;
        const double step = slope > 0 ? -fx / slope : hi - lo;
        if (std::fabs(step) < 1e-10) {
            x = std::clamp(x + step, lo, hi); // converged: the error left is of the order of step²
            break;
        }
        x = x + step > lo && x + step < hi ? x + step : 0.5 * (lo + hi);
        if (hi - lo < 1e-12)
            break;
    }
    tw = x;
    return true;
}

double SolveBracketed(const std::function<double(double)>& f, double a, double b, double fa, double fb)
{
    if (fa == 0)
        return a;
    double c = a, fc = fa, d = b - a, e = d;
    for (int i = 0; i < 200; ++i) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b, b = c, c = a;
            fa = fb, fb = fc, fc = fa;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5e-12;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0)
            return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = e = m;
            }
        } else {
            d = e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

double Viscosity(double t)
{
    const double T = t + kT0;
    return 1.716e-5 * std::pow(T / kT0, 1.5) * (kT0 + 110.4) / (T + 110.4);
}

double Conductivity(double t)
{
    const double T = t + kT0;
    return 0.0241 * std::pow(T / kT0, 1.5) * (kT0 + 194.0) / (T + 194.0);
}

double AtmPressure(double z)
{
    const double base = 1.0 - 2.25577e-5 * z;
    return base <= 0 ? 0.0 : 101.325 * std::pow(base, 5.2559);
}

double Altitude(double p) { return (1.0 - std::pow(p / 101.325, 1.0 / 5.2559)) / 2.25577e-5; }

} // namespace pelkaron::psy

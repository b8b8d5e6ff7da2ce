#include "equipment/FrictionFactor.h"

#include <cmath>
#include <numbers>

namespace pelkaron {

namespace {

constexpr double kDefaultFriction = 0.02;
constexpr double kLaminarLimit = 2300.0; // Reynolds number where turbulent flow starts
constexpr double kTolerance = 1e-6;
constexpr int kMaxSteps = 20;

// The starting value when it is a friction factor at all, else 0.02.
double Fallback(double f0) { return f0 >= 0.0 && f0 <= 1.0 ? f0 : kDefaultFriction; }

} // namespace

double FullyRoughFriction(double r)
{
    const double d = 1.14 - 2.0 * std::log10(r);
    return 1.0 / (d * d);
}

double SmoothFriction(double Re, double f0)
{
    // 1/√f = 2 log10(Re √f) − 0.8, iterated on x = 1/√f.
    double x = f0 > 0.0 ? 1.0 / std::sqrt(f0) : 7.0;
    for (int n = 1;; ++n) {
        const double next = 2.0 * std::log10(Re / x) - 0.8;
        const double change = std::fabs(next - x);
        x = next;
        if (change <= kTolerance || n > kMaxSteps)
            break;
    }
    return 1.0 / (x * x);
}

double ColebrookFriction(double Re, double r, double f0)
{
    // F(x) = x + 2 log10(a + b x) = 0 with x = 1/√f, by Newton steps whose
    // slope is updated from the last two points (a secant slope).
    if (!(f0 > 0.0))
        f0 = r > 0.0 ? FullyRoughFriction(r) : kDefaultFriction;
    const double a = r / 3.71;
    const double b = 2.51 / Re;
    double x = 1.0 / std::sqrt(f0);
    double F = x + 2.0 * std::log10(a + b * x);
    double g = (a + 2.0 * std::numbers::log10e * b * x) / (a + b * x);
    for (int n = 1;; ++n) {
        const double d = -g * F;
        x += d;
        const double Fn = x + 2.0 * std::log10(a + b * x);
        double h = d * g * (Fn - F);
        if (std::fabs(h) < 1e-12)
            h = std::copysign(1e-12, h);
        g -= g * (h - d * d) / h;
        F = Fn;
        if (std::fabs(F) <= kTolerance || n > kMaxSteps)
            break;
    }
    return 1.0 / (x * x);
}

TFriction FrictionFactor(bool turbulentOnly, double Re, double D, double eps, double f0)
{
    if (turbulentOnly) {
        if (Re > 10.0 && D > 0.0)
            return {ColebrookFriction(Re, eps / D, f0), frColebrook};
        return {Fallback(f0), frFallback};
    }
    if (Re >= kLaminarLimit && D > 0.0) {
        if (eps == 0.0)
            return {SmoothFriction(Re, f0), frSmooth};
        const double r = eps / D;
        if (f0 == 0.0)
            f0 = FullyRoughFriction(r);
        if (std::sqrt(f0) * Re * r > 200.0)
            return {FullyRoughFriction(r), frFullyRough};
        return {ColebrookFriction(Re, r, f0), frColebrook};
    }
    if (Re > 0.0 && Re < kLaminarLimit) {
        const double f = 64.0 / Re;
        return {f > 1.0 ? kDefaultFriction : f, frLaminar};
    }
    return {Fallback(f0), frFallback};
}

} // namespace pelkaron

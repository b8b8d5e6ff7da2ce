/*
 * Finds the smallest value of f on [lo, hi] in two stages: a coarse scan at evenly spaced points,
 * then golden-section narrowing around the best sample. The result is whichever point seen gave
 * the lowest value, whether it came from the scan or from the final bracket.
 */
#include "ScalarSearch.h"

#include <algorithm>
#include <cmath>

namespace pelkaron::reffit {

ScalarMinimum MinimizeScalar(const std::function<double(double)>& f, double lo, double hi, int scanPoints,
                             double tolerance)
{
    // At least 3 points, so the divisor below is never zero.
    scanPoints = std::max(scanPoints, 3);
    const double step = (hi - lo) / (scanPoints - 1);
    auto value = [&](double x) {
        const double v = f(x);
        // A NaN becomes infinite, so it can never win a `<` comparison.
        return std::isnan(v) ? INFINITY : v;
    };
    ScalarMinimum best{lo, value(lo)};
    int bestIndex = 0;
    for (int i = 1; i < scanPoints; ++i) {
        // The last sample is exactly hi, not lo plus accumulated steps.
        const double x = i == scanPoints - 1 ? hi : lo + i * step;
        const double v = value(x);
        if (v < best.value) {
            best = {x, v};
            bestIndex = i;
        }
    }
    // Golden section on the two intervals around the best sample.
    double a = lo + std::max(bestIndex - 1, 0) * step;
    // For example, with 41 points on [0, 1] and the best at index 0, the bracket is [0, 0.025].
    double b = std::min(lo + (bestIndex + 1) * step, hi);
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = value(x1), f2 = value(x2);
    // The width limit is relative to the whole interval, not absolute.
    while (b - a > tolerance * (hi - lo)) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = value(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = value(x2);
        }
    }
    // Narrowing may end worse than the best scan sample, which is then kept.
    for (auto [x, v] : {std::pair{x1, f1}, std::pair{x2, f2}})
        if (v < best.value)
            best = {x, v};
    return best;
}

} // namespace pelkaron::reffit

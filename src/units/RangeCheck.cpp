/*
 * Compares a display value with limits converted from base units by the caller's factor and
 * offset, and returns it unchanged or clamped to the limit it crossed.
 */
#include "units/RangeCheck.h"

#include "units/UnitCatalog.h"

#include <cmath>

namespace pelkaron {

namespace {

constexpr double kSameLimit = 1e-5;
constexpr double kTolerance = 0.005; // relative to the limit

} // namespace

RangeCheckResult CheckRange(double v, double rangeLo, double rangeHi, double factor, double offset)
{
    const double lo = ToDisplay(rangeLo, factor, offset);
    const double hi = ToDisplay(rangeHi, factor, offset);
    if (std::fabs(lo - hi) < kSameLimit || (lo == 0.0 && hi == 0.0))
        return {true, v};
    if (v < lo) {
        // With lo 10, v 9.96 (0.4 % off) is kept as typed, while v 9.9 (1 % off) becomes 10 and is
        // not accepted.
        if (lo != 0.0 && std::fabs((lo - v) / lo) <= kTolerance)
            return {true, v};
        return {false, lo};
    }
    if (v > hi) {
        if (hi != 0.0 && std::fabs((v - hi) / hi) <= kTolerance)
            return {true, v};
        return {false, hi};
    }
    return {true, v};
}

} // namespace pelkaron

/*
 * Tests CheckRange. It takes a value typed in display units, limits in base units and the display
 * unit's factor and offset, then either accepts the value or clamps it to the nearer limit
 * converted to display units.
 */
#include "units/RangeCheck.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(RangeCheck, ClampsBeyondHalfAPercentOfTheLimit)
{
    struct Case {
        double lo, hi;         // base units
        double factor, offset; // of the display unit
        double v;              // typed, display units
        bool accepted;
        double shown;
    };
    // The tolerance is half a percent of each display limit: -76 × 1.005 = -76.38 admits -76.3,
    // but -80 clamps to -76. Limits that are equal or nearly equal mean no range. A zero limit
    // admits nothing beyond it, not even ±0.0001.
    for (const Case& c : {
             // -60 .. 90 °C shown in °F: -76 .. 194 °F.
             Case{-60, 90, 1.8, 32, 200.0, false, 194.0},
             Case{-60, 90, 1.8, 32, 194.5, true, 194.5},
             Case{-60, 90, 1.8, 32, -76.3, true, -76.3},
             Case{-60, 90, 1.8, 32, -80.0, false, -76.0},
             Case{-60, 90, 1.8, 32, 50.0, true, 50.0},
             // No range at all.
             Case{0, 0, 1, 0, 1e6, true, 1e6},
             Case{5, 5.000001, 1, 0, -1e6, true, -1e6},
             // A zero limit has no tolerance.
             Case{0, 30, 1, 0, 30.1, true, 30.1},
             Case{0, 30, 1, 0, 31.0, false, 30.0},
             Case{0, 30, 1, 0, -1.0, false, 0.0},
             Case{0, 30, 1, 0, -0.0001, false, 0.0},
             Case{-30, 0, 1, 0, 0.0001, false, 0.0},
         }) {
        const RangeCheckResult r = CheckRange(c.v, c.lo, c.hi, c.factor, c.offset);
        EXPECT_EQ(r.accepted, c.accepted) << c.v << " in " << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(r.value, c.shown) << c.v << " in " << c.lo << ".." << c.hi;
    }
}

} // namespace

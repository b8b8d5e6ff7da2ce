// The grid entries and the Te and Ta vectors.

#include "simulation/GridSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

// With default entries Te runs down from 10 in steps of 5 and Ta runs up from 34 in steps of 2.
// Each vector holds one value more than its step count, so seven Te steps give eight values.
TEST(GridSettings, DefaultGridGivesSevenStepsOfFallingTe)
{
    TDoubleDynArray Te, Ta;
    BuildGridVectors(TGridSettings{}, Te, Ta);
    EXPECT_EQ(Te, (TDoubleDynArray{10, 5, 0, -5, -10, -15, -20, -25}));
    EXPECT_EQ(Ta, (TDoubleDynArray{34, 36, 38, 40, 42}));
}

TEST(GridSettings, ValuesAccumulateByRepeatedAddition)
{
    TGridSettings grid;
    grid.StartTe = -20.0;
    grid.IncTe = 0.1;
    grid.NTe = 20;
    TDoubleDynArray Te, Ta;
    BuildGridVectors(grid, Te, Ta);
    // The expected values are a running sum, not start plus k times step. 0.1 has no exact binary
    // form, so the two ways can differ in the last bit, and the check is exact.
    double x = -20.0;
    for (double v : Te) {
        EXPECT_EQ(v, x); // bit for bit
        x += 0.1;
    }
}

TEST(GridSettings, PointCountsRoundAndStayWithinTheGrid)
{
    // A step count n gives n + 1 points after rounding: 6.6 rounds to 7 steps and 8 points. Zero,
    // negative, NaN and infinite counts give the single start point, and 500 is held to
    // kMaxGridPoints.
    EXPECT_EQ(GridPointCount(1), 2);
    EXPECT_EQ(GridPointCount(20), 21);
    EXPECT_EQ(GridPointCount(20.0000000001), 21);
    EXPECT_EQ(GridPointCount(6.6), 8);
    EXPECT_EQ(GridPointCount(0), 1);
    EXPECT_EQ(GridPointCount(-5), 1);
    EXPECT_EQ(GridPointCount(500), kMaxGridPoints);
    EXPECT_EQ(GridPointCount(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(GridPointCount(std::numeric_limits<double>::infinity()), 1);
}

TEST(GridSettings, EntriesFromVectors)
{
    TGridSettings grid;
    // 21 values each way: 20 steps.
    TDoubleDynArray Te, Ta;
    for (int k = 0; k <= 20; ++k) {
        Te.push_back(-40.0 + 2.5 * k);
        Ta.push_back(20.0 + 1.5 * k);
    }
    // The start is the first value, the step is the second value minus the first, and the count is
    // the number of values less one. So 21 values from -40 by 2.5 give NTe 20 and IncTe 2.5.
    GridFromVectors(Te, Ta, grid);
    EXPECT_DOUBLE_EQ(grid.NTe, 20.0);
    EXPECT_DOUBLE_EQ(grid.NTa, 20.0);
    EXPECT_DOUBLE_EQ(grid.IncTe, 2.5);
    EXPECT_DOUBLE_EQ(grid.StartTa, 20.0);

    GridFromVectors({10, 5, 0}, {30, 35}, grid);
    EXPECT_DOUBLE_EQ(grid.StartTe, 10.0);
    EXPECT_DOUBLE_EQ(grid.IncTe, -5.0);
    EXPECT_DOUBLE_EQ(grid.NTe, 2.0);
    EXPECT_DOUBLE_EQ(grid.IncTa, 5.0);
    EXPECT_DOUBLE_EQ(grid.NTa, 1.0);

    // One value, or a zero step: only the start is taken.
    TGridSettings kept = grid;
    // The old step and count stay, so the grid starts at the new value with the old spacing.
    GridFromVectors({-3}, {25, 25, 25}, kept);
    EXPECT_DOUBLE_EQ(kept.StartTe, -3.0);
    EXPECT_DOUBLE_EQ(kept.IncTe, grid.IncTe);
    EXPECT_DOUBLE_EQ(kept.NTe, grid.NTe);
    EXPECT_DOUBLE_EQ(kept.StartTa, 25.0);
    EXPECT_DOUBLE_EQ(kept.IncTa, grid.IncTa);
    EXPECT_DOUBLE_EQ(kept.NTa, grid.NTa);

    GridFromVectors({}, {}, kept);
    EXPECT_DOUBLE_EQ(kept.StartTe, -3.0);
}

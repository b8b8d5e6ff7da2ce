/*
 * Checks the fixed table of serpentine ratios. Indices 0 to kSerpentineCount - 1 give labels and
 * values that rise strictly from 3/40 to 40, with kDefaultSerpentine at 1. SerpentineIndexOf maps
 * a label, mixed numbers included, back to its index, or to -1 for an unknown label.
 * SerpentineIndexFor rounds a circuits-per-tube ratio down to the table entry at or below it and
 * clamps at both ends.
 */
#include "equipment/Serpentine.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(SerpentineTest, TableRunsStrictlyUpwardFromThreeFortiethsToForty)
{
    EXPECT_EQ(SerpentineLabel(0), "3/40");
    EXPECT_DOUBLE_EQ(SerpentineValue(0), 0.075);
    EXPECT_EQ(SerpentineLabel(kSerpentineCount - 1), "40");
    EXPECT_DOUBLE_EQ(SerpentineValue(kSerpentineCount - 1), 40.0);
    EXPECT_EQ(SerpentineLabel(kDefaultSerpentine), "1");
    EXPECT_DOUBLE_EQ(SerpentineValue(kDefaultSerpentine), 1.0);
    for (int i = 1; i < kSerpentineCount; ++i)
        EXPECT_LT(SerpentineValue(i - 1), SerpentineValue(i)) << SerpentineLabel(i);
}

TEST(SerpentineTest, MixedNumbersAndLookups)
{
    const int i = SerpentineIndexOf("1-1/7");
    // 1-1/7, that is 8/7, is the entry right after 1.
    ASSERT_EQ(i, kDefaultSerpentine + 1);
    EXPECT_DOUBLE_EQ(SerpentineValue(i), 8.0 / 7.0);
    EXPECT_DOUBLE_EQ(SerpentineValue(SerpentineIndexOf("2-2/3")), 8.0 / 3.0);
    // 7/8 is not in the table, so the lookup gives -1.
    EXPECT_EQ(SerpentineIndexOf("7/8"), -1);
    // Out-of-range indices stay inside the table.
    EXPECT_EQ(SerpentineLabel(-5), "3/40");
    EXPECT_EQ(SerpentineLabel(999), "40");
}

TEST(SerpentineTest, SelectsTheLargestValueNotAboveTheRatio)
{
    EXPECT_EQ(SerpentineIndexFor(0.5), SerpentineIndexOf("1/2"));
    EXPECT_EQ(SerpentineIndexFor(7.0 / 14.0), SerpentineIndexOf("1/2"));
    EXPECT_EQ(SerpentineIndexFor(9.0 / 27.0), SerpentineIndexOf("1/3"));
    EXPECT_EQ(SerpentineIndexFor(8.0 / 7.0), SerpentineIndexOf("1-1/7"));
    // 0.51 lies between 1/2 and the next entry, so it rounds down to 1/2.
    EXPECT_EQ(SerpentineIndexFor(0.51), SerpentineIndexOf("1/2"));
    EXPECT_EQ(SerpentineIndexFor(100.0), kSerpentineCount - 1);
    EXPECT_EQ(SerpentineIndexFor(0.01), 0);
    // Ratios below 3/40, including negative ones, give index 0.
    EXPECT_EQ(SerpentineIndexFor(-1.0), 0);
    // Every table value times a tube count, divided again, finds itself.
    for (int i = 0; i < kSerpentineCount; ++i) {
        for (int tubes : {7, 14, 27, 40}) {
            const double circuits = SerpentineValue(i) * tubes;
            // Multiplying then dividing can land a hair below the table value, as with 9 circuits
            // over 27 tubes. The loop passes only if the lookup absorbs that rounding instead of
            // dropping to the entry below.
            EXPECT_EQ(SerpentineIndexFor(circuits / tubes), i) << SerpentineLabel(i) << " x " << tubes;
        }
    }
}

} // namespace

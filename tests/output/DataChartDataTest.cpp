/*
 * Tests TDataChartData: which points each series yields for the set index range, the axis ranges
 * over visible series, and the profile texts. Profile() builds the shared input, whose rows carry
 * a missing value, a short row and a surplus row.
 */
#include "output/DataChartData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

namespace {

// Six rows are passed in, but SeriesCount stays 5, so the sixth is dropped.
TDataChartData Profile()
{
    TDataChartData data;
    data.SetMatrix({
        {80, 60, 45, 45, 40},           // fluid
        {32, 34, 36, 38, 40},           // air
        {50, 47, NAN, 42, 39},          // surface, one value missing
        {15.6, 15.6, 15.6, 15.6, 15.6}, // dew point
        {1, 2, 3},                      // a short fifth row
        {9, 9, 9},                      // a sixth row is dropped
    });
    data.SetIndexRange(0, 4);
    return data;
}

} // namespace

TEST(DataChartData, PointsOfTheShownIndices)
{
    TDataChartData data = Profile();
    EXPECT_EQ(data.SeriesCount(), 5);
    // The NaN at index 2 is skipped rather than plotted.
    EXPECT_EQ(data.Points(2), (std::vector<std::pair<double, double>>{{0, 50}, {1, 47}, {3, 42}, {4, 39}}));
    EXPECT_EQ(data.Points(4).size(), 3u); // as far as the row goes
    EXPECT_TRUE(data.Points(5).empty());
    data.SetIndexRange(1, 2);
    EXPECT_EQ(data.Points(0), (std::vector<std::pair<double, double>>{{1, 60}, {2, 45}}));
    // A negative start is clamped, leaving only index 0.
    data.SetIndexRange(-3, 0);
    EXPECT_EQ(data.Points(0), (std::vector<std::pair<double, double>>{{0, 80}}));
}

TEST(DataChartData, RangesOverTheVisibleSeriesWithFivePercentMargins)
{
    TDataChartData data = Profile();
    TDataChartData::TRanges r = data.Ranges();
    // With no series visible, yMin above yMax marks an empty Y range.
    EXPECT_GT(r.yMin, r.yMax) << "nothing shown yet: no Y range";
    EXPECT_EQ(r.xMin, 0);
    EXPECT_EQ(r.xMax, 5);

    data.SetVisible(0, true);
    data.SetVisible(1, true);
    r = data.Ranges();
    // Series 0 and 1 span 32 .. 80, which is 48; 5% of that is 2.4, added on each side.
    EXPECT_DOUBLE_EQ(r.yMin, 32 - 2.4);
    EXPECT_DOUBLE_EQ(r.yMax, 80 + 2.4);

    data.SetVisible(0, false);
    data.SetVisible(1, false);
    data.SetVisible(3, true); // a flat profile: no span, no margin
    r = data.Ranges();
    EXPECT_DOUBLE_EQ(r.yMin, 15.6);
    EXPECT_DOUBLE_EQ(r.yMax, 15.6);
    data.SetVisible(7, true); // no such series
    EXPECT_FALSE(data.Visible(7));
}

TEST(DataChartData, ProfileTexts)
{
    TDataChartData data = Profile();
    // Duty 12.3456 shows one decimal ("12.3") and 4.567 shows two ("4.57"). The fluid and air
    // texts use the first and last values of their rows.
    const TProfileTexts texts = ProfileTexts(data, 12.3456);
    EXPECT_EQ(texts.duty, "Duty 12.3 kW");
    EXPECT_EQ(ProfileTexts(data, 4.567).duty, "Duty 4.57 kW");
    // The literal is split because "\xB0C" would read the C as one more hex digit of the escape.
    EXPECT_EQ(texts.fluid,
              "80.0 - 40.0 \xC2\xB0"
              "C");
    EXPECT_EQ(texts.air,
              "32.0 - 40.0 \xC2\xB0"
              "C");
    EXPECT_EQ(ProfileTexts(TDataChartData(), 1).fluid, "");
}

/*
 * Checks the chart-scale helpers with fixed tables of inputs and expected outputs. Covered are
 * tick and range steps, logarithmic floors and starts, rounding to multiples, label formats,
 * decade stepping, log and linear tick lists, automatic ranges and the widening of equal limits.
 * AutomaticRangesAreAlwaysDrawable also sweeps every pair of extreme values through
 * AutoScaleRange. It checks that the result can always be drawn. No state is shared between tests.
 */
#include "output/ChartScale.h"

#include "base/StringHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace pelkaron;

namespace {

// One table row: the value passed in and the value the function must return.
struct In2Out {
    double in;
    double out;
};

} // namespace

TEST(ChartScale, NiceTickStepFollowsItsTable)
{
    // The expected values show that inputs just above an entry fall back to it (1.1 to 1, 5.1 to
    // 5, 500.1 to 500), while 1.2 moves up to 2 and 22 to 25. Zero maps to the smallest step,
    // 0.0001.
    const std::vector<In2Out> cases = {
        {0, 0.0001}, {0.00011, 0.0001}, {0.00012, 0.0002}, {0.0049, 0.005}, {0.3, 0.5},  {1.1, 1},
        {1.2, 2},    {2.86, 5},         {5.1, 5},          {20, 20},        {22, 25},    {26, 50},
        {120, 150},  {299, 300},        {301, 500},        {500.1, 500},    {501, 1000}, {1200, 1500},
    };
    // Streaming c.in after the check puts the failing input into the failure message.
    for (const In2Out& c : cases)
        EXPECT_DOUBLE_EQ(NiceTickStep(c.in), c.out) << c.in;
}

TEST(ChartScale, NiceRangeStepIsTheTenthOfTheSpanRoundedUpTo125)
{
    // Traces: 35.2 has a tenth of 3.52, which goes up to 5; 101 gives 10.1, which goes up to 20;
    // 50001 gives 5000.1, which goes up to 10000. Tenths that are already exact, such as 90000 and
    // 2.5e6, are kept. Spans of 1e-9, or zero and below, fall to 0.0001.
    const std::vector<In2Out> cases = {
        {35.2, 5},    {1e-9, 0.0001}, {0.5, 0.05},    {1, 0.1},        {100, 10},       {101, 20},
        {-3, 0.0001}, {50000, 5000},  {50001, 10000}, {123456, 20000}, {900000, 90000}, {2.5e7, 2.5e6},
    };
    for (const In2Out& c : cases)
        EXPECT_DOUBLE_EQ(NiceRangeStep(c.in), c.out) << c.in;
}

TEST(ChartScale, LogarithmicFloorsAndStarts)
{
    // Values fall within their decade (3 to 2, 7 to 5, 499 to 200); 10 and 500 stay as they are;
    // 1234 gives 1200.
    const std::vector<In2Out> floors = {{0.0005, 0.0005}, {0.0015, 0.001}, {3, 2},     {7, 5},
                                        {10, 10},         {499, 200},      {500, 500}, {1234, 1200}};
    for (const In2Out& c : floors)
        EXPECT_DOUBLE_EQ(NiceLogFloor(c.in), c.out) << c.in;
    // Zero, negative and small inputs all give 0.001. Note that 10000 gives 100 but 20000 gives
    // 1000.
    const std::vector<In2Out> starts = {{-5, 0.001}, {0, 0.001}, {0.1, 0.001}, {0.15, 0.002}, {1, 0.01},
                                        {1.5, 0.02}, {100, 1},   {10000, 100}, {20000, 1000}};
    for (const In2Out& c : starts)
        EXPECT_DOUBLE_EQ(NiceLogStart(c.in), c.out) << c.in;
}

TEST(ChartScale, RoundingToMultiples)
{
    struct Case {
        double x, step, up, down;
    };
    // -12.1 with step 5 rounds up toward zero to -10 and down to -15. Exact multiples (0.3, 50, 0)
    // are unchanged in both directions.
    const std::vector<Case> cases = {
        {0.3, 0.1, 0.3, 0.3}, {0.7, 0.1, 0.7, 0.7}, {-12.1, 5, -10, -15},    {47.3, 5, 50, 45},
        {50, 5, 50, 50},      {0, 2, 0, 0},         {-0.3, 0.1, -0.3, -0.3}, {1234, 100, 1300, 1200},
    };
    for (const Case& c : cases) {
        // A near-check is used because decimal steps like 0.1 have no exact binary value, so 0.7 /
        // 0.1 is not exactly 7.
        EXPECT_NEAR(RoundUpToMultiple(c.x, c.step), c.up, 1e-12) << c.x;
        EXPECT_NEAR(RoundDownToMultiple(c.x, c.step), c.down, 1e-12) << c.x;
    }
}

TEST(ChartScale, LabelFormatsAndTexts)
{
    struct Case {
        double v;
        const char* format;
        const char* label;
    };
    // Formats widen with smaller magnitudes (2.5 uses %0.1f, 0.25 uses %0.2f, 0.05 uses %0.3f,
    // 0.005 uses %0.4f). Labels drop trailing zeros, so 20 gives "20" and 74.96 gives "75". 1e-7
    // prints as "0", and the exponent form uses an upper-case E.
    const std::vector<Case> cases = {
        {0, "%0.0f", "0"},       {20, "%0.1f", "20"},     {12500, "%4.2g", "1.3E4"}, {10000, "%4.2g", "1E4"},
        {9999, "%0.0f", "9999"}, {80, "%0.0f", "80"},     {-150, "%0.0f", "-150"},   {74.96, "%0.1f", "75"},
        {2.5, "%0.1f", "2.5"},   {0.25, "%0.2f", "0.25"}, {0.05, "%0.3f", "0.05"},   {0.005, "%0.4f", "0.005"},
        {-2.5, "%0.1f", "-2.5"}, {-0.5, "%0.4f", "-0.5"}, {1e-7, "%0.4f", "0"},
    };
    for (const Case& c : cases) {
        // Every case passes the same 9999 and "%4.2g". Only 10000 and 12500, the values above
        // 9999, get that format back.
        EXPECT_EQ(ChartLabelFormat(9999, "%4.2g", c.v), c.format) << c.v;
        EXPECT_EQ(ChartLabel(c.v), c.label) << c.v;
    }
}

TEST(ChartScale, DecadesStepOnlyUpwards)
{
    // A default-constructed TDecades returns 0.001 as a decade on its first call, whatever value
    // is asked for.
    TDecades fresh;
    bool isDecade = false;
    EXPECT_DOUBLE_EQ(fresh.NextDecade(2, &isDecade), 0.001);
    EXPECT_TRUE(isDecade);

    TDecades fromOne(1);
    // Starting from 1, the next decade 10 lies above 2, so 2 itself comes back and is not a
    // decade.
    EXPECT_DOUBLE_EQ(fromOne.NextDecade(2, &isDecade), 2);
    EXPECT_FALSE(isDecade);
    // Asking for 16 first returns the decade 10. The same request then returns 16, because 10 is
    // already behind.
    EXPECT_DOUBLE_EQ(fromOne.NextDecade(16, &isDecade), 10);
    EXPECT_TRUE(isDecade);
    EXPECT_DOUBLE_EQ(fromOne.NextDecade(16, &isDecade), 16); // 10 is passed
    EXPECT_FALSE(isDecade);
    EXPECT_DOUBLE_EQ(fromOne.NextDecade(99.9995, &isDecade), 100); // within 0.001 below
    EXPECT_TRUE(isDecade);
}

TEST(ChartScale, LogarithmicTicksStayInsideTheirRange)
{
    // Each decade gets minor ticks in the order 2, 1.5, 4, 3, 8, 6, times its power of ten.
    const TLogTicks decades = LogScaleTicks(1, 100);
    EXPECT_EQ(decades.main, (std::vector<double>{1, 10, 100}));
    EXPECT_EQ(decades.minor, (std::vector<double>{2, 1.5, 4, 3, 8, 6, 20, 15, 40, 30, 80, 60}));

    const TLogTicks narrow = LogScaleTicks(2, 5);
    // A range inside one decade uses its own ends as main ticks; only the minors 4 and 3 fit
    // between them.
    EXPECT_EQ(narrow.main, (std::vector<double>{2, 5}));
    EXPECT_EQ(narrow.minor, (std::vector<double>{4, 3}));

    const TLogTicks fromTen = LogScaleTicks(10, 55); // no decade repeated
    EXPECT_EQ(fromTen.main, (std::vector<double>{10, 55}));
    // The upper end 55 becomes a main tick. The minors 80 and 60 lie above it and are dropped.
    EXPECT_EQ(fromTen.minor, (std::vector<double>{20, 15, 40, 30}));

    // Across ranges as wide as 3e-5 .. 1e300, no tick may leave the range beyond a 1e-12 relative
    // excess at the top. The total count must stay at or below 1001.
    for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{{1e-6, 1e-4}, {0.002, 7e6}, {3e-5, 1e300}}) {
        const TLogTicks t = LogScaleTicks(lo, hi);
        for (const auto* list : {&t.main, &t.minor})
            for (const double v : *list)
                EXPECT_TRUE(v >= lo && v <= hi * (1 + 1e-12)) << v << " in " << lo << " .. " << hi;
        EXPECT_LE(t.main.size() + t.minor.size(), 1001u);
    }
}

TEST(ChartScale, LinearTicks)
{
    // The step is the span divided by the gaps: 100 / (6 - 1) = 20, and 40 / (9 - 1) = 5.
    const TLinearTicks percent = LinearScaleTicks(0, 100, 6);
    EXPECT_DOUBLE_EQ(percent.step, 20);
    EXPECT_EQ(percent.count, 6);
    const TLinearTicks auto9 = LinearScaleTicks(10, 50, 9);
    EXPECT_DOUBLE_EQ(auto9.step, 5);
    EXPECT_EQ(auto9.count, 9);
    const TLinearTicks one = LinearScaleTicks(0, 10, 1); // one tick position counts as two
    EXPECT_DOUBLE_EQ(one.step, 10);
    EXPECT_EQ(one.count, 2);
    // A zero span gives a single tick and must still give a finite step rather than a division by
    // zero.
    const TLinearTicks zero = LinearScaleTicks(5, 5, 6);
    EXPECT_EQ(zero.count, 1);
    EXPECT_TRUE(std::isfinite(zero.step));
    // A request for a million ticks is capped at 1001.
    EXPECT_LE(LinearScaleTicks(0, 1, 1000000).count, 1001);
}

TEST(ChartScale, AutomaticRanges)
{
    // kNoLimit lies below every case's data, so it never cuts. kBig is the largest 32-bit int. "No
    // data" cases start with max at -kBig and min at kBig, the wrong way round.
    constexpr double kNoLimit = -1000;
    constexpr double kBig = 2147483647;
    struct Case {
        const char* name;
        double max, min, lowerLimit;
        bool log;
        double lo, hi;
        int ticks;
    };
    const std::vector<Case> cases = {
        {"data 12.1 .. 47.3", 47.3, 12.1, kNoLimit, false, 10, 50, 9},
        {"negative data", -12.1, -47.3, kNoLimit, false, -50, -10, 9},
        {"no data: extremes as they started", -kBig, kBig, kNoLimit, false, 0, 100, 6},
        {"no data: infinite extremes", -INFINITY, INFINITY, kNoLimit, false, 0, 100, 6},
        {"not a number", NAN, 3, kNoLimit, false, 0, 100, 6},
        {"one value 0", 0, 0, kNoLimit, false, -1, 1, 6},
        {"one value 5", 5, 5, kNoLimit, false, 2.5, 7.5, 6},
        {"one value -10", -10, -10, kNoLimit, false, -15, -5, 6},
        {"tiny span", 0.00012, 0.00011, kNoLimit, false, 0.0001, 0.0002, 2},
        {"huge span", 1.2e6, 3e5, kNoLimit, false, 2.7e5, 1.26e6, 7},
        {"lower limit cuts", 30, -5, 0, false, 0, 30, 7},
        {"every value below the lower limit", -5, -20, 0, false, 0, 20, 6},
        {"logarithmic", 47.3, 12.1, kNoLimit, true, 10, 55, 4},
        {"logarithmic without a positive minimum", 100, 0, kNoLimit, true, 1, 150, 4},
        {"logarithmic without data", -kBig, kBig, kNoLimit, true, 1, 100, 4},
    };
    for (const Case& c : cases) {
        // Arguments are 9, the lower limit, max, min, log, and 4. Log cases expect 4 ticks, while
        // linear cases get their counts from the data.
        const TAutoRange r = AutoScaleRange(9, c.lowerLimit, c.max, c.min, c.log, 4);
        // The tolerance is 1e-9 relative to the expected value, and never below 1e-9 absolute.
        EXPECT_NEAR(r.Min, c.lo, 1e-9 * std::max(1.0, std::abs(c.lo))) << c.name;
        EXPECT_NEAR(r.Max, c.hi, 1e-9 * std::max(1.0, std::abs(c.hi))) << c.name;
        EXPECT_EQ(r.Ticks, c.ticks) << c.name;
    }
    // 8 keeps the 9 asked for, 20 gives 11, and 0 is raised to the minimum of 2.
    EXPECT_EQ(AutoTickCount(8, 9), 9);
    EXPECT_EQ(AutoTickCount(20, 9), 11);
    EXPECT_EQ(AutoTickCount(0, 9), 2);
}

TEST(ChartScale, AutomaticRangesAreAlwaysDrawable)
{
    // Denormal, near-maximum, infinite and NaN inputs are combined in every order with both scales
    // and three limits. That makes 21 x 21 x 2 x 3 calls.
    const double extremes[] = {0.0,   1e-300, -1e-300, 5e-324,   1e-7,     -1e-7,        0.5,
                               1.0,   -1.0,   47.3,    1e6,      -1e6,     2147483647.0, -2147483647.0,
                               1e300, -1e300, 1.7e308, -1.7e308, INFINITY, -INFINITY,    NAN};
    for (const double a : extremes)
        for (const double b : extremes)
            for (const bool log : {false, true})
                for (const double limit : {-1000.0, 0.0, 1e9}) {
                    const TAutoRange r = AutoScaleRange(9, limit, a, b, log, 6);
                    // ASSERT returns from the test at the first bad combination, so one fault does
                    // not flood the output.
                    ASSERT_TRUE(std::isfinite(r.Min) && std::isfinite(r.Max) && r.Min < r.Max)
                        << a << " " << b << " " << log << " " << limit << " -> " << r.Min << " .. " << r.Max;
                    ASSERT_GE(r.Ticks, 2);
                    if (log) {
                        ASSERT_GT(r.Min, 0);
                        continue;
                    }
                    // Linear results must also feed LinearScaleTicks without giving a zero,
                    // negative or infinite step.
                    const TLinearTicks t = LinearScaleTicks(r.Min, r.Max, r.Ticks);
                    ASSERT_TRUE(std::isfinite(t.step) && t.step > 0);
                    ASSERT_GE(t.count, 1);
                }
}

TEST(ChartScale, EqualLimitsAreWidened)
{
    double max = 5, min = 5;
    // Arguments go max first. 5 is widened by half its size each way, to 2.5 .. 7.5.
    EqualRangeWidened(max, min);
    EXPECT_DOUBLE_EQ(min, 2.5);
    EXPECT_DOUBLE_EQ(max, 7.5);
    max = min = 0;
    EqualRangeWidened(max, min);
    // Zero has no size to halve, so it gets 0 .. 1.
    EXPECT_DOUBLE_EQ(min, 0);
    EXPECT_DOUBLE_EQ(max, 1);
    max = min = -10; // stays the right way round
    EqualRangeWidened(max, min);
    EXPECT_DOUBLE_EQ(min, -15);
    EXPECT_DOUBLE_EQ(max, -5);
}

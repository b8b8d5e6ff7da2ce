/*
 * Works out tick spacing and rounded axis ranges for linear and base-10 logarithmic chart scales.
 * LinearScaleTicks and LogScaleTicks place the ticks for a range that is already set.
 * AutoScaleRange chooses the range from the data's extremes: NiceRangeStep gives its rounding
 * step, and on a log axis NiceLogFloor or NiceLogStart gives its low end. TDecades keeps the last
 * power of ten it returned between NextDecade calls, so a growing value lands at most once on each
 * decade from 0.001 to 1e7. ChartLabel turns a value into trimmed label text.
 */
#include "output/ChartScale.h"

#include "base/Format.h"
#include "base/StringHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelkaron {

namespace {

// One row of the step table: the first row whose threshold is at least the wanted spacing gives
// the step. Thresholds sit just above their steps, so a spacing of 1.05 still picks step 1.
struct TStepRow {
    double threshold;
    double step;
};

constexpr std::array<TStepRow, 25> kTickSteps{{
    {0.00011, 0.0001}, {0.00021, 0.0002}, {0.00051, 0.0005}, {0.0011, 0.001}, {0.0021, 0.002},
    {0.0051, 0.005},   {0.011, 0.01},     {0.021, 0.02},     {0.051, 0.05},   {0.11, 0.1},
    {0.21, 0.2},       {0.51, 0.5},       {1.1, 1},          {2.1, 2},        {5.1, 5},
    {10.1, 10},        {20.1, 20},        {25.1, 25},        {50.1, 50},      {100.1, 100},
    {150.1, 150},      {200.1, 200},      {250.1, 250},      {300.1, 300},    {500.1, 500},
}};

/// The 1-2-5 values of automatic ranges.
constexpr std::array<double, 24> kRangeSteps{0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02,
                                             0.05,   0.1,    0.2,    0.5,   1,     2,     5,    10,
                                             20,     50,     100,    200,   500,   1000,  2000, 5000};

constexpr std::array<double, 18> kLogFloors{0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
                                            1,     2,     5,     10,   20,   50,   100, 200, 500};

/// Where a linear axis without data, or a range that is not a number, goes.
constexpr TAutoRange kEmptyLinear{0.0, 100.0, 6};
// A log axis cannot start at 0, so with no usable data it falls back to 1 ... 100.
constexpr TAutoRange kEmptyLog{1.0, 100.0, 6};
/// More values than any scale can show.
constexpr size_t kMaxLogTicks = 1000;

/// x / step, snapped to the nearest whole number when within 1e-9 of it.
double Quotient(double x, double step)
{
    // Snapping matters for floor and ceil: 0.3 / 0.1 is 2.9999999999999996, and without it
    // RoundDownToMultiple(0.3, 0.1) would give 0.2.
    const double q = x / step;
    const double whole = std::round(q);
    return std::abs(q - whole) <= 1e-9 * std::max(1.0, std::abs(whole)) ? whole : q;
}

/// 10^i, exactly as every decade of the scales is computed.
double Decade(int i) { return std::pow(10.0, i); }

} // namespace

double NiceTickStep(double x)
{
    for (const TStepRow& row : kTickSteps)
        if (row.threshold >= x)
            return row.step;
    // Spacings past the table round up to a multiple of 500, e.g. 700 gives 1000.
    return RoundUpToMultiple(x, 500.0);
}

double NiceRangeStep(double span)
{
    if (span > 50000.0)
        return RoundUpToMultiple(span / 10.0, 10000.0);
    // The smallest step that splits the span into at most ten parts, e.g. a span of 37 gives 5.
    // Any span up to 50000 finds one, so the last return is reached only for a span that is not a
    // number.
    for (const double step : kRangeSteps)
        if (step * 10.0 >= span)
            return step;
    return 5000.0;
}

double NiceLogFloor(double x)
{
    if (x <= 0.001)
        return x;
    // For example, 37 gives 20 and 0.003 gives 0.002; values from 500 up round down to hundreds
    // instead.
    if (x >= 500.0)
        return RoundDownToMultiple(x, 100.0);
    double floor = kLogFloors.front();
    for (const double v : kLogFloors)
        if (v <= x)
            floor = v;
    return floor;
}

double NiceLogStart(double x)
{
    for (const double start : kLogFloors) {
        // 0.001 for x <= 0.1, ..., 100 for x <= 10000: the start is a hundredth of the bound.
        if (start > 100.0)
            break;
        if (x <= start * 100.0)
            return start;
    }
    return 1000.0;
}

double RoundUpToMultiple(double x, double step) { return std::ceil(Quotient(x, step)) * step; }

double RoundDownToMultiple(double x, double step) { return std::floor(Quotient(x, step)) * step; }

std::string ChartLabel(double v)
{
    return std::string(Trim(TrimZeros(FormatValue(ChartLabelFormat(9999, "%4.2g", v), v))));
}

// The smallest power of ten above the last one returned and no more than x (+0.001) is returned
// and remembered. Otherwise x comes back unchanged and isDecade is false.
double TDecades::NextDecade(double x, bool* isDecade)
{
    for (int i = -3; i <= 7; ++i) {
        const double decade = Decade(i);
        if (decade > last_ && decade <= x + 0.001) {
            last_ = decade;
            if (isDecade)
                *isDecade = true;
            return decade;
        }
    }
    if (isDecade)
        *isDecade = false;
    return x;
}

TLogTicks LogScaleTicks(double min, double max)
{
    TLogTicks ticks;
    ticks.main.push_back(min);
    if (!(min > 0) || !(max > min) || !std::isfinite(max))
        return ticks;
    // The decades start at the last one not above min, so that the doubling
    // never passes through values below the scale.
    double floorDecade = 0.0;
    // floorDecade stays 0 when min is below 0.001.
    for (int i = -3; i <= 7; ++i)
        if (Decade(i) <= min)
            floorDecade = Decade(i);
    TDecades decades(floorDecade);
    double v = min;
    while (v <= max + 0.001 && ticks.main.size() + ticks.minor.size() < kMaxLogTicks) {
        const double prev = v;
        bool isDecade = false;
        // Doubling snaps to a decade whenever it passes one. For 1 ... 100 this gives main ticks
        // 1, 10, 100 and minor ticks 2, 1.5, 4, 3, 8, 6, 20, 15, 40, 30, 80, 60. No midpoint is
        // added before a decade.
        v = decades.NextDecade(v * 2.0, &isDecade);
        if (v > max + 0.001)
            break;
        // The 0.001 above lets a decade in that lies far beyond a tiny range
        // (or far below its minimum): such values are not on the scale.
        if (v < min || v > max * (1 + 1e-9))
            continue;
        if (isDecade) {
            ticks.main.push_back(v);
        } else {
            ticks.minor.push_back(v);
            ticks.minor.push_back(prev + (v - prev) / 2.0);
        }
    }
    // A range with no doubling inside it, such as 1 ... 1.5, gets its quarter and half points
    // (1.125, 1.25) instead, and then 1.5 as a main tick.
    if (ticks.minor.empty()) {
        ticks.minor.push_back(min + (max - min) / 4.0);
        ticks.minor.push_back(min + (max - min) / 2.0);
    }
    const auto holds = [max](const std::vector<double>& list) {
        return std::find(list.begin(), list.end(), max) != list.end();
    };
    if (!holds(ticks.main) && !holds(ticks.minor))
        ticks.main.push_back(max);
    return ticks;
}

TLinearTicks LinearScaleTicks(double min, double max, int ticks)
{
    TLinearTicks out;
    const double span = max - min;
    if (!(span > 0) || !std::isfinite(span))
        return out;
    // For 0 ... 100 with 6 ticks: 100 / 5 = 20 gives step 20, and trunc(102 / 20) + 1 gives 6
    // ticks. The 2% slack keeps the sixth tick for a span of 99, where 99 / 20 alone would
    // truncate to 4.
    out.step = NiceTickStep(span / (std::max(ticks, 2) - 1));
    const double n = std::trunc(span * 1.02 / out.step);
    out.count = static_cast<int>(std::clamp(n, 0.0, 1000.0)) + 1;
    return out;
}

int AutoTickCount(double m, int maxTicks)
{
    // m intervals are halved when they exceed maxTicks, e.g. 8 with maxTicks 6 gives 5 ticks.
    const double count = (m > maxTicks ? std::round(m / 2.0) : m) + 1;
    return static_cast<int>(std::clamp(count, 2.0, 1001.0));
}

void EqualRangeWidened(double& max, double& min)
{
    if (max != min)
        return;
    if (max == 0) {
        max = 1.0;
        return;
    }
    // -4 becomes -6 ... -2; max is set from min while both are still equal.
    const double half = std::abs(max) / 2.0;
    max = min + half;
    min -= half;
}

TAutoRange AutoScaleRange(int maxTicks, double lowerLimit, double max, double min, bool logAxis, int ticks)
{
    if (!std::isfinite(max) || !std::isfinite(min) || min > max)
        return logAxis ? TAutoRange{kEmptyLog.Min, kEmptyLog.Max, ticks} : kEmptyLinear;
    // Zero is widened to -1 ... 1 here, whereas EqualRangeWidened makes it 0 ... 1.
    if (max == min) {
        if (max == 0) {
            max = 1.0;
            min = -1.0;
        } else {
            EqualRangeWidened(max, min);
        }
    }
    if (!std::isfinite(max - min)) // wider than a double can hold
        return logAxis ? TAutoRange{kEmptyLog.Min, kEmptyLog.Max, ticks} : kEmptyLinear;
    const double step = NiceRangeStep(max - min);
    TAutoRange range;
    range.Ticks = ticks;
    if (!logAxis) {
        // For data 3 ... 37 with lower limit 0: the step is 5, the range becomes 0 ... 40, and 8
        // intervals give 5 ticks.
        double lo = RoundDownToMultiple(min, step);
        double hi = RoundUpToMultiple(max, step);
        if (lo < lowerLimit)
            lo = lowerLimit;
        // For example, data -50 ... -10 with lower limit 0 gives 0 ... 50.
        if (hi <= lo) // every value lies below the lower limit
            hi = lo + 10.0 * step;
        if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) // beyond what a double can span
            return kEmptyLinear;
        range.Ticks = AutoTickCount(std::round((hi - lo) / step), maxTicks);
        range.Min = lo;
        range.Max = hi;
        return range;
    }
    if (min < lowerLimit)
        min = lowerLimit;
    const double lo = min > 0 ? NiceLogFloor(min) : NiceLogStart(max);
    TDecades decades(lo);
    double v = lo;
    // v grows by half each round, landing on a power of ten when it passes one, until it first
    // exceeds max. The guard caps the rounds at 10000.
    for (int guard = 0; v <= max && guard < 10000; ++guard)
        v = decades.NextDecade(v * 1.5);
    // A final v of 50.625 with step 5 gives a high end of 55.
    double hi = RoundUpToMultiple(v, step);
    if (!(hi > lo))
        hi = lo * 10.0;
    if (!std::isfinite(hi) || !(lo > 0) || !(hi > lo))
        return TAutoRange{kEmptyLog.Min, kEmptyLog.Max, ticks};
    // A log range keeps the requested tick count; unlike the linear case, it is not recomputed.
    range.Min = lo;
    range.Max = hi;
    return range;
}

} // namespace pelkaron

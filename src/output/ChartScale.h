#pragma once
// The arithmetic of a chart's scales: nice tick steps and ranges, logarithmic
// decades, tick labels, and the automatic choice of an axis range for data.
// Pure functions (the decade sequence keeps its last decade), no drawing.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// The tick step of a linear scale for a wanted step x: the first of 0.0001,
/// 0.0002, 0.0005, ... 1, 2, 5, 10, 20, 25, 50, 100, 150, 200, 250, 300, 500
/// whose threshold (a little above the step: 0.00011, 0.00021, ... 1.1, 2.1,
/// ... 500.1) is not less than x; above 500.1, x rounded up to a multiple of 500.
double NiceTickStep(double x);

/// The step of an automatic range for a data span: the first 1-2-5 value from
/// 0.0001 to 5000 whose ten-fold is not less than span; a span above 50000
/// gives span/10 rounded up to a multiple of 10000.
double NiceRangeStep(double span);

/// The start of a logarithmic range below x: x itself when x <= 0.001, else
/// the largest 1-2-5 value from 0.001 to 500 not above x; from 500 on, x
/// rounded down to a multiple of 100.
double NiceLogFloor(double x);

/// The start of a logarithmic range whose data has no positive minimum, from
/// its maximum x: 0.001 for x <= 0.1, 0.002 <= 0.2, 0.005 <= 0.5, 0.01 <= 1,
/// ... 100 <= 10000, 1000 above.
double NiceLogStart(double x);

/// x rounded up (down) to a whole multiple of step. A quotient within 1e-9 of
/// a whole number counts as that number, so 0.3 is a multiple of 0.1.
double RoundUpToMultiple(double x, double step);
double RoundDownToMultiple(double x, double step);

/// The text of a tick label or a readout coordinate: v printed with
/// ChartLabelFormat(9999, "%4.2g", v) (base/StringHelpers.h), needless zeros cut, no blanks (0 -> "0",
/// 20.0 -> "20", 12500 -> "1.3E4").
std::string ChartLabel(double v);

/// The powers of ten a logarithmic scale steps through (10^-3 ... 10^7).
class TDecades {
public:
    /// lastDecade: the decade already passed (0: none).
    explicit TDecades(double lastDecade = 0.0) : last_(lastDecade) {}

    /// The smallest power of ten above the last one returned and not above
    /// x + 0.001; it becomes the last one and isDecade is set. When there is
    /// none, x itself (isDecade cleared).
    double NextDecade(double x, bool* isDecade = nullptr);

private:
    double last_;
};

/// The values of a logarithmic scale from min to max (data units, min > 0):
/// min, then doubling (2 min, 4 min, ...) with the midpoint of each step, the
/// decades met on the way, and max. Only values from min to max are kept.
struct TLogTicks {
    std::vector<double> main;  ///< decades, min and max: always labelled
    std::vector<double> minor; ///< the values between: labelled where there is room
};
TLogTicks LogScaleTicks(double min, double max);

/// The ticks of a linear scale from min to max (min < max) with a wanted
/// number of tick positions: step = NiceTickStep(span / (ticks - 1)), ticks at
/// min + k * step for k = 0 ... n, n = trunc(span * 1.02 / step). A tick count
/// below 2 counts as 2, and n never exceeds 1000.
struct TLinearTicks {
    double step = 1.0; ///< data units between ticks
    int count = 1;     ///< number of ticks (n + 1)
};
TLinearTicks LinearScaleTicks(double min, double max, int ticks);

/// The tick count of an automatic linear range of m steps: m + 1, or
/// round(m / 2) + 1 when m > maxTicks; at least 2.
int AutoTickCount(double m, int maxTicks);

/// An axis range chosen for data: from Min to Max with Ticks tick positions.
struct TAutoRange {
    double Min = 0.0;
    double Max = 100.0;
    int Ticks = 6;
};

/// The range of an axis for data from min to max:
/// - no data (min > max, as left by extremes that started at +-infinity or
///   +-2147483647 and saw no value; or a bound that is not a number): 0 ... 100
///   (1 ... 100 on a logarithmic axis) with 6 ticks;
/// - a single value v (min = max): v - |v|/2 ... v + |v|/2, and -1 ... 1 for 0;
/// - otherwise, on a linear axis, the range widened outwards to multiples of
///   NiceRangeStep(span), the minimum raised to lowerLimit when below it (and
///   the maximum kept one step span above the minimum); the tick count is
///   m + 1 for m steps, or round(m / 2) + 1 when m > maxTicks;
/// - on a logarithmic axis, from NiceLogFloor(max(min, lowerLimit)) (or
///   NiceLogStart(max) when that is not positive) up through the decades past
///   max; ticks is returned as `ticks` unchanged.
/// The result is always finite with Min < Max and Ticks >= 2 on a linear axis.
TAutoRange AutoScaleRange(int maxTicks, double lowerLimit, double max, double min, bool logAxis, int ticks);

/// The range SetXRange keeps for min and max: as given, except that equal
/// limits v become v - |v|/2 ... v + |v|/2 (0 ... 1 for 0).
void EqualRangeWidened(double& max, double& min);

} // namespace pelkaron

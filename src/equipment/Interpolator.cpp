/*
 * Places a (Te, Tc) point in a compressor's rating tables, grades it and interpolates in the cell
 * found. Locate checks the table shape, then LocateInShapedTables finds the cell on each axis with
 * Place, grades each fraction with RangeCode and clamps it. Only a point still graded NoError goes
 * to JudgeBadCell, which looks for missing or flagged corners. Interpolate reads the fields Locate
 * left, so it must follow a Locate on the same tables.
 */
#include "equipment/Interpolator.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

struct AxisPosition {
    std::size_t index = 0;
    double frac = 0.0;
};

/// The interval of axis for x: the first interval that holds it, the first
/// interval for a value before the axis and the last for one beyond it.
AxisPosition Place(const TDoubleDynArray& axis, double x)
{
    const std::size_t n = axis.size();
    std::size_t j = 0;
    // The axis may rise or fall. The loop stops at the first interval that brackets x, stays at 0
    // for a value before the axis, and never passes the last interval. Example: axis 0, 10, 20
    // with x = 25 gives j = 1 and frac 1.5, and x = 10 gives j = 0 and frac 1.
    if (axis[0] < axis[1]) {
        while (j < n - 2 && x >= axis[j] && !(axis[j] <= x && x <= axis[j + 1]))
            ++j;
    } else {
        while (j < n - 2 && x <= axis[j] && !(axis[j + 1] <= x && x <= axis[j]))
            ++j;
    }
    AxisPosition p;
    p.index = j;
    const double step = axis[j + 1] - axis[j];
    // Two equal neighbouring entries give fraction 0 instead of a division by zero.
    p.frac = step == 0.0 ? 0.0 : (x - axis[j]) / step;
    return p;
}

/// Code of a fraction: OutOfRange beyond two steps, RangeWarning beyond half a
/// step; NoError otherwise.
TInterpolatorCode RangeCode(double frac)
{
    // A non-finite fraction, from an infinite or NaN temperature, counts as out of range. On the
    // example axis, x = 26 gives 1.6 (a warning) and x = 35 gives 2.5 (out of range).
    if (!std::isfinite(frac) || std::fabs(frac) > 2.0)
        return TInterpolator::OutOfRange;
    if (frac < -0.5 || frac > 1.5)
        return TInterpolator::RangeWarning;
    return TInterpolator::NoError;
}

bool HasFraction(double x) { return x != std::trunc(x); }

} // namespace

void TInterpolator::Reset()
{
    IxTe = IxTc = 0;
    FracTe = FracTc = 0.0;
    Code = NoError;
    holding_ = false;
}

bool TInterpolator::HasTableShape(const TCompData& data)
{
    const std::size_t cols = data.TeAxis.size(), rows = data.TcAxis.size();
    if (cols < 2 || rows < 2 || data.CapTable.size() != rows || data.Flags.size() != rows)
        return false;
    for (std::size_t i = 0; i < rows; ++i)
        if (data.CapTable[i].size() != cols || data.Flags[i].size() != cols)
            return false;
    return true;
}

void TInterpolator::Locate(const TCompData& data, double Te, double Tc)
{
    if (HasTableShape(data))
        LocateInShapedTables(data, Te, Tc);
    else
        Reset();
}

void TInterpolator::LocateInShapedTables(const TCompData& data, double Te, double Tc)
{
    Reset();
    const AxisPosition te = Place(data.TeAxis, Te);
    IxTe = static_cast<std::int32_t>(te.index);
    FracTe = te.frac;
    // Only a verdict other than NoError is written, so a Tc verdict below overwrites this one.
    if (const TInterpolatorCode c = RangeCode(FracTe); c != NoError)
        Code = c;
    // Clamping comes after grading, so the verdict sees the true fraction. Interpolate then
    // extrapolates at most three steps beyond the cell.
    FracTe = std::clamp(FracTe, -3.0, 3.0);

    const AxisPosition tc = Place(data.TcAxis, Tc);
    IxTc = static_cast<std::int32_t>(tc.index);
    FracTc = tc.frac;
    if (const TInterpolatorCode c = RangeCode(FracTc); c != NoError)
        Code = c;
    FracTc = std::clamp(FracTc, -3.0, 3.0);

    if (Code == NoError)
        JudgeBadCell(data);
    // Holds compares against these exact values; Forget must be called when the tables change.
    holding_ = true;
    te_ = Te;
    tc_ = Tc;
}

void TInterpolator::JudgeBadCell(const TCompData& data)
{
    const auto i = static_cast<std::size_t>(IxTc), j = static_cast<std::size_t>(IxTe);
    auto bad = [&](std::size_t r, std::size_t c) {
        return data.CapTable[r][c] == kMissingPoint || data.Flags[r][c] != 0;
    };
    const bool rowLow = bad(i, j) || bad(i, j + 1);
    const bool rowHigh = bad(i + 1, j) || bad(i + 1, j + 1);
    const bool colLow = bad(i, j) || bad(i + 1, j);
    const bool colHigh = bad(i, j + 1) || bad(i + 1, j + 1);
    // rowLow and rowHigh together cover all four corners, so a cell with no bad corner keeps
    // NoError.
    if (!(rowLow || rowHigh))
        return;

    // The node nearest to the point, halves to even, kept on the table.
    const double A = static_cast<double>(j) + FracTe;
    const double C = static_cast<double>(i) + FracTc;
    const auto last = [](std::size_t n) { return static_cast<double>(n - 1); };
    // In the default rounding mode std::nearbyint rounds halves to even. The clamp keeps an
    // extrapolated point's node on the table.
    const double nodeC = std::clamp(std::nearbyint(C), 0.0, last(data.TcAxis.size()));
    const double nodeA = std::clamp(std::nearbyint(A), 0.0, last(data.TeAxis.size()));
    if (data.CapTable[static_cast<std::size_t>(nodeC)][static_cast<std::size_t>(nodeA)] == kMissingPoint) {
        Code = InvalidData;
        return;
    }

    // A whole-number position lies on a row or column line. A point strictly inside the cell fails
    // on any bad corner; a point on a line fails on a bad corner of that line.
    const bool inTc = HasFraction(C), inTe = HasFraction(A);
    if ((inTc && inTe && (rowLow || rowHigh)) || (inTc && colLow && FracTe == 0.0) ||
        (inTc && colHigh && FracTe == 1.0) || (inTe && rowLow && FracTc == 0.0) || (inTe && rowHigh && FracTc == 1.0)) {
        Code = InvalidData;
    }
    // A point exactly on a node fails only when both the row and the column through it hold a bad
    // corner.
    if (Code == NoError && !inTc && !inTe) {
        if ((FracTc == 0.0 && FracTe == 0.0 && rowLow && colLow) ||
            (FracTc == 0.0 && FracTe == 1.0 && rowLow && colHigh) ||
            (FracTc == 1.0 && FracTe == 0.0 && rowHigh && colLow) ||
            (FracTc == 1.0 && FracTe == 1.0 && rowHigh && colHigh))
            Code = InvalidData;
    }
}

double TInterpolator::Interpolate(const TFloatMat& m) const
{
    const auto i = static_cast<std::size_t>(IxTc), j = static_cast<std::size_t>(IxTe);
    // A cell outside m, a matrix of another shape, gives 0.
    if (i + 1 >= m.size() || j + 1 >= m[i].size() || j + 1 >= m[i + 1].size())
        return 0.0;
    const double a = m[i][j], b = m[i][j + 1], c = m[i + 1][j], d = m[i + 1][j + 1];
    const double s = FracTe, t = FracTc;
    // Example: corners a 0, b 10, c 20, d 30 at s = t = 0.5 give 15 in both orders.
    const double u1 = a + (c - a) * t, u2 = b + (d - b) * t;
    const double first = u1 + (u2 - u1) * s;
    const double r1 = a + (b - a) * s, r2 = c + (d - c) * s;
    const double second = r1 + (r2 - r1) * t;
    return (first + second) / 2.0;
}

std::string TInterpolator::CodeName(TInterpolatorCode code)
{
    switch (code) {
    case NoError: return "No error";
    case InvalidData: return "Invalid data";
    case RangeWarning: return "Range warning";
    case OutOfRange: return "Out of range";
    default: return "";
    }
}

} // namespace pelkaron

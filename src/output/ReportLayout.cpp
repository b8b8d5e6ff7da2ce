// The page geometry of reports: stops, settings, pixels, table fitting.

#include "output/ReportLayout.h"

#include "base/Format.h"
#include "persist/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

// The A4 sheet in cm. A4() swaps the two for landscape.
constexpr double kA4WidthCm = 21.0;
constexpr double kA4HeightCm = 29.7;
/// The smallest font a table shrinks to before its columns narrow, points.
constexpr int kSmallestTableFont = 10;

} // namespace

const std::array<TStopInfo, kStopCount>& StopInfos()
{
    // The order must match TStopIndex: indexes 0 to 3 are the margins and 4 to 11 are mX1 to mX8.
    // The names double as the keys in section "Report".
    static const std::array<TStopInfo, kStopCount> infos{{
        {"Left margin", 2.5, false},
        {"Right margin", 2.5, false},
        {"Top margin", 2.5, true},
        {"Bottom margin", 2.5, true},
        {"mX1", 3.5, false},
        {"mX2", 11, false},
        {"mX3", 12, false},
        {"mX4", 13, false},
        {"mX5", 14, false},
        {"mX6", 15, false},
        {"mX7", 16, false},
        {"mX8", 17, false},
    }};
    return infos;
}

TStops DefaultStops(const std::vector<double>& columnStops)
{
    TStops stops{};
    for (int i = 0; i < kStopCount; ++i)
        stops[i] = StopInfos()[i].defaultCm;
    // Only up to eight values are taken, and extra values are ignored. Value i lands at index stX1
    // + i, so {6.0, 8.5} replaces mX1 and mX2 and leaves mX3 to mX8 at 12 to 17 cm.
    for (std::size_t i = 0; i < columnStops.size() && i < 8; ++i)
        stops[stX1 + i] = columnStops[i];
    return stops;
}

TStops ProgramStops() { return DefaultStops({6.0, 8.5}); }

void TReportSettings::Load(const TSettingsStore& store, const TStops& defaults)
{
    for (int i = 0; i < kStopCount; ++i) {
        const std::string text = store.ReadString(kSection, StopInfos()[i].name, "");
        double cm = 0;
        // A stored value is used only when it is non-empty, parses as a number and lies in [0,
        // 100). Otherwise that stop takes its own default, so "abc", "-1" and "150" each fall back
        // to defaults[i].
        stops[i] = (!text.empty() && TryStrToFloat(text, cm) && cm >= 0 && cm < 100) ? cm : defaults[i];
    }
    // Any stored zoom other than 1 reads as 0 (100 %).
    zoom = store.ReadInteger(kSection, "Zoom", 0) == 1 ? 1 : 0;
    // RestoreFont works on an optional, so the current font is wrapped, passed in and read back.
    std::optional<TFontDesc> holder = font;
    RestoreFont(store, kSection, holder);
    font = *holder;
}

void TReportSettings::Save(TSettingsStore& store) const
{
    // Erasing first leaves no stale keys in the section besides those written below.
    store.EraseSection(kSection);
    for (int i = 0; i < kStopCount; ++i)
        store.WriteString(kSection, StopInfos()[i].name, FloatToStr(stops[i]));
    store.WriteInteger(kSection, "Zoom", zoom);
    SaveFont(store, kSection, font);
}

TPageGeometry TPageGeometry::A4(double pxPerCmX, double pxPerCmY, bool landscape)
{
    TPageGeometry g;
    g.pxPerCmX = pxPerCmX;
    g.pxPerCmY = pxPerCmY;
    // At 40 px/cm portrait, width = round(21 x 40) = 840 and height = round(29.7 x 40) = 1188.
    // Landscape swaps them.
    g.pageWidth = std::round((landscape ? kA4HeightCm : kA4WidthCm) * pxPerCmX);
    g.pageHeight = std::round((landscape ? kA4WidthCm : kA4HeightCm) * pxPerCmY);
    // A new geometry starts with DefaultStops (mX1 at 3.5 cm), not ProgramStops. lineHeight stays
    // 0 until a caller sets it, so BottomLimit equals bottom until then.
    g.SetStops(DefaultStops());
    return g;
}

void TPageGeometry::SetStops(const TStops& stops)
{
    left = stops[stLeft] * pxPerCmX;
    // Right and bottom are stored as positions from the top-left corner. With width 840 and a 2.5
    // cm margin at 40 px/cm, right = 840 - 100 = 740.
    right = pageWidth - stops[stRight] * pxPerCmX;
    top = stops[stTop] * pxPerCmY;
    bottom = pageHeight - stops[stBottom] * pxPerCmY;
    for (int i = 0; i < 8; ++i)
        columns[i] = static_cast<int>(std::lround(stops[stX1 + i] * pxPerCmX));
}

double TPageGeometry::StopPixels(int index) const
{
    switch (index) {
    case stLeft: return left;
    case stRight: return right;
    case stTop: return top;
    case stBottom: return bottom;
    // Any index beyond the margins is treated as a column stop. The clamp sends an out-of-range
    // index to mX1 or mX8.
    default: return columns[std::clamp(index - stX1, 0, 7)];
    }
}

double TPageGeometry::StopCm(int index, double px) const
{
    switch (index) {
    // This is the inverse of SetStops. The left margin and column stops use the default branch (px
    // / pxPerCmX).
    case stRight: return (pageWidth - px) / pxPerCmX;
    case stTop: return px / pxPerCmY;
    case stBottom: return (pageHeight - px) / pxPerCmY;
    default: return px / pxPerCmX;
    }
}

TGuideLimits GuideLimits(const TPageGeometry& g, const std::array<bool, kStopCount>& shown, int index)
{
    // A column stop is shown only while every one before it is.
    auto visible = [&](int i) {
        // For a margin index (below stX1) this loop never runs, and the result is shown[i]. For
        // column stop i, every column stop from mX1 through i must be shown.
        for (int k = stX1; k <= i; ++k)
            if (!shown[k])
                return false;
        return i < stX1 ? shown[i] : true;
    };
    switch (index) {
    // The left margin may move from the page edge up to mX2 when mX2 is visible, otherwise up to
    // the right margin.
    case stLeft: return {0, visible(stX2) ? g.StopPixels(stX2) : g.right};
    case stRight: {
        double largest = 0;
        // The right margin cannot pass the largest column stop of the unbroken visible run
        // starting at mX1. It is 0 when mX1 is hidden.
        for (int i = stX1; i < kStopCount && visible(i); ++i)
            largest = std::max(largest, g.StopPixels(i));
        return {largest, g.pageWidth};
    }
    // The top margin stays in the upper half of the page and the bottom margin in the lower half.
    case stTop: return {0, g.pageHeight / 2};
    case stBottom: return {g.pageHeight / 2, g.pageHeight};
    case stX1: return {0, visible(stX2) ? g.StopPixels(stX2) : g.right};
    default: {
        // A later column stop lies between the previous stop's pixel (whether shown or not) and
        // the next visible stop, or the right margin when the next one is hidden or this is mX8.
        const double lo = g.StopPixels(index - 1);
        const double hi = (index + 1 < kStopCount && visible(index + 1)) ? g.StopPixels(index + 1) : g.right;
        return {lo, hi};
    }
    }
}

TTableFit FitTable(const TColumnWidths& widths, int fontSize, double left, double right)
{
    TTableFit fit;
    fit.fontSize = fontSize;
    // widths is called again for each font size tried, because text widths change with the font.
    std::vector<double> w = widths(fontSize);
    auto total = [&] {
        // total is the table's right edge: left plus every column width.
        double sum = left;
        for (double x : w)
            sum += x;
        return sum;
    };
    // Step one: drop the font a point at a time, down to kSmallestTableFont (10), while the table
    // is too wide.
    while (total() > right && fit.fontSize > kSmallestTableFont) {
        --fit.fontSize;
        w = widths(fit.fontSize);
    }
    // Step two: trim the widest columns. For widths 120, 80, 80 (b = 120, c = 80), step = round(40
    // / 5) = 8, so 120 becomes 112. This repeats until the table fits or a break below applies.
    while (total() > right && !w.empty()) {
        const double b = *std::max_element(w.begin(), w.end());
        const double a = *std::min_element(w.begin(), w.end());
        double c = 0;
        for (double x : w)
            if (x < b)
                c = std::max(c, x);
        // Stop when all widths are equal (b == a) or no positive width lies below b (c == 0). Then
        // no column can narrow.
        if (b == a || c == 0 || b == c)
            break;
        const double step = std::max(1.0, std::round((b - c) / 5));
        for (double& x : w)
            if (x == b)
                x -= step;
    }
    // fits is false when both steps failed. The positions are still built from the narrowed
    // widths.
    fit.fits = total() <= right;
    // positions holds one more entry than there are columns: the left edge, then each column's
    // right edge.
    fit.positions.push_back(left);
    for (double x : w)
        fit.positions.push_back(fit.positions.back() + x);
    return fit;
}

} // namespace pelkaron

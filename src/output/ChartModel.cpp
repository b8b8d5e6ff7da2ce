/*
 * Lays out a chart in pixel terms without drawing it. The model maps world values to pixels on
 * linear or logarithmic axes and places tick labels, titles, captions, the cursor readout and
 * point labels. It also shortens line segments to the marker edges and tracks a selected point
 * while the mouse drags it. The size from SetSize and the ranges from SetXRange and SetYRange
 * (also reached through the AutoScale calls) feed PlotRect and the scale factors that every layout
 * function shares. Points live in points_ and inside each line, and selected_ points into one of
 * these lists. The mouse calls store mouseX_ and mouseY_, which FormatXY reads.
 */
#include "output/ChartModel.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "output/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

/// How far from a point's pixel a press still hits it, pixels.
constexpr int kHitDistance = 3;
/// Pixel positions are kept within this, so that data far outside the axes
/// (or not a number) stays far outside the plot and every position is an int.
constexpr double kPixelLimit = 1.0e6;

/// A data value on its axis: log10 on a logarithmic axis (a value <= 0 counts as 0.01).
double Transform(double v, bool log)
{
    if (!log)
        return v;
    // A non-positive value is taken as 0.01, so it lands two decades below 1 instead of giving an
    // infinite logarithm.
    return std::log10(v > 0 ? v : 0.01);
}

double Untransform(double t, bool log) { return log ? std::pow(10.0, t) : t; }

int ToPixel(double v)
{
    // NaN maps to the far negative limit, which lies outside any plot.
    if (std::isnan(v))
        return static_cast<int>(-kPixelLimit);
    return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit));
}

int ToPixelRounded(double v) { return ToPixel(std::round(v)); }

int TextWidth(const TTextMeasure& font, const std::string& text)
{
    // Without a measuring function each character counts half the font height: 10 characters at
    // height 16 give 80 pixels.
    return font.width ? font.width(text) : static_cast<int>(text.size()) * font.height / 2;
}

TChartRect RectAt(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

} // namespace

TChartModel::TChartModel() = default;

void TChartModel::SetSize(int width, int height)
{
    // Negative sizes are stored as 0.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

bool TChartModel::LogX() const { return ScaleType == TScaleType::stlnXY || ScaleType == TScaleType::stlnXlnY; }

bool TChartModel::LogY() const { return ScaleType == TScaleType::stXlnY || ScaleType == TScaleType::stlnXlnY; }

void TChartModel::SetXRange(double max, double min)
{
    EqualRangeWidened(max, min);
    xMin_ = min;
    xMax_ = max;
}

void TChartModel::SetYRange(double max, double min)
{
    EqualRangeWidened(max, min);
    yMin_ = min;
    yMax_ = max;
}

void TChartModel::SetRanges(double yMax, double yMin, double xMax, double xMin)
{
    // The Y range is set first; each range is widened on its own.
    SetYRange(yMax, yMin);
    SetXRange(xMax, xMin);
}

void TChartModel::AutoScaleX(int maxTicks, double lowerLimit, double max, double min)
{
    // The current tick count goes in as a hint and is replaced by the count the range was fitted
    // with.
    const TAutoRange r = AutoScaleRange(maxTicks, lowerLimit, max, min, LogX(), ScaleXTicks);
    ScaleXTicks = r.Ticks;
    SetXRange(r.Max, r.Min);
}

void TChartModel::AutoScaleY(int maxTicks, double lowerLimit, double max, double min)
{
    const TAutoRange r = AutoScaleRange(maxTicks, lowerLimit, max, min, LogY(), ScaleYTicks);
    ScaleYTicks = r.Ticks;
    SetYRange(r.Max, r.Min);
}

void TChartModel::AutoScale(int maxXTicks, int maxYTicks, double xLowerLimit, double yLowerLimit, double xMax,
                            double xMin, double yMax, double yMin)
{
    AutoScaleX(maxXTicks, xLowerLimit, xMax, xMin);
    AutoScaleY(maxYTicks, yLowerLimit, yMax, yMin);
}

TChartRect TChartModel::PlotRect() const
{
    return {LeftMargin, TopMargin, width_ - RightMargin, height_ - BottomMargin};
}

double TChartModel::ScaleFactorX() const
{
    // The span is taken on the transformed axis. A zero or non-finite span counts as 1 so the
    // factor stays finite. On a log axis from 1 to 1000 the span is 3, so a 600-pixel plot gives
    // 200 pixels a decade.
    double span = Transform(xMax_, LogX()) - Transform(xMin_, LogX());
    if (span == 0 || !std::isfinite(span))
        span = 1.0;
    return PlotRect().Width() / span;
}

double TChartModel::ScaleFactorY() const
{
    double span = Transform(yMax_, LogY()) - Transform(yMin_, LogY());
    if (span == 0 || !std::isfinite(span))
        span = 1.0;
    return PlotRect().Height() / span;
}

TPixel TChartModel::WorldToPixel(double x, double y) const
{
    const TChartRect plot = PlotRect();
    // Offsets are truncated toward zero and clamped before adding. Y grows upward, so its offset
    // is taken from the bottom edge.
    const double dx = std::trunc((Transform(x, LogX()) - Transform(xMin_, LogX())) * ScaleFactorX());
    const double dy = std::trunc((Transform(y, LogY()) - Transform(yMin_, LogY())) * ScaleFactorY());
    return {ToPixel(plot.Left + std::clamp(dx, -kPixelLimit, kPixelLimit)),
            ToPixel(plot.Bottom - std::clamp(dy, -kPixelLimit, kPixelLimit))};
}

void TChartModel::PixelToWorld(int px, int py, double& x, double& y) const
{
    const TChartRect plot = PlotRect();
    const double sx = ScaleFactorX();
    const double sy = ScaleFactorY();
    // This inverts WorldToPixel up to the truncation. A factor is 0 only when the plot has no
    // width or height.
    x = sx == 0 ? 0.0 : Untransform(Transform(xMin_, LogX()) + (px - plot.Left) / sx, LogX());
    y = sy == 0 ? 0.0 : Untransform(Transform(yMin_, LogY()) + (plot.Bottom - py) / sy, LogY());
}

bool TChartModel::InPlot(int px, int py) const { return PlotRect().Contains(px, py); }

bool TChartModel::InRange(double x, double y) const { return x >= xMin_ && x <= xMax_ && y >= yMin_ && y <= yMax_; }

// --- layout --------------------------------------------------------------------

TChartRect TChartModel::YLabelRect(int y, int textWidth, const TTextMeasure& font) const
{
    const TChartRect plot = PlotRect();
    const int top = y - font.height / 2;
    // xtCent0 centres the label across the plot, xtQuad1 puts it left of the plot and xtQuad2
    // right of it. xtNone falls to the default below, which sits left of the plot by the width of
    // "XX" with the text centred there.
    switch (AxisType) {
    case TAxisType::xtCent0: return RectAt(plot.Left + (plot.Width() - textWidth) / 2, top, textWidth, font.height);
    case TAxisType::xtQuad1: return RectAt(plot.Left - 5 - textWidth, top, textWidth, font.height);
    case TAxisType::xtQuad2: return RectAt(plot.Right + 5, top, textWidth, font.height);
    case TAxisType::xtNone: break;
    }
    return RectAt(plot.Left - TextWidth(font, "XX") - textWidth / 2, top, textWidth, font.height);
}

TScaleLayout TChartModel::LinearScale(bool xAxis, const TTextMeasure& font) const
{
    TScaleLayout layout;
    const TChartRect plot = PlotRect();
    const double min = xAxis ? xMin_ : yMin_;
    const double max = xAxis ? xMax_ : yMax_;
    const TLinearTicks ticks = LinearScaleTicks(min, max, xAxis ? ScaleXTicks : ScaleYTicks);
    const double length = xAxis ? plot.Width() : plot.Height();
    // This gives the pixels per tick step: for 0 ... 100 in steps of 20 on a 500-pixel axis, each
    // step is 100 pixels.
    const double perStep = length / ((max - min) / ticks.step);
    const int n = ticks.count - 1;
    // The offset makes the first Y tick sit on the bottom edge even when the steps do not fill the
    // axis. With a height of 450, 100 pixels a step and n = 4, the offset is 50; tick 0 lands at
    // Top + 450 = Bottom and tick 4 at Top + 50.
    const double offset = length - n * perStep;
    for (int k = 0; k <= n; ++k) {
        const std::string label = ChartLabel(min + k * ticks.step);
        const int w = TextWidth(font, label);
        if (xAxis) {
            const int x = ToPixel(plot.Left + std::round(k * perStep));
            layout.gridLines.push_back(x);
            layout.labels.push_back({label, RectAt(x - w / 2, plot.Bottom + font.height / 2, w, font.height)});
        } else {
            const int y = ToPixel(plot.Top + std::round((n - k) * perStep + offset));
            layout.gridLines.push_back(y);
            layout.labels.push_back({label, YLabelRect(y, w, font)});
        }
    }
    return layout;
}

TScaleLayout TChartModel::LogScale(bool xAxis, const TTextMeasure& font) const
{
    TScaleLayout layout;
    const TChartRect plot = PlotRect();
    const double min = xAxis ? xMin_ : yMin_;
    const double max = xAxis ? xMax_ : yMax_;
    const TLogTicks ticks = LogScaleTicks(min > 0 ? min : 0.01, max);
    std::vector<TChartRect> reserved;
    // Every tick gets a grid line. A label is kept unless it is optional and its padded box
    // overlaps a box already taken, measured along the axis only: horizontally for X, vertically
    // for Y.
    const auto place = [&](double value, bool always) {
        const TPixel p = xAxis ? WorldToPixel(value, yMin_) : WorldToPixel(xMin_, value);
        const std::string label = ChartLabel(value);
        const int w = TextWidth(font, label);
        const TChartRect rect = xAxis ? RectAt(p.x - w / 2, plot.Bottom + font.height / 2, w, font.height)
                                      : YLabelRect(p.y, w, font);
        // A drawn label keeps one pixel free on each side.
        const TChartRect room{rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1};
        layout.gridLines.push_back(xAxis ? p.x : p.y);
        if (!always && std::any_of(reserved.begin(), reserved.end(), [&](const TChartRect& r) {
                return xAxis ? (room.Left < r.Right && r.Left < room.Right)
                             : (room.Top < r.Bottom && r.Top < room.Bottom);
            }))
            return;
        reserved.push_back(room);
        layout.labels.push_back({label, rect});
    };
    // Main ticks are placed first and always labelled, so minor labels give way to them.
    for (const double v : ticks.main)
        place(v, true);
    for (const double v : ticks.minor)
        place(v, false);
    return layout;
}

TScaleLayout TChartModel::XScale(const TTextMeasure& font) const
{
    // The negated comparison also hides the scale for an empty, reversed or NaN range.
    if (!ShowXScale || !(xMin_ < xMax_))
        return {};
    return LogX() ? LogScale(true, font) : LinearScale(true, font);
}

TScaleLayout TChartModel::YScale(const TTextMeasure& font) const
{
    if (!ShowYScale || !(yMin_ < yMax_))
        return {};
    return LogY() ? LogScale(false, font) : LinearScale(false, font);
}

std::optional<TPlacedText> TChartModel::TitleText(const TTextMeasure& font) const
{
    if (Title.empty())
        return std::nullopt;
    const int w = TextWidth(font, Title);
    // The title is centred by default; Left and Right alignment keep it 5 pixels from the edge.
    int x = (width_ - w) / 2;
    if (TitleAlignment == TTitleAlignment::Left)
        x = 5;
    else if (TitleAlignment == TTitleAlignment::Right)
        x = width_ - w - 5;
    return TPlacedText{Title, RectAt(x, 5, w, font.height)};
}

std::optional<TPlacedText> TChartModel::XCaption(const TTextMeasure& font) const
{
    if (ScaleXLabel.empty())
        return std::nullopt;
    const int w = TextWidth(font, ScaleXLabel);
    // The font height is halved in integers: at height 13 the caption's top is 2 × 6 + 3 = 15
    // pixels above the bottom edge.
    return TPlacedText{ScaleXLabel, RectAt((width_ - w) / 2, height_ - 2 * (font.height / 2) - 3, w, font.height)};
}

std::optional<TPlacedText> TChartModel::YCaption(const TTextMeasure& font) const
{
    if (ScaleYLabel.empty())
        return std::nullopt;
    const int w = TextWidth(font, ScaleYLabel);
    const int x = AxisType == TAxisType::xtQuad2 ? width_ - font.height - 2 : 1;
    // The box is for upright text: font.height wide and w tall, centred on the middle of the chart
    // height plus 2.
    const int bottom = (w + height_) / 2 + 2;
    return TPlacedText{ScaleYLabel, {x, bottom - w, x + font.height, bottom}};
}

std::optional<TPlacedText> TChartModel::Readout(const TTextMeasure& font) const
{
    if (!ShowXYPos)
        return std::nullopt;
    // FormatXY returns an empty string when the mouse lies outside the ranges, and then there is
    // no readout.
    const std::string xy = FormatXY(ShowXPosFmt, ShowYPosFmt);
    if (xy.empty())
        return std::nullopt;
    const std::string text = "[" + xy + "]";
    const int w = TextWidth(font, text);
    if (ShowXYPosPlace == TXYPosPlace::ppTopRight)
        return TPlacedText{text, RectAt(width_ - w - 3, 3, w, font.height)};
    return TPlacedText{text, RectAt(2, height_ - font.height - 2, w, font.height)};
}

std::optional<TPlacedText> TChartModel::LineCaption(const TChartLine& line, const TTextMeasure& font) const
{
    const auto& points = line.Points();
    if (line.Caption.empty() || points.empty())
        return std::nullopt;
    const int w = TextWidth(font, line.Caption);
    const int h = static_cast<int>(std::lround(0.9 * font.height));
    const TChartRect plot = PlotRect();
    int left = 0;
    int bottom = 0;
    // Placement 0 puts the caption midway between the last two points, at CaptionHeightFraction
    // down the plot. Placement 1 centres it over point CaptionPointIndex. Any other value centres
    // it over the point at CaptionPointFraction of the count: 10 points at 0.5 give index 5.
    if (line.CaptionPlacement == 0) {
        const TPixel last = WorldToPixel(points.back().X, points.back().Y);
        const TPixel before = points.size() > 1 ? WorldToPixel(points[points.size() - 2].X, points[points.size() - 2].Y)
                                                : last;
        left = ToPixel((static_cast<double>(last.x) + before.x) / 2);
        bottom = ToPixelRounded(plot.Top + line.CaptionHeightFraction * plot.Height());
    } else {
        const double index = line.CaptionPlacement == 1
            ? line.CaptionPointIndex
            : std::round(static_cast<double>(points.size()) * line.CaptionPointFraction);
        // The index is kept as a double so that negative and too-large values both fail here and
        // fall back to the last point.
        if (index >= 0 && index < static_cast<double>(points.size())) {
            const TChartPoint& p = points[static_cast<size_t>(index)];
            const TPixel px = WorldToPixel(p.X, p.Y);
            left = px.x - w / 2;
            bottom = px.y;
        } else { // the last point, the text ending at it
            const TPixel px = WorldToPixel(points.back().X, points.back().Y);
            left = px.x - w;
            bottom = px.y;
        }
    }
    return TPlacedText{line.Caption, {left, bottom - h, left + w, bottom}};
}

std::optional<TPlacedText> TChartModel::PointLabel(const TChartPoint& point, const TTextMeasure& font) const
{
    const std::string text = point.Label();
    if (text.empty())
        return std::nullopt;
    const TPixel p = WorldToPixel(point.X, point.Y);
    const int w = TextWidth(font, text) + 2;
    const int h = font.height + 2;
    // The label sits above the marker, its bottom one radius above the point's pixel, padded by 2
    // pixels in each direction.
    const int r = point.MarkerRadius();
    const int bottom = p.y - r;
    int left = p.x - w / 2;
    if (point.LabelPlace == TLabelPlace::AboveLeft)
        left = p.x - r - w;
    else if (point.LabelPlace == TLabelPlace::AboveRight)
        left = p.x + r;
    return TPlacedText{text, RectAt(left, bottom - h, w, h)};
}

std::vector<TSegment> TChartModel::LineSegments(const TChartLine& line) const
{
    std::vector<TSegment> segments;
    const auto& points = line.Points();
    for (size_t i = 1; i < points.size(); ++i) {
        const TChartPoint& from = points[i - 1];
        const TChartPoint& to = points[i];
        TPixel a = WorldToPixel(from.X, from.Y);
        TPixel b = WorldToPixel(to.X, to.Y);
        // A segment is dropped when neither of its ends lies inside the plot.
        if (!InPlot(a.x, a.y) && !InPlot(b.x, b.y))
            continue;
        // Each end is pulled in by its marker's radius along the segment. From (0,0) to (30,40),
        // length 50, with size-10 markers, the segment becomes (3,4) to (27,36).
        if (line.SegmentMode != mkNone) {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length = std::hypot(dx, dy);
            const double ra = from.MarkerSize / 2.0;
            const double rb = to.MarkerSize / 2.0;
            if (length <= ra + rb)
                continue; // the markers touch: nothing between them
            const TPixel a2{ToPixelRounded(a.x + dx * ra / length), ToPixelRounded(a.y + dy * ra / length)};
            b = {ToPixelRounded(b.x - dx * rb / length), ToPixelRounded(b.y - dy * rb / length)};
            a = a2;
        }
        segments.push_back({a, b});
    }
    return segments;
}

// --- lines and points ------------------------------------------------------------

TChartLine& TChartModel::AddLine(TChartColor colour, int markerKind, std::vector<TPixelOffset> polygon, int markerSize,
                                 int pictureIndex)
{
    return lines_.emplace_back(colour, markerKind, std::move(polygon), markerSize, pictureIndex);
}

TChartPoint& TChartModel::AddPoint(double x, double y, int markerKind, TChartColor colour, int markerSize)
{
    TChartPoint& p = points_.emplace_back();
    p.X = x;
    p.Y = y;
    p.MarkerKind = markerKind;
    p.MarkerSize = markerSize;
    // The fill and outline both get the same colour.
    p.SetColours(colour, colour);
    return p;
}

void TChartModel::ClearLines()
{
    // A selection inside the list about to be cleared is dropped first, so selected_ never points
    // into freed points.
    for (const TChartLine& line : lines_)
        for (const TChartPoint& p : line.Points())
            if (&p == selected_)
                ForgetSelection();
    lines_.clear();
}

void TChartModel::ClearPoints()
{
    for (const TChartPoint& p : points_)
        if (&p == selected_)
            ForgetSelection();
    points_.clear();
}

void TChartModel::ForgetSelection()
{
    selected_ = nullptr;
    dragging_ = false;
}

void TChartModel::ClearAll()
{
    ClearPoints();
    ClearLines();
    // Also ends a drag when nothing was selected.
    ForgetSelection();
}

// --- mouse -------------------------------------------------------------------------

const TChartPoint* TChartModel::PointAt(int px, int py) const
{
    // Only movable points inside the axis ranges can be hit, within 3 pixels on each axis. Loose
    // points are tried before line points, and the first match wins.
    const auto hit = [&](const TChartPoint& p) {
        if (!p.Movable() || !InRange(p.X, p.Y))
            return false;
        const TPixel at = WorldToPixel(p.X, p.Y);
        return std::abs(at.x - px) <= kHitDistance && std::abs(at.y - py) <= kHitDistance;
    };
    for (const TChartPoint& p : points_)
        if (hit(p))
            return &p;
    for (const TChartLine& line : lines_)
        for (const TChartPoint& p : line.Points())
            if (hit(p))
                return &p;
    return nullptr;
}

bool TChartModel::MouseDown(int px, int py)
{
    // The mouse position is stored even on a miss so the readout follows the cursor.
    PixelToWorld(px, py, mouseX_, mouseY_);
    const TChartPoint* hit = PointAt(px, py);
    if (!hit)
        return false;
    // The point is one of ours: find it again through the lists we own.
    for (TChartPoint& p : points_)
        if (&p == hit)
            selected_ = &p;
    for (TChartLine& line : lines_)
        for (TChartPoint& p : line.Points())
            if (&p == hit)
                selected_ = &p;
    dragging_ = true;
    return true;
}

TChartModel::TMove TChartModel::MouseMove(int px, int py, const TAllowMove& allow)
{
    PixelToWorld(px, py, mouseX_, mouseY_);
    // Outside the plot the point stays put, but the drag continues.
    if (!dragging_ || !selected_ || !InPlot(px, py))
        return TMove::None;
    // A refusal by the callback ends the drag.
    if (allow && !allow(px, py)) {
        dragging_ = false;
        return TMove::Refused;
    }
    selected_->X = mouseX_;
    selected_->Y = mouseY_;
    return TMove::Moved;
}

std::string TChartModel::FormatXY(const std::string& xFmt, const std::string& yFmt) const
{
    if (!InRange(mouseX_, mouseY_))
        return {};
    // An empty format string takes the one ChartLabelFormat picks for the current value. Both
    // formats are joined by ", " and filled with x and y in that order.
    const std::string fx = xFmt.empty() ? ChartLabelFormat(9999, "%4.2g", mouseX_) : xFmt;
    const std::string fy = yFmt.empty() ? ChartLabelFormat(9999, "%4.2g", mouseY_) : yFmt;
    return Format(fx + ", " + fy, {mouseX_, mouseY_});
}

} // namespace pelkaron

/*
 * Sets up the chart's points and lines. A line keeps defaults (marker, polygon, size, picture,
 * point colours, pen and label mode) that AddPoint copies into each new point. Changing those
 * fields later reaches only points added afterwards. The exceptions are SetPen and SetPointStyle,
 * which also rewrite every point already held.
 */
#include "output/ChartSeries.h"

#include "base/Format.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

// The unnamed bool is ignored. The selected colours are reset to the new pair, so call
// SetSelColours afterwards to keep different ones.
void TChartPoint::SetColours(TChartColor pen, TChartColor brush, bool, int width, TChartPenStyle style)
{
    PenColor = SelPenColor = pen;
    BrushColor = SelBrushColor = brush;
    PenWidth = width;
    PenStyle = style;
}

void TChartPoint::SetSelColours(TChartColor pen, TChartColor brush)
{
    SelPenColor = pen;
    SelBrushColor = brush;
}

void TChartPoint::SetLabel(int mode, std::string text, bool xorFlag)
{
    LabelMode = mode;
    LabelText = std::move(text);
    LabelXor = xorFlag;
}

std::string TChartPoint::Label() const
{
    switch (LabelMode) {
    case lmCoords: return Format("%0.1f %0.1f", {X, Y});
    case lmText: return LabelText;
    default: return {};
    }
}

// MarkerSize 6 gives 3, 3 gives lround(1.5) = 2, and 1 or 0 give 1.
int TChartPoint::MarkerRadius() const { return std::max(1, static_cast<int>(std::lround(MarkerSize / 2.0))); }

// The marker kind also becomes the line's SegmentMode, and both point colours start as the line
// colour rather than the fields' black defaults.
TChartLine::TChartLine(TChartColor colour, int markerKind, std::vector<TPixelOffset> polygon, int markerSize,
                       int pictureIndex)
    : SegmentMode(markerKind), PictureIndex(pictureIndex), MarkerSize(markerSize), Polygon(std::move(polygon)),
      Colour(colour), PointPenColor(colour), PointBrushColor(colour)
{}

TChartPoint& TChartLine::AddPoint(double x, double y)
{
    TChartPoint& p = points_.emplace_back();
    p.X = x;
    p.Y = y;
    p.MarkerKind = SegmentMode;
    p.MarkerSize = MarkerSize;
    p.Polygon = Polygon;
    p.PictureIndex = PictureIndex;
    p.SetColours(PointPenColor, PointBrushColor, false, PointPenWidth, PointPenStyle);
    p.LabelMode = PointLabelMode;
    // Each point gets the line's caption as its label text, shown only in lmText mode.
    p.LabelText = Caption;
    return p;
}

void TChartLine::SetCaption(std::string text, int placement, bool xorFlag, int pointIndex, double fraction)
{
    Caption = std::move(text);
    CaptionPlacement = placement;
    CaptionXor = xorFlag;
    CaptionPointIndex = pointIndex;
    CaptionHeightFraction = fraction;
    // One fraction serves both placement 0 (height) and placement 2 (point index).
    CaptionPointFraction = fraction;
}

void TChartLine::SetPen(TChartPenStyle style, int width)
{
    PenStyle = style;
    PenWidth = width;
    for (TChartPoint& p : points_) {
        p.PenStyle = style;
        p.PenWidth = width;
    }
}

void TChartLine::SetPointStyle(TChartColor penColour, TChartColor brushColour, int penWidth, TChartPenStyle penStyle)
{
    PointPenColor = penColour;
    PointBrushColor = brushColour;
    PointPenWidth = penWidth;
    PointPenStyle = penStyle;
    for (TChartPoint& p : points_)
        p.SetColours(penColour, brushColour, false, penWidth, penStyle);
}

} // namespace pelkaron

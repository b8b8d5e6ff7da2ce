#pragma once
// What a chart shows: points (TChartPoint) with their markers and labels, and
// lines (TChartLine) made of points, with their pens and captions. Plain data
// in data units and pixels; the chart panel draws them.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pelkaron {

/// A colour as 0xRRGGBB.
using TChartColor = std::uint32_t;

namespace chart_colors {
constexpr TChartColor Black = 0x000000;
constexpr TChartColor White = 0xFFFFFF;
constexpr TChartColor Red = 0xFF0000;
constexpr TChartColor Green = 0x008000;
constexpr TChartColor Navy = 0x000080;
constexpr TChartColor Olive = 0x808000;
constexpr TChartColor Blue = 0x0000FF;
constexpr TChartColor Grey = 0x808080;
/// The grid lines of the scales: a light blue-grey.
constexpr TChartColor GridLines = 0xE0E2EB;
} // namespace chart_colors

/// How a line or a marker outline is stroked.
enum class TChartPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

/// The marker kinds of a point (also the segment modes of a line).
enum TMarkerKind : int {
    mkNone = 0,      ///< no marker; the point cannot be dragged
    mkPicture = 1,   ///< a picture centred on the point
    mkCircle = 2,    ///< a circle
    mkSquare = 3,    ///< a square
    mkPolygon = 4,   ///< a polygon of pixel offsets from the point
    mkCrossHair = 5, ///< a vertical and a horizontal line through the whole plot
};

/// What a point's label shows.
enum TPointLabelMode : int {
    lmNone = 0,   ///< no label
    lmCoords = 1, ///< "x y" with one decimal each
    lmText = 2,   ///< the label text
};

/// Where a point's label goes: centred above the marker, or above it ending
/// (left) or starting (right) at the point.
enum class TLabelPlace { Above, AboveLeft, AboveRight };

/// A pixel offset of a polygon marker from its point.
struct TPixelOffset {
    int dx = 0;
    int dy = 0;
    bool operator==(const TPixelOffset&) const = default;
};

/// One point of a chart: a free point of the panel or a point of a line.
class TChartPoint {
public:
    double X = 0.0; ///< data units
    double Y = 0.0; ///< data units
    TChartColor PenColor = chart_colors::Black;
    TChartColor BrushColor = chart_colors::White;
    /// The colours while the point is the panel's selected point.
    TChartColor SelPenColor = chart_colors::Black;
    TChartColor SelBrushColor = chart_colors::White;
    TChartPenStyle PenStyle = TChartPenStyle::Solid;
    int PenWidth = 2; ///< pixels
    int MarkerKind = mkNone;
    int PictureIndex = -1; ///< the panel's picture of a mkPicture marker
    int MarkerSize = 6;    ///< pixels (a picture: the mean of its width and height)
    std::vector<TPixelOffset> Polygon;
    int LabelMode = lmNone;
    std::string LabelText;
    bool LabelXor = false; ///< kept for callers; the label is drawn plainly
    TLabelPlace LabelPlace = TLabelPlace::Above;

    /// A point with a marker can be dragged with the mouse.
    bool Movable() const { return MarkerKind != mkNone; }
    /// Pen and brush colours, pen width and style; the selected colours
    /// follow. (xorConvert is kept for callers: colours are used as given.)
    void SetColours(TChartColor pen, TChartColor brush, bool xorConvert = false, int width = 2,
                    TChartPenStyle style = TChartPenStyle::Solid);
    /// The colours the point shows while it is selected.
    void SetSelColours(TChartColor pen, TChartColor brush);
    void SetLabel(int mode, std::string text, bool xorFlag = false);
    /// The label's text: "%0.1f %0.1f" of X and Y, the label text, or empty.
    std::string Label() const;
    /// Half the marker's size in pixels, at least 1.
    int MarkerRadius() const;
};

/// One polyline of a chart, owning its points.
class TChartLine {
public:
    /// A line of the given colour whose points get the marker kind (also the
    /// line's segment mode), polygon, marker size and picture.
    TChartLine(TChartColor colour, int markerKind = mkNone, std::vector<TPixelOffset> polygon = {}, int markerSize = 6,
               int pictureIndex = -1);

    /// Appends a point at (x, y) with the line's marker, colours, pen and label mode.
    TChartPoint& AddPoint(double x, double y);

    std::deque<TChartPoint>& Points() { return points_; }
    const std::deque<TChartPoint>& Points() const { return points_; }

    /// Caption text and where it goes: placement 0 above the middle of the
    /// last two points at plot top + fraction * plot height; 1 at point
    /// pointIndex; 2 at point round(count * fraction).
    void SetCaption(std::string text, int placement = 0, bool xorFlag = false, int pointIndex = 0,
                    double fraction = 0.0);
    /// The line's pen, applied to its points too.
    void SetPen(TChartPenStyle style, int width);
    /// The points' pen and brush, applied to the points there are.
    void SetPointStyle(TChartColor penColour, TChartColor brushColour, int penWidth = 2,
                       TChartPenStyle penStyle = TChartPenStyle::Solid);

    int SegmentMode = mkNone; ///< 0 joined polyline; else segments stop at the markers
    int PictureIndex = -1;
    int MarkerSize = 6;
    std::vector<TPixelOffset> Polygon;
    TChartColor Colour = chart_colors::Black;
    TChartPenStyle PenStyle = TChartPenStyle::Solid;
    int PenWidth = 1;
    TChartColor PointPenColor = chart_colors::Black;
    TChartColor PointBrushColor = chart_colors::Black;
    TChartPenStyle PointPenStyle = TChartPenStyle::Solid;
    int PointPenWidth = 2;
    int PointLabelMode = lmNone;
    std::string Caption;
    int CaptionPlacement = 0;
    double CaptionHeightFraction = 0.0;
    int CaptionPointIndex = 0;
    double CaptionPointFraction = 0.0;
    bool CaptionXor = false;

private:
    std::deque<TChartPoint> points_; // a deque keeps every point where it is as points are added
};

} // namespace pelkaron

#pragma once
// TChartModel: everything of an XY chart panel but the drawing. Its size and
// margins, linear or logarithmic axis ranges, the mapping between data and
// pixels, where every grid line, tick label, caption, title and the readout
// go, the lines and free points, and the selection and dragging of points by
// the mouse. The Qt panel (report/ChartPanel.h) paints what it lays out.
//
// Every pixel position it gives is a finite int: data that is not a number,
// or far outside the axes, maps to a pixel far outside the plot.

#include "output/ChartSeries.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelkaron {

/// Where the axis lines are drawn.
enum class TAxisType {
    xtNone,  ///< no axis lines
    xtCent0, ///< crossing at the centre of the plot
    xtQuad1, ///< vertical axis on the left, horizontal at the bottom
    xtQuad2, ///< vertical axis on the right, horizontal at the bottom
};

/// Where the mouse position readout is drawn.
enum class TXYPosPlace { ppTopRight, ppBottomLeft };

/// Which axes are logarithmic (base 10).
enum class TScaleType { stXY, stlnXY, stXlnY, stlnXlnY };

enum class TTitleAlignment { Left, Right, Centre };

/// A rectangle in pixels; Right and Bottom lie just outside it.
struct TChartRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    /// True when both the horizontal and the vertical extents overlap.
    bool Overlaps(const TChartRect& o) const
    {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
    bool operator==(const TChartRect&) const = default;
};

struct TPixel {
    int x = 0;
    int y = 0;
    bool operator==(const TPixel&) const = default;
};

/// A straight piece of a line, pixels.
struct TSegment {
    TPixel a;
    TPixel b;
    bool operator==(const TSegment&) const = default;
};

/// The size of texts in the fonts of the panel, pixels.
struct TTextMeasure {
    std::function<int(const std::string&)> width; ///< advance width of a text
    int height = 12;                              ///< line height
};

/// A text placed in the panel: its rectangle (for the rotated vertical axis
/// caption, the rectangle it covers once turned to read upwards).
struct TPlacedText {
    std::string text;
    TChartRect rect;
};

/// The scale of one axis as drawn: grid lines and tick labels.
struct TScaleLayout {
    std::vector<int> gridLines;      ///< x of vertical lines (X scale) or y of horizontal lines (Y scale)
    std::vector<TPlacedText> labels; ///< the labels drawn (minor ones that would overlap are left out)
};

class TChartModel {
public:
    TChartModel();

    // --- size and appearance -------------------------------------------------
    /// The panel's drawing area, pixels (its size less the bevel).
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    int LeftMargin = 40;
    int RightMargin = 20;
    int TopMargin = 25;
    int BottomMargin = 40;
    TAxisType AxisType = TAxisType::xtQuad1;
    TScaleType ScaleType = TScaleType::stXY;
    int ScaleXTicks = 6; ///< wanted number of tick positions
    int ScaleYTicks = 6;
    bool ShowXScale = true;
    bool ShowYScale = true;
    bool ShowXYPos = true;
    TXYPosPlace ShowXYPosPlace = TXYPosPlace::ppBottomLeft;
    std::string ShowXPosFmt; ///< number format of the readout's x; empty: as the tick labels
    std::string ShowYPosFmt;
    std::string Title;
    TTitleAlignment TitleAlignment = TTitleAlignment::Centre;
    std::string ScaleXLabel; ///< caption of the horizontal axis
    std::string ScaleYLabel; ///< caption of the vertical axis

    // --- ranges -----------------------------------------------------------
    /// The axis ranges in data units (1 ... 10 on both at first).
    double XMin() const { return xMin_; }
    double XMax() const { return xMax_; }
    double YMin() const { return yMin_; }
    double YMax() const { return yMax_; }
    bool LogX() const;
    bool LogY() const;

    /// Sets a range; equal limits v give v - |v|/2 ... v + |v|/2 (0 ... 1 for 0).
    void SetXRange(double max, double min);
    void SetYRange(double max, double min);
    void SetRanges(double yMax, double yMin, double xMax, double xMin);
    /// Chooses a nice range and tick count for data from min to max
    /// (AutoScaleRange of output/ChartScale.h); no data (min > max) gives 0 ... 100.
    void AutoScaleX(int maxTicks, double lowerLimit, double max, double min);
    void AutoScaleY(int maxTicks, double lowerLimit, double max, double min);
    void AutoScale(int maxXTicks, int maxYTicks, double xLowerLimit, double yLowerLimit, double xMax, double xMin,
                   double yMax, double yMin);

    // --- geometry -----------------------------------------------------------
    TChartRect PlotRect() const;
    /// The pixel of a data point (log10 on a logarithmic axis, values <= 0 as 0.01).
    TPixel WorldToPixel(double x, double y) const;
    /// The data point of a pixel.
    void PixelToWorld(int px, int py, double& x, double& y) const;
    bool InPlot(int px, int py) const;
    /// True when (x, y) lies within both axis ranges.
    bool InRange(double x, double y) const;

    // --- layout ------------------------------------------------------------------
    /// Grid lines and labels; empty when the scale is hidden or its range is
    /// not from low to high.
    TScaleLayout XScale(const TTextMeasure& font) const;
    TScaleLayout YScale(const TTextMeasure& font) const;
    /// The title at the top; nothing when there is none.
    std::optional<TPlacedText> TitleText(const TTextMeasure& font) const;
    /// The axis captions.
    std::optional<TPlacedText> XCaption(const TTextMeasure& font) const;
    std::optional<TPlacedText> YCaption(const TTextMeasure& font) const;
    /// The readout of the mouse position, in the corner ShowXYPosPlace names;
    /// nothing when it is off or the mouse is outside the ranges.
    std::optional<TPlacedText> Readout(const TTextMeasure& font) const;
    /// The caption of a line (nothing without caption or points) and the
    /// label of a point (nothing without one; above the point as its
    /// LabelPlace says), in the labels' font.
    std::optional<TPlacedText> LineCaption(const TChartLine& line, const TTextMeasure& font) const;
    std::optional<TPlacedText> PointLabel(const TChartPoint& point, const TTextMeasure& font) const;
    /// The segments of a line to draw: between each point and the one
    /// before it when either lies in the plot; a line with markers (segment
    /// mode not 0) leaves each marker free, half its size around its point.
    std::vector<TSegment> LineSegments(const TChartLine& line) const;

    // --- lines and points --------------------------------------------------------
    TChartLine& AddLine(TChartColor colour, int markerKind = mkNone, std::vector<TPixelOffset> polygon = {},
                        int markerSize = 6, int pictureIndex = -1);
    /// A free point with a marker of the given kind, size and colour.
    TChartPoint& AddPoint(double x, double y, int markerKind = mkCircle, TChartColor colour = chart_colors::Black,
                          int markerSize = 6);
    std::deque<TChartLine>& Lines() { return lines_; }
    const std::deque<TChartLine>& Lines() const { return lines_; }
    std::deque<TChartPoint>& Points() { return points_; }
    const std::deque<TChartPoint>& Points() const { return points_; }
    /// ClearLines and ClearPoints forget the selection when it was theirs.
    void ClearLines();
    void ClearPoints();
    void ClearAll();

    // --- mouse ----------------------------------------------------------------------
    /// Allow a point to move to a pixel (the panel's OnAllowPointMove).
    using TAllowMove = std::function<bool(int px, int py)>;
    enum class TMove { None, Moved, Refused };

    /// A press: stores the position; the first movable point drawn within 3
    /// pixels (free points first) becomes the selected point and dragging
    /// starts. True when a point was hit.
    bool MouseDown(int px, int py);
    /// A move: stores the position; while dragging inside the plot, asks
    /// allow and moves the selected point to the position (Moved), or ends
    /// the dragging (Refused).
    TMove MouseMove(int px, int py, const TAllowMove& allow);
    void MouseUp() { dragging_ = false; }
    bool Dragging() const { return dragging_; }
    const TChartPoint* Selected() const { return selected_; }
    /// The first movable point drawn within 3 pixels of (px, py), or none.
    const TChartPoint* PointAt(int px, int py) const;

    /// The last mouse position in data units.
    double MouseX() const { return mouseX_; }
    double MouseY() const { return mouseY_; }
    /// Format(xFmt + ", " + yFmt) of the mouse position when it lies within
    /// both ranges (an empty format: the tick labels' format), else empty.
    std::string FormatXY(const std::string& xFmt, const std::string& yFmt) const;

private:
    /// Pixels per transformed data unit of each axis.
    double ScaleFactorX() const;
    double ScaleFactorY() const;
    TScaleLayout LinearScale(bool xAxis, const TTextMeasure& font) const;
    TScaleLayout LogScale(bool xAxis, const TTextMeasure& font) const;
    void ForgetSelection();
    /// Where a label of the vertical scale goes for its width and tick.
    TChartRect YLabelRect(int y, int textWidth, const TTextMeasure& font) const;

    int width_ = 250;
    int height_ = 200;
    double xMin_ = 1.0, xMax_ = 10.0, yMin_ = 1.0, yMax_ = 10.0;
    std::deque<TChartLine> lines_;
    std::deque<TChartPoint> points_;
    TChartPoint* selected_ = nullptr;
    bool dragging_ = false;
    double mouseX_ = 0.0;
    double mouseY_ = 0.0;
};

} // namespace pelkaron

/*
 * Checks TChartModel, which computes a chart's geometry without drawing anything. The tests cover
 * the mapping between data and pixels on linear and logarithmic axes, setting ranges and
 * autoscaling, and the layout of ticks, titles, captions and the readout. They also cover line
 * captions, point labels, hit tests, dragging a point and the segments that join a line's points.
 * kFont measures text at a fixed six pixels a character and twelve a line, so every expected
 * rectangle is plain arithmetic on a plot 190 by 135 pixels. SetRanges takes the Y maximum and
 * minimum before the X pair, and SetXRange and SetYRange take the maximum first.
 */
#include "output/ChartModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

/// Six pixels a character, twelve a line.
const TTextMeasure kFont{[](const std::string& s) { return static_cast<int>(s.size()) * 6; }, 12};

/// The default panel (250 x 200, margins 40 20 25 40): plot 40..230 x 25..160.
class ChartModelTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each test starts from the defaults.
    TChartModel chart;
};

// Collects the label texts in layout order, without their positions.
std::vector<std::string> Texts(const TScaleLayout& layout)
{
    std::vector<std::string> texts;
    for (const TPlacedText& label : layout.labels)
        texts.push_back(label.text);
    return texts;
}

} // namespace

TEST_F(ChartModelTest, StartsAsAPanelOfItsOwnDefaults)
{
    EXPECT_EQ(chart.Width(), 250);
    EXPECT_EQ(chart.Height(), 200);
    EXPECT_EQ(chart.XMin(), 1);
    EXPECT_EQ(chart.XMax(), 10);
    EXPECT_EQ(chart.YMin(), 1);
    EXPECT_EQ(chart.YMax(), 10);
    EXPECT_EQ(chart.ScaleXTicks, 6);
    EXPECT_EQ(chart.AxisType, TAxisType::xtQuad1);
    EXPECT_EQ(chart.ShowXYPosPlace, TXYPosPlace::ppBottomLeft);
    // Equal limits are widened by half their value each way: 5 becomes 2.5 to 7.5.
    chart.SetXRange(5, 5); // equal limits
    EXPECT_EQ(chart.XMin(), 2.5);
    EXPECT_EQ(chart.XMax(), 7.5);
    // Equal limits at zero give 0 to 1.
    chart.SetYRange(0, 0);
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 1);
}

TEST_F(ChartModelTest, MapsDataToPixelsAndBack)
{
    // Left, Top, Right, Bottom: the panel less its margins.
    EXPECT_EQ(chart.PlotRect(), (TChartRect{40, 25, 230, 160}));
    chart.SetRanges(50, 0, 100, 0);
    // x 50 of 0..100 is 40 + 95 = 135; y 25 of 0..50 is 160 − 67.5 = 92.5, which rounds to 93.
    EXPECT_EQ(chart.WorldToPixel(50, 25), (TPixel{135, 93}));
    EXPECT_EQ(chart.WorldToPixel(0, 0), (TPixel{40, 160}));
    EXPECT_EQ(chart.WorldToPixel(100, 50), (TPixel{230, 25}));
    double x = 0, y = 0;
    // Mapping back loses the rounding: (160 − 93) / 135 × 50 ≈ 24.8, within the 0.4 allowed.
    chart.PixelToWorld(135, 93, x, y);
    EXPECT_NEAR(x, 50, 0.6);
    EXPECT_NEAR(y, 25, 0.4);
    EXPECT_TRUE(chart.InPlot(40, 160));
    EXPECT_FALSE(chart.InPlot(39, 100));
    EXPECT_TRUE(chart.InRange(100, 0));
    // InRange is inclusive at the limits and false just past them.
    EXPECT_FALSE(chart.InRange(100.01, 0));

    chart.ScaleType = TScaleType::stlnXlnY;
    chart.SetRanges(100, 1, 100, 1);
    // 10 lies halfway between 1 and 100 in logarithms, so it maps to the plot's centre.
    EXPECT_EQ(chart.WorldToPixel(10, 10), (TPixel{135, 93}));
    // log10(0.01) = −2 lies a full 0..2 range below the axis, 190 pixels left of the plot.
    EXPECT_EQ(chart.WorldToPixel(0, 1).x, 40 - 190); // 0 counts as 0.01 on a logarithmic axis
    chart.PixelToWorld(230, 25, x, y);
    // Pixel (230, 25) is the top right corner, which gives both maxima exactly.
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 100, 1e-9);
}

TEST_F(ChartModelTest, NoDataOrFarDataNeverGivesAnUnusablePixel)
{
    chart.SetRanges(1, 0, 1, 0);
    // No value may give a pixel beyond two million in either direction.
    for (const double v :
         {std::numeric_limits<double>::quiet_NaN(), double(INFINITY), -double(INFINITY), 1e300, -1e300, 1e-300}) {
        const TPixel p = chart.WorldToPixel(v, v);
        EXPECT_LE(std::abs(p.x), 2000000) << v;
        EXPECT_LE(std::abs(p.y), 2000000) << v;
    }
    EXPECT_FALSE(chart.InRange(NAN, 0.5));
    EXPECT_FALSE(chart.InPlot(chart.WorldToPixel(NAN, NAN).x, chart.WorldToPixel(NAN, NAN).y));
}

TEST_F(ChartModelTest, TheLinearScaleOfAPercentRange)
{
    chart.SetXRange(100, 0);
    chart.ScaleXTicks = 6;
    const TScaleLayout x = chart.XScale(kFont);
    EXPECT_EQ(Texts(x), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    // 190 pixels over five intervals gives 38 pixels for each 20 percent.
    EXPECT_EQ(x.gridLines, (std::vector<int>{40, 78, 116, 154, 192, 230}));
    // Centred on the tick, its top half a line below the plot.
    EXPECT_EQ(x.labels[1].rect, (TChartRect{78 - 6, 166, 78 + 6, 178}));

    chart.SetYRange(100, 0);
    const TScaleLayout y = chart.YScale(kFont);
    // Y pixels run upwards from 160 in steps of 135 / 5 = 27.
    EXPECT_EQ(y.gridLines, (std::vector<int>{160, 133, 106, 79, 52, 25}));
    // Label "20" is 12 wide, with its right edge at 35 and its 12-pixel height centred on gridline
    // 133.
    EXPECT_EQ(y.labels[1].rect, (TChartRect{40 - 5 - 12, 127, 35, 139})); // right-aligned 5 left of the plot
    chart.AxisType = TAxisType::xtQuad2;
    EXPECT_EQ(chart.YScale(kFont).labels[1].rect.Left, 235); // 5 right of the plot
    chart.AxisType = TAxisType::xtCent0;
    // xtCent0 centres the labels in the plot: 40 + (190 − 12) / 2 = 129.
    EXPECT_EQ(chart.YScale(kFont).labels[1].rect.Left, 40 + (190 - 12) / 2);
}

TEST_F(ChartModelTest, ScalesAreLeftOutWhenHiddenOrBackwards)
{
    chart.SetXRange(0, 10); // max below min
    EXPECT_TRUE(chart.XScale(kFont).gridLines.empty());
    chart.SetXRange(10, 0);
    chart.ShowXScale = false;
    EXPECT_TRUE(chart.XScale(kFont).labels.empty());
}

TEST_F(ChartModelTest, AllInvalidResultsGiveAnEmptyChartFromZeroToHundred)
{
    // The extremes of a result page whose every cell is invalid.
    const double kStartMax = -2147483647, kStartMin = 2147483647;
    // These extremes put the maximum below the minimum, and AutoScale answers with 0 to 100 on
    // both axes.
    chart.AutoScale(9, 9, -1000, 0, kStartMax, kStartMin, kStartMax, kStartMin);
    EXPECT_EQ(chart.XMin(), 0);
    EXPECT_EQ(chart.XMax(), 100);
    EXPECT_EQ(chart.YMin(), 0);
    EXPECT_EQ(chart.YMax(), 100);
    EXPECT_EQ(Texts(chart.XScale(kFont)), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(Texts(chart.YScale(kFont)), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
}

TEST_F(ChartModelTest, ASingleColumnAtZeroGetsAWidthAndFinitePixels)
{
    // A single value at zero has no spread, so the range becomes −1 to 1.
    chart.AutoScaleX(9, -1000, 0, 0); // one evaporating temperature, 0 °C
    EXPECT_EQ(chart.XMin(), -1);
    EXPECT_EQ(chart.XMax(), 1);
    const TScaleLayout x = chart.XScale(kFont);
    EXPECT_EQ(Texts(x), (std::vector<std::string>{"-1", "-0.5", "0", "0.5", "1"}));
    for (const int px : x.gridLines)
        EXPECT_TRUE(px >= 40 && px <= 230) << px;
    // Zero sits at the middle, 40 + 95.
    EXPECT_EQ(chart.WorldToPixel(0, 5).x, 135);

    chart.ScaleXTicks = 1; // a tick count that leaves no interval
    chart.ScaleYTicks = 0;
    chart.SetYRange(3, 3);
    // Even with these tick counts and a collapsed Y range, each scale yields gridlines inside the
    // 250-pixel panel.
    for (const TScaleLayout& layout : {chart.XScale(kFont), chart.YScale(kFont)}) {
        EXPECT_FALSE(layout.gridLines.empty());
        for (const int p : layout.gridLines)
            EXPECT_TRUE(p >= 0 && p <= 250) << p;
    }
}

TEST_F(ChartModelTest, LogarithmicLabelsLeaveOutMinorOnesThatCollide)
{
    chart.ScaleType = TScaleType::stlnXY;
    chart.SetXRange(100, 1);
    const TScaleLayout x = chart.XScale(kFont);
    EXPECT_EQ(x.gridLines.size(), 15u); // 1, 10, 100 and twelve values between
    const std::vector<std::string> texts = Texts(x);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.begin() + 3)),
              (std::vector<std::string>{"1", "10", "100"}));
    // There are fewer labels than gridlines, so some minor labels were dropped.
    EXPECT_LT(texts.size(), 15u);
    // Two rectangles overlap horizontally when each starts left of the other's right edge, and no
    // pair of kept labels may do so.
    for (size_t i = 0; i < x.labels.size(); ++i)
        for (size_t j = i + 1; j < x.labels.size(); ++j)
            EXPECT_FALSE(x.labels[i].rect.Left < x.labels[j].rect.Right &&
                         x.labels[j].rect.Left < x.labels[i].rect.Right)
                << x.labels[i].text << " and " << x.labels[j].text;
}

TEST_F(ChartModelTest, TitleCaptionsAndReadoutGoWhereTheyBelong)
{
    chart.Title = "Title";
    // "Title" is 30 wide and centred: (250 − 30) / 2 = 110, from 5 below the top to 17.
    EXPECT_EQ(chart.TitleText(kFont)->rect, (TChartRect{110, 5, 140, 17}));
    chart.TitleAlignment = TTitleAlignment::Left;
    EXPECT_EQ(chart.TitleText(kFont)->rect.Left, 5);
    chart.TitleAlignment = TTitleAlignment::Right;
    EXPECT_EQ(chart.TitleText(kFont)->rect.Left, 250 - 30 - 5);

    chart.ScaleXLabel = "Position";
    // "Position" is 48 wide and centred on 125, with its bottom 3 above the panel's bottom.
    EXPECT_EQ(chart.XCaption(kFont)->rect, (TChartRect{101, 200 - 12 - 3, 149, 197}));
    chart.ScaleYLabel = "Temperature"; // 66 wide, turned to read upwards
    // Turned, the box is one line (12) wide and the text length (66) high. It sits 1 from the
    // left, spanning 69 to 135, two pixels below centre.
    EXPECT_EQ(chart.YCaption(kFont)->rect, (TChartRect{1, (66 + 200) / 2 + 2 - 66, 13, (66 + 200) / 2 + 2}));
    chart.AxisType = TAxisType::xtQuad2;
    EXPECT_EQ(chart.YCaption(kFont)->rect.Left, 250 - 12 - 2);

    chart.SetRanges(50, 0, 100, 0);
    chart.MouseMove(135, 93, {});
    // Pixel (135, 93) reads back as (50, 24.8) on the 0..50 Y range.
    EXPECT_EQ(chart.Readout(kFont)->text, "[50.0, 24.8]");
    // "[50.0, 24.8]" is 12 characters, 72 pixels, placed 2 pixels from the bottom and left edges.
    EXPECT_EQ(chart.Readout(kFont)->rect, (TChartRect{2, 200 - 12 - 2, 2 + 72, 198}));
    chart.ShowXYPosPlace = TXYPosPlace::ppTopRight;
    // Top right keeps 3 pixels from the right and top edges.
    EXPECT_EQ(chart.Readout(kFont)->rect, (TChartRect{250 - 72 - 3, 3, 247, 15}));
    chart.ShowXYPos = false;
    EXPECT_FALSE(chart.Readout(kFont));
    chart.ShowXYPos = true;
    chart.MouseMove(5, 5, {}); // outside the ranges
    EXPECT_FALSE(chart.Readout(kFont));
}

TEST_F(ChartModelTest, ReadoutFormats)
{
    chart.SetRanges(50000, 0, 100, 0);
    chart.MouseMove(135, 93, {});
    // Y at pixel 93 is 67 / 135 × 50000 ≈ 24814.8.
    EXPECT_EQ(chart.FormatXY("%0.1f", "%0.1f"), "50.0, 24814.8");
    EXPECT_EQ(chart.FormatXY("", ""), "50.0, 2.5E004"); // the tick labels' formats
    // Each empty format falls back on its own: X takes %0.3f while Y keeps the tick format.
    EXPECT_EQ(chart.FormatXY("%0.3f", ""), "50.000, 2.5E004");
}

TEST_F(ChartModelTest, LineCaptionsAndPointLabels)
{
    chart.SetRanges(100, 0, 100, 0);
    TChartLine& line = chart.AddLine(chart_colors::Red);
    line.AddPoint(0, 0);
    line.AddPoint(50, 50);
    line.AddPoint(100, 100);
    line.SetCaption("Ta 30", 0, false, 0, 0.5); // 30 wide, 11 high
    // Halfway between the middle point's pixel 135 and the right edge 230, which is 182.
    const TPixel mid{(chart.WorldToPixel(50, 0).x + 230) / 2, 0};
    EXPECT_EQ(line.Caption, "Ta 30");
    EXPECT_EQ(chart.LineCaption(line, kFont)->rect, (TChartRect{mid.x, 93 - 11, mid.x + 30, 93}));
    line.SetCaption("Ta 30", 1, false, 1);
    const TPixel p1 = chart.WorldToPixel(50, 50);
    // Index 1 centres the 30-pixel caption on that point, from 120 to 150.
    EXPECT_EQ(chart.LineCaption(line, kFont)->rect, (TChartRect{p1.x - 15, p1.y - 11, p1.x + 15, p1.y}));
    line.SetCaption("Ta 30", 2, false, 0, 0.4); // round(3 * 0.4) = 1
    EXPECT_EQ(chart.LineCaption(line, kFont)->rect.Left, p1.x - 15);
    line.SetCaption("Ta 30", 1, false, 7); // no point 7: the text ends at the last point
    // The last point (100, 100) is the top right corner (230, 25).
    EXPECT_EQ(chart.LineCaption(line, kFont)->rect, (TChartRect{230 - 30, 25 - 11, 230, 25}));
    TChartLine& empty = chart.AddLine(chart_colors::Blue);
    empty.SetCaption("none");
    EXPECT_FALSE(chart.LineCaption(empty, kFont));

    TChartPoint& p = chart.AddPoint(50, 50, mkCircle, chart_colors::Black, 6);
    // A free point has no label until SetLabel is called.
    EXPECT_FALSE(chart.PointLabel(p, kFont));
    p.SetLabel(lmCoords, "");
    EXPECT_EQ(chart.PointLabel(p, kFont)->text, "50.0 50.0");
    EXPECT_EQ(chart.PointLabel(p, kFont)->rect.Bottom, p1.y - 3); // above the marker
    p.SetLabel(lmText, "Off");
    EXPECT_EQ(chart.PointLabel(p, kFont)->text, "Off");
    // Centred above the marker: 20 wide and 14 high, with its bottom at the marker's top, 3 above
    // the centre (half of size 6).
    EXPECT_EQ(chart.PointLabel(p, kFont)->rect, (TChartRect{p1.x - 10, p1.y - 3 - 14, p1.x + 10, p1.y - 3}));
    p.LabelPlace = TLabelPlace::AboveLeft; // ends at the marker
    EXPECT_EQ(chart.PointLabel(p, kFont)->rect, (TChartRect{p1.x - 3 - 20, p1.y - 17, p1.x - 3, p1.y - 3}));
    p.LabelPlace = TLabelPlace::AboveRight;
    // AboveRight starts 3 pixels right of the marker's centre.
    EXPECT_EQ(chart.PointLabel(p, kFont)->rect.Left, p1.x + 3);
}

TEST_F(ChartModelTest, LinePointsTakeTheLinesLookAndPen)
{
    TChartLine& line = chart.AddLine(chart_colors::Navy, mkSquare, {{0, -3}, {3, 3}, {-3, 3}}, 8);
    line.SetPointStyle(chart_colors::Black, chart_colors::White, 1);
    line.PointLabelMode = lmText;
    line.SetCaption("Curve");
    // A point added to a line copies the line's marker, size, polygon, colours and label mode, and
    // in text mode its label is the line's caption.
    const TChartPoint& p = line.AddPoint(1, 2);
    EXPECT_EQ(p.MarkerKind, mkSquare);
    EXPECT_EQ(p.MarkerSize, 8);
    // The radius is half the marker size.
    EXPECT_EQ(p.MarkerRadius(), 4);
    EXPECT_EQ(p.Polygon.size(), 3u);
    EXPECT_EQ(p.PenColor, chart_colors::Black);
    EXPECT_EQ(p.BrushColor, chart_colors::White);
    EXPECT_EQ(p.Label(), "Curve");
    EXPECT_TRUE(p.Movable());
    line.SetPen(TChartPenStyle::Dash, 3);
    // SetPen reaches points already on the line.
    EXPECT_EQ(line.Points()[0].PenStyle, TChartPenStyle::Dash);
    EXPECT_EQ(line.Points()[0].PenWidth, 3);
    EXPECT_FALSE(chart.AddLine(chart_colors::Red).AddPoint(0, 0).Movable());
}

TEST_F(ChartModelTest, DraggingAPointAskedAndRefused)
{
    chart.SetRanges(100, 0, 100, 0);
    TChartLine& line = chart.AddLine(chart_colors::Red, mkCircle);
    const TChartPoint& a = line.AddPoint(20, 20);
    const TChartPoint& b = line.AddPoint(80, 80);
    chart.AddLine(chart_colors::Blue).AddPoint(50, 50); // no marker: never dragged
    const TPixel pb = chart.WorldToPixel(80, 80);

    // The only point at (135, 93) is on the Blue line, which has no marker, so nothing is picked
    // up.
    EXPECT_FALSE(chart.MouseDown(135, 93));
    EXPECT_FALSE(chart.Dragging());
    // pb is (192, 52), and (195, 49) lies within 3 pixels of it on both axes.
    ASSERT_TRUE(chart.MouseDown(pb.x + 3, pb.y - 3)); // within 3 pixels both ways
    EXPECT_EQ(chart.Selected(), &b);
    std::vector<TPixel> asked;
    // The callback records each pixel it is asked about and allows only x below 200.
    const auto allow = [&](int px, int py) {
        asked.push_back({px, py});
        return px < 200;
    };
    EXPECT_EQ(chart.MouseMove(135, 93, allow), TChartModel::TMove::Moved);
    EXPECT_NEAR(b.X, 50, 0.6);
    EXPECT_NEAR(b.Y, 50, 0.6);
    EXPECT_EQ(chart.MouseMove(5, 5, allow), TChartModel::TMove::None); // outside the plot: stays
    EXPECT_NEAR(b.X, 50, 0.6);
    // The move outside the plot never reached the callback.
    EXPECT_EQ(asked.size(), 1u);
    // A move to x 210 is refused, which also ends the drag.
    EXPECT_EQ(chart.MouseMove(210, 93, allow), TChartModel::TMove::Refused);
    EXPECT_FALSE(chart.Dragging());
    EXPECT_EQ(chart.MouseMove(150, 93, allow), TChartModel::TMove::None); // no longer dragging
    EXPECT_NEAR(b.X, 50, 0.6);
    EXPECT_EQ(a.X, 20);

    const TPixel pa = chart.WorldToPixel(20, 20);
    EXPECT_FALSE(chart.MouseDown(pa.x + 4, pa.y)); // four pixels off
    EXPECT_EQ(chart.Selected(), &b);               // a miss keeps the selection
    chart.ClearLines();
    // Clearing the lines also clears the selection that pointed into them.
    EXPECT_EQ(chart.Selected(), nullptr);
}

TEST_F(ChartModelTest, FreePointsAreHitFirstAndOnlyWhereDrawn)
{
    chart.SetRanges(100, 0, 100, 0);
    const TChartPoint& onLine = chart.AddLine(chart_colors::Red, mkSquare).AddPoint(50, 50);
    const TChartPoint& free = chart.AddPoint(50, 50);
    chart.AddPoint(150, 50); // outside the range: not drawn, not hit
    const TPixel p = chart.WorldToPixel(50, 50);
    // A free point at the same pixel wins over a point on a line.
    EXPECT_EQ(chart.PointAt(p.x, p.y), &free);
    chart.ClearPoints();
    EXPECT_EQ(chart.PointAt(p.x, p.y), &onLine);
    // (230, 93) is x 100, y 50, where no point lies.
    EXPECT_EQ(chart.PointAt(230, 93), nullptr);
}

TEST_F(ChartModelTest, SegmentsJoinPointsInThePlotAndLeaveMarkersFree)
{
    chart.SetRanges(100, 0, 100, 0);
    TChartLine& plain = chart.AddLine(chart_colors::Red);
    plain.AddPoint(-50, 50); // outside, but its neighbour is inside
    plain.AddPoint(50, 50);
    plain.AddPoint(150, 50);
    plain.AddPoint(250, 50); // both ends outside: left out
    // A segment is kept when either of its ends lies in the plot.
    const std::vector<TSegment> joined = chart.LineSegments(plain);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0], (TSegment{chart.WorldToPixel(-50, 50), chart.WorldToPixel(50, 50)}));
    // The second segment runs from (50, 50) to (150, 50), and the last pair is dropped.
    EXPECT_EQ(joined[1].b, chart.WorldToPixel(150, 50));

    TChartLine& marked = chart.AddLine(chart_colors::Red, mkCircle, {}, 10);
    marked.AddPoint(0, 50);
    marked.AddPoint(50, 50);
    marked.AddPoint(51, 50); // markers overlap: no segment
    // Points 50 and 51 are 1.9 pixels apart, closer than the size-10 markers, so only the first
    // pair is joined.
    const std::vector<TSegment> apart = chart.LineSegments(marked);
    ASSERT_EQ(apart.size(), 1u);
    // A radius of 5 trims each end: the segment starts 5 pixels right of the first centre and ends
    // 5 pixels left of the second.
    EXPECT_EQ(apart[0].a.x, 40 + 5);
    EXPECT_EQ(apart[0].b.x, 135 - 5);
}

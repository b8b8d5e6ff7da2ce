#include "output/ReportLayout.h"
#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace pelkaron {
namespace {

TEST(ReportLayout, StopsBecomePixelsFromTheirOwnEdges)
{
    // 1 cm = 40 px; A4 = 840 x 1188 px.
    TPageGeometry g = TPageGeometry::A4(40, 40);
    EXPECT_EQ(g.pageWidth, 840);
    EXPECT_EQ(g.pageHeight, 1188);
    TStops stops = DefaultStops();
    stops[stRight] = 2.0;
    stops[stBottom] = 3.0;
    stops[stX1] = 3.51; // 140.4 px, rounded
    g.SetStops(stops);
    EXPECT_DOUBLE_EQ(g.left, 100);
    EXPECT_DOUBLE_EQ(g.right, 840 - 80);
    EXPECT_DOUBLE_EQ(g.top, 100);
    EXPECT_DOUBLE_EQ(g.bottom, 1188 - 120);
    EXPECT_EQ(g.columns[0], 140);
    EXPECT_EQ(g.columns[1], 440);
    // Back to cm, right and bottom from their edges.
    EXPECT_DOUBLE_EQ(g.StopCm(stRight, g.right), 2.0);
    EXPECT_DOUBLE_EQ(g.StopCm(stBottom, g.bottom), 3.0);
    EXPECT_DOUBLE_EQ(g.StopCm(stX2, 440), 11.0);
    // Landscape swaps the page.
    EXPECT_EQ(TPageGeometry::A4(40, 40, true).pageWidth, 1188);
}

TEST(ReportLayout, BottomLimitIsTwoLinesAboveTheBottomMargin)
{
    TPageGeometry g = TPageGeometry::A4(40, 40);
    g.lineHeight = 15;
    EXPECT_DOUBLE_EQ(g.BottomLimit(), 1188 - 100 - 30);
    const double limit = g.BottomLimit();
    EXPECT_FALSE(g.NeedsNewPage(limit - 15, 1));
    EXPECT_TRUE(g.NeedsNewPage(limit - 15, 1.01));
    EXPECT_TRUE(g.NeedsNewPage(limit - 45, 4));
}

TEST(ReportLayout, DefaultColumnStopsCanBeReplaced)
{
    const TStops s = DefaultStops({4.0, 9.5});
    EXPECT_DOUBLE_EQ(s[stX1], 4.0);
    EXPECT_DOUBLE_EQ(s[stX2], 9.5);
    EXPECT_DOUBLE_EQ(s[stX2 + 1], 12);
    EXPECT_DOUBLE_EQ(s[stLeft], 2.5);
}

TEST(ReportLayout, SettingsRoundTripAndMissingKeysTakeDefaults)
{
    test::TempDir dir;
    TSettingsStore store((dir.path() / "user.ini").string());
    store.WriteString("Report", "Obsolete", "1");
    TReportSettings s;
    s.stops[stLeft] = 1.75;
    s.stops[stX2] = 12.25;
    s.zoom = 1;
    s.font.Name = "DejaVu Serif";
    s.font.Size = 12;
    s.Save(store);
    EXPECT_EQ(store.ReadString("Report", "Obsolete", "gone"), "gone"); // the section was erased first
    EXPECT_EQ(store.ReadString("Report", "Left margin", ""), "1.75");
    TReportSettings back;
    back.Load(store);
    EXPECT_EQ(back.stops, s.stops);
    EXPECT_EQ(back.zoom, 1);
    EXPECT_EQ(back.font.Name, "DejaVu Serif");
    EXPECT_EQ(back.font.Size, 12);

    TSettingsStore empty((dir.path() / "empty.ini").string());
    empty.WriteString("Report", "mX1", "not a number");
    TReportSettings fresh;
    fresh.Load(empty);
    EXPECT_EQ(fresh.stops, ProgramStops());
    EXPECT_DOUBLE_EQ(fresh.stops[stX1], 6.0);
    EXPECT_DOUBLE_EQ(fresh.stops[stX2], 8.5);
    EXPECT_EQ(fresh.zoom, 0);
}

TEST(ReportLayout, GuideLimits)
{
    TPageGeometry g = TPageGeometry::A4(40, 40);
    std::array<bool, kStopCount> shown{};
    for (int i = 0; i <= stX2; ++i)
        shown[i] = true;
    // mX1 between 0 and mX2; mX2 between mX1 and the right margin (mX3 hidden).
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stX1).hi, 440);
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stX2).lo, 140);
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stX2).hi, g.right);
    // The right margin cannot pass the largest shown column stop.
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stRight).lo, 440);
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stTop).hi, g.pageHeight / 2);
    EXPECT_DOUBLE_EQ(GuideLimits(g, shown, stBottom).lo, g.pageHeight / 2);
}

// Widths that shrink with the font: column i is base[i] x size / 12.
TColumnWidths Scaled(std::vector<double> base)
{
    return [base](int size) {
        std::vector<double> w;
        for (double b : base)
            w.push_back(b * size / 12.0);
        return w;
    };
}

TEST(ReportLayout, TableThatFitsKeepsItsFont)
{
    const TTableFit fit = FitTable(Scaled({100, 50, 50}), 12, 100, 760);
    EXPECT_EQ(fit.fontSize, 12);
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.positions, (std::vector<double>{100, 200, 250, 300}));
}

TEST(ReportLayout, WideTableShrinksTo10PointsThenNarrowsItsWidestColumns)
{
    // 12 pt: 720 wide; at 11 pt 660, at 10 pt 600; the room is 500.
    const TTableFit fit = FitTable(Scaled({360, 240, 120}), 12, 100, 600);
    EXPECT_EQ(fit.fontSize, 10);
    EXPECT_TRUE(fit.fits);
    ASSERT_EQ(fit.positions.size(), 4u);
    EXPECT_LE(fit.positions.back(), 600);
    // 10 pt widths 300, 200, 100: the widest narrows by a fifth of 100 (20)
    // per step until it reaches 200, then both 200-wide columns narrow.
    const double w0 = fit.positions[1] - fit.positions[0];
    const double w1 = fit.positions[2] - fit.positions[1];
    const double w2 = fit.positions[3] - fit.positions[2];
    EXPECT_DOUBLE_EQ(w2, 100);
    EXPECT_LE(w0, 200);
    EXPECT_LE(w1, 200);
    EXPECT_NEAR(w0, w1, 20);
}

TEST(ReportLayout, TableOfEqualColumnsThatCannotNarrowStops)
{
    const TTableFit fit = FitTable(Scaled({300, 300}), 10, 0, 400);
    EXPECT_EQ(fit.fontSize, 10);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.positions.back(), 500);
}

} // namespace
} // namespace pelkaron

// The result pages of the main window without the window: captions, grids,
// chart series, the compressor page, the clipboard and CSV texts.

#include "output/ResultView.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelkaron;

namespace {

/// Two ambient rows (30, 35 °C) by three evaporating columns (5, 0, −5 °C);
/// Qe = 10 + i − j kW, and cell [1][2] is not valid.
TCUDataNum PartlyValid()
{
    TCUDataNum num;
    num.Te = {5.0, 0.0, -5.0};
    num.Ta = {30.0, 35.0};
    // The loops below index up to [1][2], so every result grid must already have two rows of three
    // cells.
    ResizeResults(num, 2, 3);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            // Qe is 10, 9, 8 in row 0 and 11, 10, 9 in row 1. Once [1][2] is cleared, the valid
            // values run from 8 to 11, the chart's y range.
            num.Qe[i][j] = 10.0 + static_cast<double>(i) - static_cast<double>(j);
            num.Pw[i][j] = 3.0;
            num.Qc[i][j] = 13.0;
            num.Tc[i][j] = 45.0 + static_cast<double>(i);
        }
    // A Valid flag of 1 marks the cell invalid. The envelope grid shows that flag as "1", and the
    // value grids show the cell empty.
    num.Valid[1][2] = 1;
    num.Qe[1][2] = num.Pw[1][2] = num.Qc[1][2] = num.Tc[1][2] = 0.0;
    return num;
}

// Drops every message, so a TComp can be built without a window.
struct NullMessages : MessageSink {
    void ShowMessage(const std::string&) override {}
};

} // namespace

TEST(ResultView, CaptionsCarryTheUnitsMetricAndImperial)
{
    TUnitSettings units; // the program's defaults: kW and °C
    EXPECT_EQ(ResultPageCaption(TResultPage::Cooling, units), "Cooling, kW");
    EXPECT_EQ(ResultPageCaption(TResultPage::Envelope, units), "Envelope");
    EXPECT_EQ(ResultPageCaption(TResultPage::Tc, units), "Tc, °C");
    EXPECT_EQ(ResultPageCaption(TResultPage::Comp, units), "Comp, kW");
    // After ApplyMetric the cooling caption reads W. ApplyImperial then switches temperatures to
    // °F.
    units.ApplyMetric();
    EXPECT_EQ(ResultPageCaption(TResultPage::Cooling, units), "Cooling, W");
    units.ApplyImperial();
    EXPECT_EQ(ResultPageCaption(TResultPage::Tc, units), "Tc, °F");
    EXPECT_EQ(ResultPageCaption(TResultPage::Qc, units), "Qc, " + units.Cooling().UnitLabel());
    // The imperial cooling label is taken from the settings, not a fixed string; this line only
    // checks that it is not kW.
    EXPECT_NE(units.Cooling().UnitLabel(), "kW");
}

TEST(ResultView, GridsShowTheTextsWithTemperaturesAlongTheEdges)
{
    TUnitSettings units;
    // The numbers become display strings once. ResultTable then picks each page's grid from those
    // strings.
    const TCUDataStr str = BuildResultTexts(PartlyValid(), units);
    const TResultTable cooling = ResultTable(TResultPage::Cooling, str);
    EXPECT_EQ(cooling.corner, "Ta \\ Te");
    EXPECT_EQ(cooling.colHeads, str.Te);
    EXPECT_EQ(cooling.rowHeads, str.Ta);
    EXPECT_EQ(cooling.cells[0][0], str.Qe[0][0]);
    EXPECT_EQ(cooling.cells[1][2], "");
    EXPECT_EQ(ResultTable(TResultPage::Envelope, str).cells[1][2], "1");
    EXPECT_EQ(ResultTable(TResultPage::Tc, str).cells[1][0], str.Tc[1][0]);

    // Copy: tab-separated with the unit in the corner.
    const std::string tsv = TableAsTsv(cooling, "kW");
    // The header row is the corner text with the unit in brackets, then the three Te texts, joined
    // by tabs.
    EXPECT_EQ(tsv.substr(0, tsv.find('\n')), "Ta \\ Te (kW)\t" + str.Te[0] + "\t" + str.Te[1] + "\t" + str.Te[2]);
    // Three newlines: the header and two data rows, each closed by one.
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 3);
    // Row 1 ends in a tab before its newline because its third cell is empty.
    EXPECT_NE(tsv.find(str.Ta[1] + "\t" + str.Qe[1][0] + "\t" + str.Qe[1][1] + "\t\n"), std::string::npos);

    // Imperial: the same cells in °F and the imperial cooling unit.
    units.ApplyImperial();
    const TCUDataStr imperial = BuildResultTexts(PartlyValid(), units);
    const TResultTable f = ResultTable(TResultPage::Cooling, imperial);
    // 5 °C is 41 °F, so the first column head begins "41".
    EXPECT_EQ(f.colHeads[0].substr(0, 2), "41");
    EXPECT_EQ(f.cells[0][0], units.Cooling().FormatDisplay(0, 10.0));
}

TEST(ResultView, ChartsOfAPartlyValidAndOfAnAllInvalidResult)
{
    TUnitSettings units;
    const TResultChart chart = ResultChart(TResultPage::Cooling, PartlyValid(), units);
    EXPECT_EQ(chart.title, "Cooling, kW");
    EXPECT_EQ(chart.xLabel, "Te, °C");
    // The x range spans the Te values, -5 to 5.
    EXPECT_DOUBLE_EQ(chart.xMin, -5.0);
    EXPECT_DOUBLE_EQ(chart.xMax, 5.0);
    EXPECT_DOUBLE_EQ(chart.yMin, 8.0);  // valid cells only: 10 − 2 of row 0
    EXPECT_DOUBLE_EQ(chart.yMax, 11.0); // 10 + 1 of row 1
    ASSERT_EQ(chart.lines.size(), 2u);
    EXPECT_EQ(chart.lines[0].legend, "Ta");
    EXPECT_EQ(chart.lines[1].legend, "");
    EXPECT_EQ(chart.lines[0].colour, chart_colors::Green); // row 1 of the red, green, blue, fuchsia cycle
    EXPECT_EQ(chart.lines[1].colour, chart_colors::Blue);
    // Index 3 is fuchsia, and index 4 wraps back to red, a cycle of four.
    EXPECT_EQ(ResultLineColour(3), 0xFF00FFu);
    EXPECT_EQ(ResultLineColour(4), chart_colors::Red);
    EXPECT_EQ(chart.lines[0].points.size(), 3u);
    ASSERT_EQ(chart.lines[1].points.size(), 2u); // the invalid cell is left out
    // The second point of row 1 is Te 0 with Qe 11 - 1 = 10. The invalid Te -5 cell is dropped.
    EXPECT_EQ(chart.lines[1].points[1], (std::pair<double, double>{0.0, 10.0}));

    // Every flag set to 1 makes all six cells invalid.
    TCUDataNum none = PartlyValid();
    for (auto& row : none.Valid)
        for (auto& flag : row)
            flag = 1;
    for (TResultPage page : {TResultPage::Cooling, TResultPage::Power, TResultPage::Qc, TResultPage::Tc}) {
        const TResultChart empty = ResultChart(page, none, units);
        SCOPED_TRACE(empty.title);
        ASSERT_EQ(empty.lines.size(), 2u);
        EXPECT_TRUE(empty.lines[0].points.empty() && empty.lines[1].points.empty());
        // With no valid cell, each page falls back to a y range of 0 to 100.
        EXPECT_DOUBLE_EQ(empty.yMin, 0.0);
        EXPECT_DOUBLE_EQ(empty.yMax, 100.0);
    }
    // An empty result has no rows, so the chart has no lines at all.
    EXPECT_TRUE(ResultChart(TResultPage::Cooling, TCUDataNum{}, units).lines.empty());

    // Imperial: points and ranges in display units.
    units.ApplyImperial();
    const TResultChart f = ResultChart(TResultPage::Tc, PartlyValid(), units);
    // 5 °C is 41 °F on x. The lowest valid Tc, 45 °C, is 45 × 9/5 + 32 = 113 °F.
    EXPECT_NEAR(f.xMax, 41.0, 1e-9);
    EXPECT_NEAR(f.yMin, 113.0, 1e-9);
}

TEST(ResultView, CsvQuotesWhatNeedsItAndHoldsEveryTable)
{
    // Only a field holding a comma or a quote is wrapped in quotes, and inner quotes are doubled.
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"x\""), "\"say \"\"x\"\"\"");
    TUnitSettings units;
    const std::string csv = ResultsCsv("Unit, big", BuildResultTexts(PartlyValid(), units), units);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "Model,\"Unit, big\"");
    // The envelope caption has no unit or comma, so it stands unquoted before its newline.
    for (const char* caption : {"\"Cooling, kW\"", "\"Power, kW\"", "Envelope\n", "\"Qc, kW\"", "\"Tc, °C\""})
        EXPECT_NE(csv.find(caption), std::string::npos) << caption;
    // The compressor page is left out of the CSV.
    EXPECT_EQ(csv.find("Comp"), std::string::npos);
}

TEST(ResultView, TheCompressorPageOfAPolynomialModelAndOfNoModel)
{
    TUnitSettings units;
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    NullMessages messages;
    TComp empty(lib, messages);
    const TCompressorView none = CompressorView(empty, units);
    EXPECT_TRUE(none.table.cells.empty());
    EXPECT_TRUE(none.chart.lines.empty());
    EXPECT_EQ(none.table.corner, "Tc \\ Te");

    TComp comp(lib, messages);
    // The data path is set before LoadByName so the model can be found.
    comp.SetDataPath(test::SourceDataDir().string());
    ASSERT_TRUE(comp.LoadByName("SAMPLE-R22-P08"));
    const TCompressorView view = CompressorView(comp, units);
    EXPECT_EQ(view.chart.title, "Compressor curve : Cooling, kW");
    ASSERT_FALSE(view.table.cells.empty());
    // There is one chart line for each table row, one per condensing temperature.
    ASSERT_EQ(view.chart.lines.size(), view.table.rowHeads.size());
    EXPECT_EQ(view.chart.lines[0].legend, "Tc");
    // Points run from the last evaporating temperature to the first.
    const auto& points = view.chart.lines[0].points;
    ASSERT_GE(points.size(), 2u);
    EXPECT_GT(points.front().first, points.back().first);
}

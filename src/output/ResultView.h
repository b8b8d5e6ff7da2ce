#pragma once
// What the main window shows of a solved model, without the window: the six
// result pages (cooling, power, envelope, heat rejection, condensing
// temperature and the compressor's own rated capacity), each as a table of
// texts and, but for the envelope, an x-y chart in the user's display units;
// the tab-separated text of a table that "Copy" puts on the clipboard, the CSV
// that "Export results..." writes (the result text and the printed report are
// output/ResultReport.h's).

#include "output/ChartSeries.h"
#include "simulation/CUData.h"

#include <string>
#include <utility>
#include <vector>

namespace pelkaron {

class TComp;
class TUnitSettings;

/// The result pages in the order the window shows them.
enum class TResultPage { Cooling, Power, Envelope, Qc, Tc, Comp };
inline constexpr TResultPage kResultPages[] = {TResultPage::Cooling, TResultPage::Power, TResultPage::Envelope,
                                               TResultPage::Qc,      TResultPage::Tc,    TResultPage::Comp};

/// The page's short name: "Cooling", "Power", "Envelope", "Qc", "Tc", "Comp".
std::string ResultPageName(TResultPage page);
/// The page caption with the unit label: "Cooling, kW", "Power, kW",
/// "Envelope", "Qc, kW", "Tc, °C", "Comp, kW".
std::string ResultPageCaption(TResultPage page, const TUnitSettings& units);

/// A result grid as texts: the corner cell, the column heads (evaporating
/// temperatures), the row heads (ambient or condensing temperatures) and the
/// cells [row][column]; a cell that is not written is empty.
struct TResultTable {
    std::string corner;
    std::vector<std::string> colHeads;
    std::vector<std::string> rowHeads;
    TStrMat cells;
};

/// One of the five result grids of a model ("Ta \ Te" in the corner). Not
/// for TResultPage::Comp (see CompressorView).
TResultTable ResultTable(TResultPage page, const TCUDataStr& str);

/// The colour of a chart line: red, green, blue, fuchsia by (lineNumber mod 4),
/// where the first line has number 1 (green).
TChartColor ResultLineColour(std::size_t lineNumber);

/// One line of a result chart: its colour, its legend text and its points in
/// display units.
struct TResultLine {
    TChartColor colour = chart_colors::Black;
    std::string legend;
    std::vector<std::pair<double, double>> points;
};

/// A result chart in display units: title, axis captions, the ranges to scale
/// to and the lines.
struct TResultChart {
    std::string title;
    std::string xLabel;
    double xMin = 0.0;
    double xMax = 100.0;
    double yMin = 0.0;
    double yMax = 100.0;
    std::vector<TResultLine> lines;
    /// Chart scaling passed to the panel: at most this many tick intervals,
    /// and no axis minimum below the limit.
    static constexpr int kMaxTicks = 9;
    static constexpr double kLowerLimit = -1000.0;
};

/// The chart of a result page (Cooling, Power, Qc, Tc): one line per ambient
/// row in the colour of its row number (from 1), the first with the legend
/// "Ta", each with the valid cells of its row in Te order. The vertical range
/// spans the valid cells; without any valid cell, or when both extremes are
/// 0, it is 0 … 100. Without Te or Ta the chart has no lines.
TResultChart ResultChart(TResultPage page, const TCUDataNum& num, const TUnitSettings& units);

/// The compressor page: its grid ("Tc \ Te") of the current model's rated
/// capacity, and its chart ("Compressor curve : Cooling, kW").
struct TCompressorView {
    TResultTable table;
    TResultChart chart;
};
/// The compressor's capacity over its own table axes (or, without them, the
/// file header's temperature limits: four condensing and five evaporating
/// temperatures). Polynomial models give every cell; table models give the
/// rated points only (×0.001, not corrected); a model without data gives an
/// empty 1 × 1 table and no lines.
TCompressorView CompressorView(TComp& comp, const TUnitSettings& units);

/// A table as tab-separated text for a spreadsheet: the head row (corner cell
/// first, with the unit in it: "Ta \ Te  (kW)"), then one line per row.
std::string TableAsTsv(const TResultTable& table, const std::string& unitLabel = {});

/// The tables of one model as CSV (comma-separated, texts quoted where they
/// need it): a line with the model name, then for each page but Comp its
/// caption and table, blank lines between.
std::string ResultsCsv(const std::string& model, const TCUDataStr& str, const TUnitSettings& units);

/// Quotes a CSV field when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

} // namespace pelkaron

/*
 * Turns a solved model's text and number grids into page captions, text tables and x-y charts in
 * display units, and a compressor's data into its own table and chart, plus tab-separated and CSV
 * text of tables. Small lookups map each page to its unit control, its text grid and its number
 * grid, and ResultTable and ResultChart are built on them. TableRows lays any table out head row
 * first for both text exports. Every chart works the same way: x range from the first and last Te,
 * y range from the plotted points and settled by FinishRange, and line colours cycling by row
 * number counted from 1.
 */
#include "output/ResultView.h"

#include "base/Format.h"
#include "equipment/Comp.h"
#include "units/UnitSettings.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

// The colour of lines whose number is 3 mod 4.
constexpr TChartColor kFuchsia = 0xFF00FF;

// Cooling, Qc and Comp share the cooling unit. Envelope has no unit, so its caption carries no
// unit label and ResultChart draws nothing for it.
const TUnitsCtrl* PageUnit(TResultPage page, const TUnitSettings& units)
{
    switch (page) {
    case TResultPage::Cooling:
    case TResultPage::Qc:
    case TResultPage::Comp: return &units.Cooling();
    case TResultPage::Power: return &units.Power();
    case TResultPage::Tc: return &units.Temperature();
    case TResultPage::Envelope: break;
    }
    return nullptr;
}

// Envelope shows the Valid text grid, and Cooling and Comp fall through to the Qe grid.
const TStrMat& PageTexts(TResultPage page, const TCUDataStr& str)
{
    switch (page) {
    case TResultPage::Power: return str.Pw;
    case TResultPage::Envelope: return str.Valid;
    case TResultPage::Qc: return str.Qc;
    case TResultPage::Tc: return str.Tc;
    default: return str.Qe;
    }
}

// Envelope and Cooling both fall through to Qe, but ResultChart never asks for Envelope because
// PageUnit gives it no unit.
const TFloatMat& PageValues(TResultPage page, const TCUDataNum& num)
{
    switch (page) {
    case TResultPage::Power: return num.Pw;
    case TResultPage::Qc: return num.Qc;
    case TResultPage::Tc: return num.Tc;
    default: return num.Qe;
    }
}

/// Extremes start at ±2147483647; none found or both 0 give 0 … 100.
void FinishRange(double& lo, double& hi)
{
    // lo > hi means no point ever moved the start values. A single value such as 5 gives lo = hi =
    // 5 and is kept as it is.
    if (lo > hi || (lo == 0.0 && hi == 0.0)) {
        lo = 0.0;
        hi = 100.0;
    }
}

// With trailing set, the separator also follows the last item: {"a","b"} with "," gives "a,b", or
// "a,b," with trailing.
std::string Join(const std::vector<std::string>& items, const std::string& separator, bool trailing)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += items[i];
        if (trailing || i + 1 < items.size())
            out += separator;
    }
    return out;
}

/// The rows of a table with its head row first.
std::vector<std::vector<std::string>> TableRows(const TResultTable& table, const std::string& corner)
{
    // Each body row is cut or padded to the column-head count. A cell missing from cells, through
    // a short row or too few rows, becomes empty text, and cells past the last head are dropped.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> head{corner};
    head.insert(head.end(), table.colHeads.begin(), table.colHeads.end());
    rows.push_back(std::move(head));
    for (std::size_t i = 0; i < table.rowHeads.size(); ++i) {
        std::vector<std::string> row{table.rowHeads[i]};
        for (std::size_t j = 0; j < table.colHeads.size(); ++j)
            row.push_back(i < table.cells.size() && j < table.cells[i].size() ? table.cells[i][j] : std::string());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::string ResultPageName(TResultPage page)
{
    switch (page) {
    case TResultPage::Cooling: return "Cooling";
    case TResultPage::Power: return "Power";
    case TResultPage::Envelope: return "Envelope";
    case TResultPage::Qc: return "Qc";
    case TResultPage::Tc: return "Tc";
    case TResultPage::Comp: return "Comp";
    }
    return {};
}

std::string ResultPageCaption(TResultPage page, const TUnitSettings& units)
{
    const TUnitsCtrl* unit = PageUnit(page, units);
    // Envelope has no unit, so its caption is its bare name.
    return unit ? ResultPageName(page) + ", " + unit->UnitLabel() : ResultPageName(page);
}

TResultTable ResultTable(TResultPage page, const TCUDataStr& str)
{
    TResultTable t;
    t.corner = "Ta \\ Te";
    t.colHeads = str.Te;
    t.rowHeads = str.Ta;
    const TStrMat& texts = PageTexts(page, str);
    // The grid always has one row per Ta and one column per Te. Texts beyond those sizes are
    // ignored, and cells they do not reach stay empty.
    t.cells.assign(str.Ta.size(), std::vector<std::string>(str.Te.size()));
    for (std::size_t i = 0; i < t.cells.size() && i < texts.size(); ++i)
        for (std::size_t j = 0; j < str.Te.size() && j < texts[i].size(); ++j)
            t.cells[i][j] = texts[i][j];
    return t;
}

TChartColor ResultLineColour(std::size_t lineNumber)
{
    static constexpr TChartColor cycle[] = {chart_colors::Red, chart_colors::Green, chart_colors::Blue, kFuchsia};
    // 0 is red, 1 green, 2 blue, 3 fuchsia and 4 red again. Callers pass row index + 1, so the
    // first row is green.
    return cycle[lineNumber % 4];
}

TResultChart ResultChart(TResultPage page, const TCUDataNum& num, const TUnitSettings& units)
{
    TResultChart chart;
    const TUnitsCtrl& temperature = units.Temperature();
    const TUnitsCtrl* unit = PageUnit(page, units);
    chart.title = ResultPageCaption(page, units);
    chart.xLabel = "Te, " + temperature.UnitLabel();
    // Envelope (no unit), Comp and empty axes return only the title and x label, with the default
    // 0 … 100 ranges and no lines.
    if (!unit || page == TResultPage::Comp || num.Te.empty() || num.Ta.empty())
        return chart;

    // Te may run in either direction, so the x range takes the min and max of its two ends in
    // display units.
    const double te0 = temperature.ToDisplayValue(num.Te.front());
    const double te1 = temperature.ToDisplayValue(num.Te.back());
    chart.xMin = std::min(te0, te1);
    chart.xMax = std::max(te0, te1);

    const TFloatMat& values = PageValues(page, num);
    double lo = 2147483647.0;
    double hi = -2147483647.0;
    for (std::size_t i = 0; i < num.Ta.size(); ++i) {
        TResultLine line;
        // Every Ta row yields a line, even when none of its cells is valid, so line count and
        // colours follow row numbers.
        line.colour = ResultLineColour(i + 1);
        if (i == 0)
            line.legend = "Ta";
        for (std::size_t j = 0; j < num.Te.size(); ++j) {
            // A cell is plotted only where its Valid flag is 0 and a value exists for it. Skipped
            // cells also leave the y range untouched.
            const bool valid = i < num.Valid.size() && j < num.Valid[i].size() && num.Valid[i][j] == 0 &&
                i < values.size() && j < values[i].size();
            if (!valid)
                continue;
            const double y = unit->ToDisplayValue(values[i][j]);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
            line.points.emplace_back(temperature.ToDisplayValue(num.Te[j]), y);
        }
        chart.lines.push_back(std::move(line));
    }
    FinishRange(lo, hi);
    chart.yMin = lo;
    chart.yMax = hi;
    return chart;
}

TCompressorView CompressorView(TComp& comp, const TUnitSettings& units)
{
    TCompressorView view;
    const TUnitsCtrl& temperature = units.Temperature();
    const TUnitsCtrl& cooling = units.Cooling();
    view.table.corner = "Tc \\ Te";
    view.chart.title = "Compressor curve : Cooling, " + cooling.UnitLabel();
    view.chart.xLabel = "Te, " + temperature.UnitLabel();

    const TCompData& data = comp.Data();
    // Table data counts only when both capacities and flags exist. Without that and without a
    // polynomial, the view keeps only its captions.
    const bool table = !data.CapTable.empty() && !data.Flags.empty();
    if (!data.HasPolynomial && !table)
        return view;

    const TCompHeader& h = comp.Header();
    TDoubleDynArray tc = data.TcAxis;
    // A missing or single-value axis is spread over the header limits: TcMin 30 and TcMax 60 give
    // 30, 39.9, 50.1 and 60.
    if (tc.size() <= 1)
        tc = {h.TcMin, h.TcMin + 0.33 * (h.TcMax - h.TcMin), h.TcMin + 0.67 * (h.TcMax - h.TcMin), h.TcMax};
    TDoubleDynArray te = data.TeAxis;
    // Te uses 0, 25, 50, 75 and 100 % of its limit span: −10 … 10 gives −10, −5, 0, 5 and 10.
    if (te.size() <= 1)
        te = {h.TeMin, h.TeMin + 0.25 * (h.TeMax - h.TeMin), h.TeMin + 0.5 * (h.TeMax - h.TeMin),
              h.TeMin + 0.75 * (h.TeMax - h.TeMin), h.TeMax};

    for (double t : te)
        view.table.colHeads.push_back(temperature.FormatDisplay(0, t));
    for (double t : tc)
        view.table.rowHeads.push_back(temperature.FormatDisplay(0, t));
    view.table.cells.assign(tc.size(), std::vector<std::string>(te.size()));

    // A present/value pair for each cell, kept beside the text cells so the chart plots exactly
    // the cells the table filled.
    std::vector<std::vector<std::pair<bool, double>>> values(tc.size(),
                                                             std::vector<std::pair<bool, double>>(te.size()));
    for (std::size_t i = 0; i < tc.size(); ++i)
        for (std::size_t j = 0; j < te.size(); ++j) {
            double kW = 0.0;
            bool ok = false;
            if (data.HasPolynomial) {
                // A polynomial result counts wherever it is finite, so a NaN or infinite capacity
                // leaves its cell empty.
                kW = comp.Capacity(te[j], tc[i]);
                ok = std::isfinite(kW);
            } else if (i < data.Flags.size() && j < data.Flags[i].size() && data.Flags[i][j] == 0 &&
                       i < data.CapTable.size() && j < data.CapTable[i].size()) {
                // Table entries are scaled by 0.001 (2500 → 2.5) and used only where the flag is 0
                // and the entry exists.
                kW = data.CapTable[i][j] * 0.001;
                ok = true;
            }
            if (!ok)
                continue;
            values[i][j] = {true, kW};
            view.table.cells[i][j] = cooling.FormatDisplay(0, kW);
        }

    const double x0 = temperature.ToDisplayValue(te.front());
    const double x1 = temperature.ToDisplayValue(te.back());
    view.chart.xMin = std::min(x0, x1);
    view.chart.xMax = std::max(x0, x1);
    double lo = 2147483647.0;
    double hi = -2147483647.0;
    for (std::size_t i = 0; i < tc.size(); ++i) {
        TResultLine line;
        line.colour = ResultLineColour(i + 1);
        if (i == 0)
            line.legend = "Tc";
        // Points are added from the last Te down to the first.
        for (std::size_t j = te.size(); j-- > 0;) {
            if (!values[i][j].first)
                continue;
            const double y = cooling.ToDisplayValue(values[i][j].second);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
            line.points.emplace_back(temperature.ToDisplayValue(te[j]), y);
        }
        view.chart.lines.push_back(std::move(line));
    }
    FinishRange(lo, hi);
    view.chart.yMin = lo;
    view.chart.yMax = hi;
    return view;
}

std::string TableAsTsv(const TResultTable& table, const std::string& unitLabel)
{
    const std::string corner = unitLabel.empty() ? table.corner : table.corner + " (" + unitLabel + ")";
    std::string out;
    for (const auto& row : TableRows(table, corner))
        out += Join(row, "\t", false) + "\n";
    return out;
}

std::string CsvField(const std::string& text)
{
    // Only text holding a comma, a quote, a CR or an LF is wrapped. Inside it each quote is
    // doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string ResultsCsv(const std::string& model, const TCUDataStr& str, const TUnitSettings& units)
{
    std::string out = "Model," + CsvField(model) + "\n";
    // Envelope is exported as its validity texts, and Comp is skipped because it is not built from
    // str. Each page gets a blank line, its quoted caption and then its rows.
    for (TResultPage page : kResultPages) {
        if (page == TResultPage::Comp)
            continue;
        out += "\n" + CsvField(ResultPageCaption(page, units)) + "\n";
        for (const auto& row : TableRows(ResultTable(page, str), "Ta \\ Te")) {
            std::vector<std::string> fields;
            fields.reserve(row.size());
            for (const std::string& cell : row)
                fields.push_back(CsvField(cell));
            // Every field, heads included, goes through CsvField, so commas in captions or cells
            // cannot shift columns.
            out += Join(fields, ",", false) + "\n";
        }
    }
    return out;
}

} // namespace pelkaron

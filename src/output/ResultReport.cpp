// The result report of range models: what it holds and its three writers.

#include "output/ResultReport.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"
#include "equipment/Comp.h"
#include "equipment/CondCoil.h"
#include "output/EquipmentReport.h"
#include "output/HtmlTableWriter.h"
#include "persist/SettingsStore.h"
#include "simulation/CondensingUnit.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "thermo/RefrigLib.h"
#include "units/UnitSettings.h"

#include <algorithm>

namespace pelkaron {

void TReportOptions::Load(const TSettingsStore& store)
{
    // Missing keys read as false, so every optional table is off until it is saved as on.
    showHeatRej = store.ReadBool(kSection, "ShowHeatRej", false);
    showTc = store.ReadBool(kSection, "ShowTc", false);
    showComp = store.ReadBool(kSection, "ShowComp", false);
}

void TReportOptions::Save(TSettingsStore& store) const
{
    store.WriteBool(kSection, "ShowHeatRej", showHeatRej);
    store.WriteBool(kSection, "ShowTc", showTc);
    store.WriteBool(kSection, "ShowComp", showComp);
}

TReportTable ResultTable(const std::vector<std::string>& te, const std::vector<std::string>& ta,
                         const std::vector<std::vector<std::string>>& cells, const std::string& corner)
{
    TReportTable t;
    // Row 0 is the corner cell followed by the Te texts.
    std::vector<std::string> head{corner};
    head.insert(head.end(), te.begin(), te.end());
    t.push_back(std::move(head));
    for (std::size_t i = 0; i < ta.size(); ++i) {
        std::vector<std::string> row{ta[i]};
        for (std::size_t j = 0; j < te.size(); ++j)
            row.push_back(i < cells.size() && j < cells[i].size() ? cells[i][j] : std::string());
        t.push_back(std::move(row));
    }
    return t;
}

TReportTable CompressorTable(TComp& comp, const TUnitSettings& units)
{
    const TCompData& d = comp.Data();
    const TCompHeader& h = comp.Header();
    // A usable table record needs capacity data and at least two points on each axis. Otherwise
    // only a polynomial can fill the grid.
    const bool table = !d.CapTable.empty() && d.TeAxis.size() > 1 && d.TcAxis.size() > 1;
    if (!d.HasPolynomial && !table)
        return {};
    std::vector<double> tc = d.TcAxis, te = d.TeAxis;
    // Without a Tc axis, four points are taken at 0, 0.33, 0.67 and 1 of the header range. TcMin
    // 30 and TcMax 60 give 30, 39.9, 50.1 and 60.
    if (tc.size() <= 1)
        tc = {h.TcMin, h.TcMin + 0.33 * (h.TcMax - h.TcMin), h.TcMin + 0.67 * (h.TcMax - h.TcMin), h.TcMax};
    // A single Te point is discarded and replaced by five evenly spaced points from TeMin to
    // TeMax. For -30 to 10 these are -30, -20, -10, 0 and 10.
    if (te.size() <= 1)
        te.clear();
    if (te.empty())
        for (double f : {0.0, 0.25, 0.5, 0.75, 1.0})
            te.push_back(h.TeMin + f * (h.TeMax - h.TeMin));
    std::vector<std::string> teText, tcText;
    for (double t : te)
        teText.push_back(units.Temperature().FormatDisplay(0, t));
    for (double t : tc)
        tcText.push_back(units.Temperature().FormatDisplay(0, t));
    std::vector<std::vector<std::string>> cells(tc.size(), std::vector<std::string>(te.size()));
    for (std::size_t i = 0; i < tc.size(); ++i)
        for (std::size_t j = 0; j < te.size(); ++j) {
            // A polynomial is evaluated at every grid point and takes precedence over a table. A
            // table record shows a value only where its flag is 0, each index being checked
            // because Flags and CapTable may be shorter than the axes. Other cells stay "".
            if (d.HasPolynomial)
                cells[i][j] = units.Cooling().FormatDisplay(0, comp.Capacity(te[j], tc[i]));
            else if (i < d.Flags.size() && j < d.Flags[i].size() && d.Flags[i][j] == 0 && i < d.CapTable.size() &&
                     j < d.CapTable[i].size())
                cells[i][j] = units.Cooling().FormatDisplay(0, d.CapTable[i][j] * 0.001);
        }
    // Rows here are Tc, not Ta, so the corner text differs from ResultTable's default.
    return ResultTable(teText, tcText, cells, "Tc \\ Te");
}

TReportModel CollectReportModel(const TRangeSession& session, TComp& comp, const TCondCoil& coil,
                                const TUnitSettings& units, const TReportOptions& options)
{
    TReportModel m;
    m.name = session.CurrentModel();
    m.description = session.ModelDescription();
    m.compressor = comp.ModelName();
    m.superheat = units.TemperatureChange().FormatDisplay(0, comp.UnitSuperheat());
    m.subcooling = units.TemperatureChange().FormatDisplay(0, comp.UnitSubcooling());
    m.temperatureChangeUnit = units.TemperatureChange().UnitLabel();
    m.refrigerant = session.Unit().Lib().Refrigerant();
    m.coil = coil.Designation();
    m.coilText = coil.ModelRecText();
    if (m.coilText.empty())
        m.coilText = coil.CoilMaker();
    m.barometer = units.Pressure().FormatDisplay(0, session.Barometer());
    // The airflow is the coil's face area times the session velocity, converted to volume-flow
    // display units.
    m.airflow = units.VolumeFlow().FormatDisplay(0, coil.Geometry().FaceArea() * session.Velocity());
    m.velocity = units.Velocity().FormatDisplay(0, session.Velocity());
    m.pressureUnit = units.Pressure().UnitLabel();
    m.volumeFlowUnit = units.VolumeFlow().UnitLabel();
    m.velocityUnit = units.Velocity().UnitLabel();

    const TCUDataNum& num = session.Results();
    // Qe, Te and Ta must all be non-empty. Otherwise the model gets no tables, and
    // WriteResultReport prints its "No results" line instead.
    m.hasResults = !num.Qe.empty() && !num.Te.empty() && !num.Ta.empty();
    if (!m.hasResults)
        return m;
    // The texts in the units given here (the session's may be older).
    const TCUDataStr s = BuildResultTexts(num, units);
    const std::string cooling = units.Cooling().UnitLabel();
    // The tables always start with Cooling, Power and Envelope. Qc, Tc and the compressor table
    // follow only when their options are set.
    m.tables.emplace_back("Cooling, " + cooling, ResultTable(s.Te, s.Ta, s.Qe));
    m.tables.emplace_back("Power, " + units.Power().UnitLabel(), ResultTable(s.Te, s.Ta, s.Pw));
    m.tables.emplace_back("Envelope", ResultTable(s.Te, s.Ta, s.Valid));
    if (options.showHeatRej)
        m.tables.emplace_back("Qc, " + cooling, ResultTable(s.Te, s.Ta, s.Qc));
    if (options.showTc)
        m.tables.emplace_back("Tc, " + units.Temperature().UnitLabel(), ResultTable(s.Te, s.Ta, s.Tc));
    if (options.showComp) {
        TReportTable comps = CompressorTable(comp, units);
        // The compressor table is skipped when CompressorTable returns no rows.
        if (!comps.empty())
            m.tables.emplace_back("Comp, " + cooling, std::move(comps));
    }
    return m;
}

std::optional<TResultReport> ReadResultReport(const std::string& rangePath, TUnitEquipment& equipment,
                                              const TUnitSettings& units, const TReportOptions& options,
                                              const std::vector<std::string>& names, MessageSink& messages)
{
    // The session works on the equipment's unit, so each model loaded below replaces what that
    // unit held.
    TRangeSession session(equipment.Unit(), units, messages);
    if (!session.OpenRange(rangePath))
        return std::nullopt;
    std::vector<std::string> chosen;
    CaseInsensitiveEqual same;
    for (const std::string& wanted : names) {
        // Each name is trimmed, then matched case-insensitively. The list's own spelling is kept.
        // The first name not found stops the whole read with a message, and a name given twice
        // yields that model twice.
        const std::string_view name = Trim(wanted);
        auto it = std::find_if(session.ModelList().begin(), session.ModelList().end(),
                               [&](const std::string& m) { return same(m, name); });
        if (it == session.ModelList().end()) {
            messages.ShowMessage(Format("The range file %s has no model \"%s\"", {rangePath, wanted}));
            return std::nullopt;
        }
        chosen.push_back(*it);
    }
    // With no names given, every model of the file is reported in list order.
    if (names.empty())
        chosen = session.ModelList();
    TResultReport report;
    report.rangeName = session.RangeName();
    report.rangeDescription = session.RangeDescription();
    for (const std::string& name : chosen) {
        session.LoadModel(rangePath, name, false);
        // Each model is collected right after it is loaded, because the session, compressor and
        // coil reflect only the model loaded last.
        report.models.push_back(CollectReportModel(session, equipment.Comp(), equipment.Coil(), units, options));
    }
    return report;
}

void WriteResultReport(const TResultReport& report, TReportBodyWriter& out)
{
    // The range description and its gap appear only when the description is non-empty.
    if (!report.rangeDescription.empty()) {
        out.Text(report.rangeDescription);
        out.Gap();
    }
    for (std::size_t k = 0; k < report.models.size(); ++k) {
        const TReportModel& m = report.models[k];
        // A break goes between models, never before the first one.
        if (k > 0)
            out.ModelBreak();
        out.Heading(m.name);
        if (!m.description.empty())
            out.Text(m.description);
        out.Gap();
        out.Heading("Compressor");
        out.Text(m.compressor);
        out.Value("Superheat", m.superheat, m.temperatureChangeUnit);
        out.Value("Subcooling", m.subcooling, m.temperatureChangeUnit);
        out.Value("Refrigerant", m.refrigerant, "");
        out.Gap();
        out.Heading("Condenser Coil");
        out.Text(m.coil);
        // coilText is written even when empty, whereas an empty description is skipped above.
        out.Text(m.coilText);
        out.Value("Barometer", m.barometer, m.pressureUnit);
        out.Value("Airflow", m.airflow, m.volumeFlowUnit);
        out.Value("Velocity", m.velocity, m.velocityUnit);
        out.Gap();
        // A model without results still shows its compressor and coil blocks. Its table list is
        // empty, so only this note follows.
        if (!m.hasResults) {
            out.Text("No results: this model has not been solved.");
            out.Gap();
        }
        for (const auto& [caption, table] : m.tables)
            out.Table(caption, table);
    }
    // No footer is written while report.footer is "".
    if (!report.footer.empty())
        out.Footer(report.footer);
}

void TPageBodyWriter::Table(const std::string& caption, const TReportTable& table)
{
    // The caption is written as a heading.
    r_.WriteHeading(caption);
    // The caption is a point larger than the table: a little room before its top rule.
    r_.AdvanceLines(0.25);
    r_.WriteGrid(table);
}

void TPageBodyWriter::Footer(const std::string& text)
{
    // A blank line separates the footer from the last table.
    r_.NewLine();
    r_.WriteLine(text, false, -1, true);
}

void InitResultReport(TStdReport& report, const TResultReport& content)
{
    report.Init(
        [content](TStdReport& r) {
            TPageBodyWriter writer(r);
            WriteResultReport(content, writer);
        },
        {TResultReport::kTitle},
        content.rangeName.empty() ? std::vector<std::string>{} : std::vector{content.rangeName});
}

namespace {

// Consecutive Value calls are gathered into one "values" table, opened on the first call. Every
// other call closes that table before writing.
class HtmlBodyWriter : public TReportBodyWriter {
public:
    // w_ appends to the same vector as lines_, so the direct pushes and the table markup
    // interleave in call order.
    explicit HtmlBodyWriter(std::vector<std::string>& lines) : lines_(lines), w_(lines) {}
    // The comma operator runs Close before pushing the heading, so an open values table ends
    // first.
    void Heading(const std::string& text) override { Close(), lines_.push_back("<h3>" + HtmlEscape(text) + "</h3>"); }
    void Text(const std::string& text) override { Close(), lines_.push_back("<p>" + HtmlEscape(text) + "</p>"); }
    void Value(const std::string& label, const std::string& value, const std::string& unit) override
    {
        if (!open_) {
            w_.TableStart("class=\"values\"");
            open_ = true;
        }
        w_.Row({label, value, unit});
    }
    void Gap() override { Close(); }
    void Table(const std::string& caption, const TReportTable& table) override
    {
        Close();
        w_.TableStart("class=\"results\"");
        w_.Caption(caption);
        // Row 0 of a result table becomes the header row.
        for (std::size_t r = 0; r < table.size(); ++r) {
            if (r == 0)
                w_.HeaderRow(table[r]);
            else
                w_.Row(table[r]);
        }
        w_.TableEnd();
    }
    void ModelBreak() override { Close(), lines_.push_back("<hr />"); }
    void Footer(const std::string& text) override
    {
        Close();
        lines_.push_back("<p><i>" + HtmlEscape(text) + "</i></p>");
    }
    // Close ends an open values table and does nothing otherwise. ResultReportHtml calls it once
    // more after the body.
    void Close()
    {
        if (open_)
            w_.TableEnd();
        open_ = false;
    }

private:
    std::vector<std::string>& lines_;
    HtmlTableWriter w_;
    bool open_ = false;
};

class TextBodyWriter : public TReportBodyWriter {
public:
    explicit TextBodyWriter(std::string& out) : out_(out) {}
    void Heading(const std::string& text) override { out_ += text + "\n"; }
    void Text(const std::string& text) override { out_ += text + "\n"; }
    void Value(const std::string& label, const std::string& value, const std::string& unit) override
    {
        // An empty unit drops its comma as well: "Refrigerant, R404A" rather than "Refrigerant,
        // R404A, ".
        out_ += label + ", " + value + (unit.empty() ? "" : ", " + unit) + "\n";
    }
    void Gap() override { out_ += "\n"; }
    void Table(const std::string& caption, const TReportTable& table) override
    {
        out_ += caption + "\n\n";
        for (const auto& row : table) {
            std::string line;
            for (const std::string& cell : row)
                line += cell + ", ";
            out_ += line + "\n";
        }
        out_ += "\n";
    }
    // On paper a model break is a new page. In plain text it is one blank line.
    void ModelBreak() override { out_ += "\n"; }
    void Footer(const std::string& text) override { out_ += "\n" + text + "\n"; }

private:
    std::string& out_;
};

// This writer does not override ModelBreak, so the base no-op applies and models follow one
// another without a separator.
class RichBodyWriter : public TReportBodyWriter {
public:
    explicit RichBodyWriter(TRichTextSink& out) : out_(out) {}
    void Heading(const std::string& text) override { out_.Line(text, true); }
    void Text(const std::string& text) override { out_.Line(text); }
    void Value(const std::string& label, const std::string& value, const std::string& unit) override
    {
        out_.Line(label + ", " + value + (unit.empty() ? "" : ", " + unit));
    }
    void Gap() override { out_.Line(""); }
    void Table(const std::string& caption, const TReportTable& table) override
    {
        out_.Line(caption, true);
        out_.Line("");
        for (std::size_t r = 0; r < table.size(); ++r) {
            std::string line;
            for (const std::string& cell : table[r])
                line += cell + ", ";
            // Only the header row (r == 0) is bold, like the caption.
            out_.Line(line, r == 0);
        }
        out_.Line("");
    }
    void Footer(const std::string& text) override
    {
        out_.Line("");
        out_.Line(text);
    }

private:
    TRichTextSink& out_;
};

} // namespace

void ResultReportRichText(const TResultReport& report, TRichTextSink& out)
{
    // The rich text begins with an empty line before the body.
    out.Line("");
    RichBodyWriter writer(out);
    WriteResultReport(report, writer);
}

std::string ResultReportHtml(const TResultReport& report)
{
    std::vector<std::string> body;
    // The title and range name are pushed directly as h1 and h2, outside the body writer.
    body.push_back("<h1>" + HtmlEscape(TResultReport::kTitle) + "</h1>");
    if (!report.rangeName.empty())
        body.push_back("<h2>" + HtmlEscape(report.rangeName) + "</h2>");
    HtmlBodyWriter writer(body);
    WriteResultReport(report, writer);
    // Closes a values table that is still open when the body ends.
    writer.Close();
    // The page title is the report title, " - " and the range name. With an empty range name it
    // ends in " - ".
    return HtmlPage(std::string(TResultReport::kTitle) + " - " + report.rangeName, body);
}

std::string ResultReportText(const TResultReport& report)
{
    // The text starts with the title, then the range name when there is one, then a blank line.
    std::string out = std::string(TResultReport::kTitle) + "\n";
    if (!report.rangeName.empty())
        out += report.rangeName + "\n";
    out += "\n";
    TextBodyWriter writer(out);
    WriteResultReport(report, writer);
    return out;
}

} // namespace pelkaron

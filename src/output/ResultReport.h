#pragma once
// The printed report and the result text of a solved range model: title
// "Condensing Unit Design", the range name, each model's compressor and coil
// block and its Cooling, Power and Envelope tables (Qc, Tc and the
// compressor's own table as the report settings say) in the user's display
// units. One builder writes it to any TReportBodyWriter: the page composer
// (preview, printer, PDF), an HTML page or plain text.

#include "output/StdReport.h"

#include <optional>
#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;
class TComp;
class TCondCoil;
class TRangeSession;
class TSettingsStore;
class TRichTextSink;
class TUnitEquipment;
class TUnitSettings;

/// The optional tables of the report (section "RepSettings").
struct TReportOptions {
    static constexpr const char* kSection = "RepSettings";
    bool showHeatRej = false; ///< "Show Heat Rejection table"
    bool showTc = false;      ///< "Show Condensing Temperature table"
    bool showComp = false;    ///< "Show Compressor table"
    bool operator==(const TReportOptions&) const = default;

    void Load(const TSettingsStore& store);
    void Save(TSettingsStore& store) const;
};

/// One model as the report shows it, every value already in display units.
struct TReportModel {
    std::string name;
    std::string description;
    std::string compressor;
    std::string superheat, subcooling; ///< display texts ("Temperature change" units)
    std::string temperatureChangeUnit;
    std::string refrigerant;
    std::string coil;                         ///< designation
    std::string coilText;                     ///< model record text, or the maker when that is empty
    std::string barometer, airflow, velocity; ///< display texts
    std::string pressureUnit, volumeFlowUnit, velocityUnit;
    bool hasResults = false;
    /// (caption, table) in order: "Cooling, kW" ... ; empty without results.
    std::vector<std::pair<std::string, TReportTable>> tables;
};

/// The whole report.
struct TResultReport {
    static constexpr const char* kTitle = "Condensing Unit Design";
    std::string rangeName;
    std::string rangeDescription;
    std::vector<TReportModel> models;
    std::string footer; ///< "Pelkaron 0.1.0"
};

/// What the builder writes with.
class TReportBodyWriter {
public:
    virtual ~TReportBodyWriter() = default;
    virtual void Heading(const std::string& text) = 0;
    virtual void Text(const std::string& text) = 0;
    virtual void Value(const std::string& label, const std::string& value, const std::string& unit) = 0;
    virtual void Gap() = 0;
    virtual void Table(const std::string& caption, const TReportTable& table) = 0;
    /// Between two models (a new page on paper).
    virtual void ModelBreak() {}
    /// The program version at the end.
    virtual void Footer(const std::string& text) = 0;
};

/// The grid of one result matrix: corner (cornerText), row 0 the Te texts,
/// column 0 the Ta texts, cells the matrix texts.
TReportTable ResultTable(const std::vector<std::string>& te, const std::vector<std::string>& ta,
                         const std::vector<std::vector<std::string>>& cells, const std::string& corner = "Ta \\ Te");

/// The compressor's own capacity table: rows Tc, columns Te (the record's
/// axes, or four Tc and five Te over the file's limits), cells the capacity
/// in "Cooling" units (table records: the rated value where the point is
/// rated, else empty). Empty when the compressor has no data.
TReportTable CompressorTable(TComp& comp, const TUnitSettings& units);

/// The session's current model (with its loaded results) as the report
/// shows it, using the unit's compressor and coil.
TReportModel CollectReportModel(const TRangeSession& session, TComp& comp, const TCondCoil& coil,
                                const TUnitSettings& units, const TReportOptions& options);

/// The report of the models named (every model when names is empty; names
/// match without regard to case) of a range file, from the results stored
/// in it, loaded into equipment (whose unit then holds the last model).
/// Nothing, with a message, when the file cannot be read or a name is not
/// in it.
std::optional<TResultReport> ReadResultReport(const std::string& rangePath, TUnitEquipment& equipment,
                                              const TUnitSettings& units, const TReportOptions& options,
                                              const std::vector<std::string>& names, MessageSink& messages);

/// Writes the report's body: the range description, then each model.
void WriteResultReport(const TResultReport& report, TReportBodyWriter& out);

/// Writers ------------------------------------------------------------------

/// Onto the page composer: headings bold, values on the column stops, tables ruled.
class TPageBodyWriter : public TReportBodyWriter {
public:
    explicit TPageBodyWriter(TStdReport& report) : r_(report) {}
    void Heading(const std::string& text) override { r_.WriteHeading(text); }
    void Text(const std::string& text) override { r_.WriteLine(text); }
    void Value(const std::string& label, const std::string& value, const std::string& unit) override
    {
        r_.WriteRow(label, value, unit);
    }
    void Gap() override { r_.NewLine(); }
    void Table(const std::string& caption, const TReportTable& table) override;
    void ModelBreak() override { r_.NewPage(); }
    void Footer(const std::string& text) override;

private:
    TStdReport& r_;
};

/// Sets up report to print the result report (title, range name, body).
void InitResultReport(TStdReport& report, const TResultReport& content);

/// A whole HTML page.
std::string ResultReportHtml(const TResultReport& report);
/// The result text of the "Report" window: headings bold, "Label, value,
/// unit" lines, each table's caption and header row bold.
void ResultReportRichText(const TResultReport& report, TRichTextSink& out);
/// Plain text: "Label, value, unit" lines; each table row with ", " after every cell.
std::string ResultReportText(const TResultReport& report);

} // namespace pelkaron

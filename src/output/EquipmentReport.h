#pragma once
// The reports of refrigerant states and coils, each form written to a sink of
// its own: rich-text lines (report window and viewer), HTML tables, a short
// title block, an HTML summary, diagnostics with the formulas filled in,
// comma-separated text lines, one log line per solve and the page report of
// the composer. A condenser coil's rows are the coil's, then the refrigerant
// coil's, then its own. Values follow the user's coil display units, except
// the page report, which prints fixed formats and units.

#include "thermo/RefrigUnits.h"

#include <string>
#include <vector>

namespace pelkaron {

class HtmlTableWriter;
class TCoil;
class TCondCoil;
class TRefrigCoil;
class TRefrigState;
class TStdReport;

/// Rich text, one line at a time: "Label\tvalue\tunit" rows, bold headings.
class TRichTextSink {
public:
    virtual ~TRichTextSink() = default;
    virtual void Line(const std::string& text, bool bold = false) = 0;
};

/// Keeps the lines (tests, and the windows that show them later).
class TRichLines : public TRichTextSink {
public:
    struct Item {
        std::string text;
        bool bold = false;
    };
    void Line(const std::string& text, bool bold = false) override { lines.push_back({text, bold}); }
    /// The lines joined with "\n".
    std::string PlainText() const;
    std::vector<Item> lines;
};

/// The display units of coil reports (unit indexes into each type's list).
struct TCoilUnits {
    RefrigUnits refrig;
    int Barometer = 0;   ///< utPressureBar, kPa
    int Altitude = 0;    ///< utAltitude, m
    int Airflow = 0;     ///< utAirFlowPrim, m³/s
    int Velocity = 0;    ///< utVelocity, m/s
    int Temperature = 0; ///< utTemperature, °C
    int Condensate = 1;  ///< utCondensateRate, kg/s
    int AirDP = 1;       ///< utAirPressDrop, Pa
    int Mass = 0;        ///< utMass, kg
    int Volume = 1;      ///< utVolume, litre
    int Duty = 0;        ///< utDutyPrim, kW
};

// --- Refrigerant state ---------------------------------------------------
/// "Refrigerant,R22\r\nTemperature,45.0,°C\r\nPressure,1729.3,kPa".
std::string RefrigStateTextLines(const TRefrigState& s, const RefrigUnits& u);
void RefrigStateRows(const TRefrigState& s, const RefrigUnits& u, TRichTextSink& out);
/// The table is closed unless leaveOpen (the refrigerant coil adds its rows).
void RefrigStateHtml(const TRefrigState& s, const RefrigUnits& u, HtmlTableWriter& out, bool leaveOpen = false);
void RefrigStateDiagnostics(const TRefrigState& s, TRichTextSink& out);

// --- Coil (air side) --------------------------------------------------------
void CoilRows(const TCoil& c, const TCoilUnits& u, TRichTextSink& out);
void CoilHtml(const TCoil& c, const TCoilUnits& u, HtmlTableWriter& out);
void CoilTitle(const TCoil& c, const TCoilUnits& u, TRichTextSink& out);
void CoilHtmlSummary(const TCoil& c, const TCoilUnits& u, HtmlTableWriter& out);
void CoilDiagnostics(TCoil& c, TRichTextSink& out);
std::string CoilTextLines(const TCoil& c, const TCoilUnits& u);
std::string CoilLogLine(const TCoil& c);
void CoilPageReport(const TCoil& c, TStdReport& out);

// --- Refrigerant coil (adds the refrigerant side) ---------------------------
void RefrigCoilRows(TRefrigCoil& c, const TCoilUnits& u, TRichTextSink& out);
void RefrigCoilHtml(TRefrigCoil& c, const TCoilUnits& u, HtmlTableWriter& out);
void RefrigCoilDiagnostics(TRefrigCoil& c, TRichTextSink& out);
std::string RefrigCoilTextLines(TRefrigCoil& c, const TCoilUnits& u);
std::string RefrigCoilLogLine(TRefrigCoil& c);
void RefrigCoilPageReport(TRefrigCoil& c, TStdReport& out);

// --- Condenser coil -----------------------------------------------------------
void CondCoilRows(TCondCoil& c, const TCoilUnits& u, TRichTextSink& out);
void CondCoilHtml(TCondCoil& c, const TCoilUnits& u, HtmlTableWriter& out);
void CondCoilHtmlSummary(TCondCoil& c, const TCoilUnits& u, HtmlTableWriter& out);
std::string CondCoilTextLines(TCondCoil& c, const TCoilUnits& u);
void CondCoilPageReport(TCondCoil& c, TStdReport& out);

/// The coil log: appends one line per solve to a text file and flushes it.
class TCoilLog {
public:
    explicit TCoilLog(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    /// Appends line and a line break; throws EFileWriteError "Unable to write
    /// to <path>" when the file cannot be opened or written (what it held
    /// before stays as it was).
    void Append(const std::string& line) const;

private:
    std::string path_;
};

} // namespace pelkaron

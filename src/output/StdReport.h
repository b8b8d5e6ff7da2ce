#pragma once
// TStdReport: the standard report of the program. It composes pages on a
// TPageCanvas: the first page's letterhead, logo and date line, the titles
// and sub-titles on every page, text lines, label/value/unit rows on the
// column stops, ruled tables taken from a grid (font shrunk and columns
// narrowed to fit), pictures, page breaks and page numbers. The body comes
// from a writer supplied by the caller; the same composition fills the
// preview's page images, a printer or a PDF file.

#include "output/PageCanvas.h"
#include "output/ReportLayout.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pelkaron {

class MessageSink;

/// A table as the report prints it: row 0 the header, every row any length.
using TReportTable = std::vector<std::vector<std::string>>;

/// What the first page's header shows besides the titles.
struct TLetterhead {
    std::vector<std::string> lines; ///< the first in firstFont at 10 pt, the others in otherFont at 8 pt, all bold
    std::string firstFont;          ///< empty: the report font's family
    std::string otherFont;
    std::string logoFile;    ///< empty or unreadable: no logo
    double logoSizeCm = 3.0; ///< logo width, cm
    double logoGapCm = 0.5;  ///< gap between a left logo and the letterhead lines, cm
    bool logoLeft = false;   ///< logo at the left margin (else ending at the right one)
};

/// Reads a letterhead file: its lines, or one line " " when the file does not
/// exist or cannot be read.
std::vector<std::string> ReadLetterheadLines(const std::string& path);

class TStdReport {
public:
    using Writer = std::function<void(TStdReport&)>;

    /// Installs the body writer and the titles (title lines, sub-title
    /// lines); shows stops 0-5 and hides "mX3" ... "mX8".
    void Init(Writer writer, std::vector<std::string> titleLines, std::vector<std::string> subTitleLines = {});

    // --- Content kept from Init to the next Init --------------------------
    TLetterhead letterhead;
    /// The first page's date line (the caller formats it, "13 December 2026").
    std::string dateText;
    /// The project number and description lines printed on the first page
    /// under the titles (empty: none).
    std::string projectNumber;
    std::vector<std::string> projectLines;
    /// Written under every table (report size + 2, bold) when not empty.
    std::string tableFootnote;
    /// The page stops (cm) and the report font.
    TStops stops = ProgramStops();
    TReportFont font;
    /// Which stops show their guides in the preview.
    std::array<bool, kStopCount> shown{};
    /// When set, a table whose font had to shrink says so here (the preview
    /// sets it after the user changed the report font).
    MessageSink* fontMessages = nullptr;

    const std::vector<std::string>& TitleLines() const { return titles_; }
    const std::vector<std::string>& SubTitleLines() const { return subTitles_; }

    /// Composes the whole report on canvas from the first page; returns the
    /// number of pages. The canvas is on its first, empty page.
    int Compose(TPageCanvas& canvas);

    // --- Writing operations for the body writer ---------------------------
    /// Page-break check for 4 lines; text at the label column in the report
    /// font with bold/italic and size + sizeDelta; one line down.
    void WriteLine(const std::string& text, bool bold = false, int sizeDelta = 0, bool italic = false);
    /// A heading: WriteLine bold at size + 1.
    void WriteHeading(const std::string& text) { WriteLine(text, true, 1); }
    /// Page-break check for 1 line; label at the label column, value ending
    /// at the value column (right-aligned) or starting there, unit at the
    /// unit column; one line down.
    void WriteRow(const std::string& label, const std::string& value, const std::string& unit,
                  bool valueRightAligned = false, int sizeDelta = 0, bool bold = false);
    /// One line down.
    void NewLine() { AdvanceLines(1); }
    /// A ruled table of every row and column of table.
    void WriteGrid(const TReportTable& table);
    /// A picture sizeCm wide (or high when !fitByWidth) at the pen, after a
    /// page-break check for its height; then the pen moves below it and one
    /// more line. False when the picture cannot be read (nothing drawn).
    bool WriteGraphic(const std::string& path, double sizeCm, bool fitByWidth = true);
    /// A rule from left to right margin (with withRule), then the text.
    void SignatureLine(bool withRule, const std::string& text);
    /// Row columns at three chosen stops (label, value, unit), or the
    /// defaults (left margin, "mX1", "mX2") with -1.
    void SetRowColumns(int labelStop = -1, int valueStop = -1, int unitStop = -1);

    // --- Page-writing routines ---------------------------------------------
    /// A new page when n more lines do not fit above the bottom limit.
    void CheckSpace(double n);
    /// Footer on this page, a new page, its header.
    void NewPage();
    /// line counter += n; pen y = top y + round(counter x line height).
    void AdvanceLines(double n);

    const TPageGeometry& Geometry() const { return geom_; }
    int PageNumber() const { return page_; }
    double PenY() const { return penY_; }
    /// The table font size of the last WriteGrid, points.
    int LastTableFontSize() const { return lastTableFont_; }

private:
    void PageHeader(bool firstPage);
    // The steps of PageHeader, top to bottom.
    double DrawLogo(double& textX);
    double DrawLetterhead(double textX);
    void DrawDateAndTitles();
    void DrawSubTitles();
    void DrawProject();
    void PageFooter();
    void WriteTableHeader();
    void CloseTable();
    double Px(int stop) const;

    Writer writer_;
    std::vector<std::string> titles_;
    std::vector<std::string> subTitles_;
    TPageCanvas* canvas_ = nullptr;
    TPageGeometry geom_;
    int page_ = 1;
    double topY_ = 0;
    double lines_ = 0;
    double penY_ = 0;
    int labelStop_ = -1, valueStop_ = -1, unitStop_ = -1;
    // The table being written.
    bool tableInProgress_ = false;
    TReportTable const* table_ = nullptr;
    std::vector<double> tablePos_;
    TReportFont tableFont_;
    double tableTop_ = 0;
    int lastTableFont_ = 0;
};

} // namespace pelkaron

// The standard report: page header, rows, ruled tables, page breaks.

#include "output/StdReport.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "base/StringHelpers.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

// Printed in place of any table cell whose text is wider than its column.
constexpr const char* kOverflow = "*****";

// Splits on LF and drops every CR, so CRLF text splits the same way. A final line without LF is
// kept, and an LF at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> ReadLetterheadLines(const std::string& path)
{
    // An empty path, an unreadable file and a file with no text all give the single line " ".
    const auto bytes = path.empty() ? std::nullopt : ReadFileBytes(path);
    if (!bytes)
        return {" "};
    std::vector<std::string> lines = SplitLines(*bytes);
    return lines.empty() ? std::vector<std::string>{" "} : lines;
}

void TStdReport::Init(Writer writer, std::vector<std::string> titleLines, std::vector<std::string> subTitleLines)
{
    writer_ = std::move(writer);
    titles_ = std::move(titleLines);
    subTitles_ = std::move(subTitleLines);
    // Stops up to stX2 are shown and all later ones hidden.
    for (int i = 0; i < kStopCount; ++i)
        shown[i] = i <= stX2;
    SetRowColumns();
}

// A negative stop means the default: the left margin for the label, stX1 for the value and stX2
// for the unit.
void TStdReport::SetRowColumns(int labelStop, int valueStop, int unitStop)
{
    labelStop_ = labelStop;
    valueStop_ = valueStop;
    unitStop_ = unitStop;
}

double TStdReport::Px(int stop) const { return geom_.StopPixels(stop); }

int TStdReport::Compose(TPageCanvas& canvas)
{
    canvas_ = &canvas;
    // The geometry is rebuilt on every Compose from the canvas resolution, so one report can be
    // laid out for the preview, a printer or a PDF in turn.
    geom_ = TPageGeometry::A4(canvas.PxPerCmX(), canvas.PxPerCmY());
    geom_.SetStops(stops);
    geom_.lineHeight = canvas.TextHeight(font);
    page_ = 1;
    tableInProgress_ = false;
    table_ = nullptr;
    // The writer runs only after the first page's header, and canvas_ is set only while Compose
    // runs, so writing operations work only from inside the writer.
    PageHeader(true);
    if (writer_)
        writer_(*this);
    // Earlier pages get their numbers from NewPage. The last page is numbered here only when there
    // is more than one, so a one-page report has no number.
    if (page_ > 1)
        PageFooter();
    canvas_ = nullptr;
    return page_;
}

void TStdReport::AdvanceLines(double n)
{
    lines_ += n;
    // The pen is recomputed from the running total instead of being stepped, so rounding never
    // builds up: 3 × 0.5 lines at 15 px gives round(22.5) = 23, not 8 + 8 + 8.
    penY_ = topY_ + std::round(lines_ * geom_.lineHeight);
}

void TStdReport::CheckSpace(double n)
{
    if (geom_.NeedsNewPage(penY_, n))
        NewPage();
}

void TStdReport::NewPage()
{
    // The footer comes first so an open table's frame is closed on the page it started on.
    PageFooter();
    canvas_->NewPage();
    ++page_;
    PageHeader(false);
}

void TStdReport::PageFooter()
{
    if (tableInProgress_)
        CloseTable();
    const std::string number = "- " + IntToStr(page_) + " -";
    const double w = canvas_->TextWidth(number, font);
    // The number, as "- 3 -", is centred between the margins at the bottom limit.
    canvas_->DrawText((geom_.left + geom_.right - w) / 2, geom_.bottom, number, font);
}

void TStdReport::PageHeader(bool firstPage)
{
    // The line count restarts at each page top, and AdvanceLines measures from topY_.
    topY_ = geom_.top;
    lines_ = 0;
    penY_ = topY_;
    if (firstPage) {
        double textX = geom_.left;
        const double logoBottom = DrawLogo(textX);
        const double letterheadBottom = DrawLetterhead(textX);
        // The date and titles start below both the letterhead and the logo.
        topY_ = std::max(letterheadBottom, logoBottom);
        penY_ = topY_;
        DrawDateAndTitles();
    }
    DrawSubTitles();
    if (firstPage)
        DrawProject();
    // A table broken across pages repeats its header row at the top of the new page.
    if (tableInProgress_)
        WriteTableHeader();
}

/// Draws the letterhead's logo, if any, at the top; returns its bottom (the
/// page's top without one) and moves textX right of a logo on the left.
double TStdReport::DrawLogo(double& textX)
{
    const TLetterhead& lh = letterhead;
    if (lh.logoFile.empty())
        return geom_.top;
    const auto size = canvas_->PictureSize(lh.logoFile);
    if (!size || size->first <= 0)
        return geom_.top;
    const double left = geom_.left;
    const double w = lh.logoSizeCm * geom_.pxPerCmX;
    // The height follows the picture's aspect: 3 cm at 100 px/cm is 300 px wide, and a 600 × 200
    // picture then gets 100 px of height.
    const double h = w * size->second / size->first;
    const double x = lh.logoLeft ? left : geom_.right - w;
    if (!canvas_->DrawPicture(lh.logoFile, x, geom_.top, w, h))
        return geom_.top;
    if (lh.logoLeft)
        textX = left + (lh.logoGapCm + lh.logoSizeCm) * geom_.pxPerCmX;
    return geom_.top + h;
}

/// Draws the letterhead's lines from the page's top at textX (the first line
/// larger); returns the height reached.
double TStdReport::DrawLetterhead(double textX)
{
    const TLetterhead& lh = letterhead;
    double y = geom_.top;
    for (std::size_t i = 0; i < lh.lines.size(); ++i) {
        TReportFont f = font.Bold();
        // Bold for every line, 10 pt for the first and 8 pt for the rest.
        f.size = i == 0 ? 10 : 8;
        const std::string& family = i == 0 ? lh.firstFont : lh.otherFont;
        if (!family.empty())
            f.family = family;
        canvas_->DrawText(textX, y, lh.lines[i], f);
        // The first line takes 1.25 of its height so the others start a little further below it.
        y += canvas_->TextHeight(f) * (i == 0 ? 1.25 : 1.0);
    }
    return y;
}

/// The date on the right, then the titles, the first one larger.
void TStdReport::DrawDateAndTitles()
{
    if (!dateText.empty()) {
        const TReportFont bold = font.Bold();
        // Right-aligned so the date ends at the right margin, on the line where the titles begin.
        canvas_->DrawText(geom_.right - canvas_->TextWidth(dateText, bold), penY_, dateText, bold);
    }
    AdvanceLines(2);
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        if (i == 0) {
            canvas_->DrawText(geom_.left, penY_, titles_[i], font.Sized(font.size + 3).Bold());
            AdvanceLines(2);
        } else {
            canvas_->DrawText(geom_.left, penY_, titles_[i], font.Sized(font.size + 1));
            AdvanceLines(1);
        }
    }
    // A blank line follows only when there are two or more titles.
    if (titles_.size() > 1)
        AdvanceLines(1);
}

/// The subtitles of every page, the first one larger.
void TStdReport::DrawSubTitles()
{
    for (std::size_t i = 0; i < subTitles_.size(); ++i) {
        if (i == 0) {
            canvas_->DrawText(geom_.left, penY_, subTitles_[i], font.Sized(font.size + 2).Bold());
            AdvanceLines(2);
        } else {
            canvas_->DrawText(geom_.left, penY_, subTitles_[i], font);
            AdvanceLines(1);
        }
    }
    // Without sub-titles one blank line still separates the header from the body.
    if (subTitles_.empty())
        AdvanceLines(1);
}

/// The project number and lines of the first page, when there are any.
void TStdReport::DrawProject()
{
    // When neither a number nor lines exist, no blank line is added either.
    if (projectNumber.empty() && projectLines.empty())
        return;
    if (!projectNumber.empty()) {
        canvas_->DrawText(geom_.left, penY_, projectNumber, font.Bold());
        AdvanceLines(1);
    }
    for (const std::string& line : projectLines) {
        canvas_->DrawText(geom_.left, penY_, line, font);
        AdvanceLines(1);
    }
    AdvanceLines(1);
}

void TStdReport::WriteLine(const std::string& text, bool bold, int sizeDelta, bool italic)
{
    // Asks for four lines of room where a row asks for only one.
    CheckSpace(4);
    TReportFont f = font.Sized(font.size + sizeDelta).Bold(bold);
    f.italic = italic;
    canvas_->DrawText(labelStop_ < 0 ? geom_.left : Px(labelStop_), penY_, text, f);
    AdvanceLines(1);
}

void TStdReport::WriteRow(const std::string& label, const std::string& value, const std::string& unit,
                          bool valueRightAligned, int sizeDelta, bool bold)
{
    CheckSpace(1);
    const TReportFont f = font.Sized(font.size + sizeDelta).Bold(bold);
    const double labelX = labelStop_ < 0 ? geom_.left : Px(labelStop_);
    // Value and unit positions are always stops, defaulting to stX1 and stX2.
    const double valueX = Px(valueStop_ < 0 ? stX1 : valueStop_);
    const double unitX = Px(unitStop_ < 0 ? stX2 : unitStop_);
    canvas_->DrawText(labelX, penY_, label, f);
    // Right-aligned values end at the value stop, so numbers of different lengths line up on their
    // last digit.
    const double x = valueRightAligned ? valueX - canvas_->TextWidth(value, f) : valueX;
    canvas_->DrawText(x, penY_, value, f);
    canvas_->DrawText(unitX, penY_, unit, f);
    AdvanceLines(1);
}

void TStdReport::WriteGrid(const TReportTable& table)
{
    if (table.empty())
        return;
    // The widest row sets the column count. Shorter rows simply leave their last columns empty.
    std::size_t columns = 0;
    for (const auto& row : table)
        columns = std::max(columns, row.size());
    if (columns == 0)
        return;
    // Measures every column at a given point size: head row in bold, body in normal weight, each
    // widened by two spaces and rounded. FitTable calls it to choose the size and positions.
    auto widths = [&](int size) {
        const TReportFont body = font.Sized(size);
        const TReportFont head = body.Bold();
        const double spaces = canvas_->TextWidth("  ", body);
        std::vector<double> w(columns, 0.0);
        for (std::size_t r = 0; r < table.size(); ++r)
            for (std::size_t c = 0; c < table[r].size(); ++c)
                w[c] = std::max(w[c], canvas_->TextWidth(table[r][c], r == 0 ? head : body));
        for (double& x : w)
            x = std::round(x + spaces);
        return w;
    };
    const int size = static_cast<int>(std::lround(font.size));
    const TTableFit fit = FitTable(widths, size, geom_.left, geom_.right);
    lastTableFont_ = fit.fontSize;
    // The message is sent only when FitTable picked a size other than the report's and a sink is
    // set.
    if (fit.fontSize != size && fontMessages != nullptr)
        fontMessages->ShowMessage("Font size in table reduced to " + IntToStr(fit.fontSize) + " to fit all columns");
    tablePos_ = fit.positions;
    tableFont_ = font.Sized(fit.fontSize);
    // table_ points at the caller's table, which must stay alive until this call returns, because
    // a page break inside the loop rewrites its header.
    table_ = &table;
    // The header and at least one row together.
    CheckSpace(2);
    WriteTableHeader();
    // Set only after the first header, so the CheckSpace above never closes or repeats a table not
    // yet begun. From here on any page break frames this part and repeats the header.
    tableInProgress_ = true;
    for (std::size_t r = 1; r < table.size(); ++r) {
        CheckSpace(1);
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            // The leading space keeps text off the column's left rule, and it counts toward the
            // overflow test.
            const std::string text = " " + table[r][c];
            const double cellWidth = tablePos_[c + 1] - tablePos_[c];
            const bool overflow = canvas_->TextWidth(text, tableFont_) > cellWidth;
            canvas_->DrawText(tablePos_[c], penY_, overflow ? std::string(kOverflow) : text, tableFont_);
        }
        AdvanceLines(1);
    }
    // Draws the frame of the part on the current page, from that page's tableTop_ down.
    CloseTable();
    tableInProgress_ = false;
    table_ = nullptr;
    AdvanceLines(1);
    // The footnote goes through WriteLine, so it gets that method's four-line page check.
    if (!tableFootnote.empty())
        WriteLine(tableFootnote, true, 2);
}

void TStdReport::WriteTableHeader()
{
    // Reset on each page the table reaches, so each page's frame starts at its own header.
    tableTop_ = penY_;
    const TReportFont head = tableFont_.Bold();
    const auto& header = (*table_)[0];
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string text = " " + header[c];
        const double cellWidth = tablePos_[c + 1] - tablePos_[c];
        const bool overflow = canvas_->TextWidth(text, head) > cellWidth;
        canvas_->DrawText(tablePos_[c], penY_, overflow ? std::string(kOverflow) : text, head);
    }
    AdvanceLines(1);
    // A rule under the header.
    canvas_->DrawLine(tablePos_.front(), penY_, tablePos_.back(), penY_);
}

void TStdReport::CloseTable()
{
    // The closing rule sits half a line below the pen, under the last row's text.
    const double y = penY_ + std::round(geom_.lineHeight / 2);
    canvas_->DrawLine(tablePos_.front(), tableTop_, tablePos_.back(), tableTop_);
    canvas_->DrawLine(tablePos_.front(), y, tablePos_.back(), y);
    // One vertical rule at each column edge, from the header top to the closing rule.
    for (double x : tablePos_)
        canvas_->DrawLine(x, tableTop_, x, y);
}

bool TStdReport::WriteGraphic(const std::string& path, double sizeCm, bool fitByWidth)
{
    const auto size = canvas_->PictureSize(path);
    // A picture with no readable size or a zero side is rejected before anything is drawn.
    if (!size || size->first <= 0 || size->second <= 0)
        return false;
    double w = 0, h = 0;
    if (fitByWidth) {
        w = sizeCm * geom_.pxPerCmX;
        h = w * size->second / size->first;
    } else {
        h = sizeCm * geom_.pxPerCmY;
        w = h * size->first / size->second;
    }
    // Asks for the picture's height in lines: 250 px at a 40 px line is 6.25 lines.
    CheckSpace(h / geom_.lineHeight);
    if (!canvas_->DrawPicture(path, geom_.left, penY_, w, h))
        return false;
    // Moves down whole lines plus one: 6.25 lines becomes 7 + 1 = 8.
    AdvanceLines(std::ceil(h / geom_.lineHeight) + 1);
    return true;
}

void TStdReport::SignatureLine(bool withRule, const std::string& text)
{
    CheckSpace(2);
    if (withRule) {
        // The rule is drawn half a line below the pen, across the full width between the margins.
        const double y = penY_ + std::round(geom_.lineHeight / 2);
        canvas_->DrawLine(geom_.left, y, geom_.right, y);
        AdvanceLines(1);
    }
    canvas_->DrawText(geom_.left, penY_, text, font);
    AdvanceLines(1);
}

} // namespace pelkaron

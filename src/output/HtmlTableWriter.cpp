// HtmlTableWriter: one line of HTML per call, every text escaped.

#include "output/HtmlTableWriter.h"

#include "units/UnitFormat.h"

namespace pelkaron {

// Each character is copied or replaced by its reference, so "A<B & C" becomes "A&lt;B &amp; C";
// the reserve covers only the input size, since replacements grow the text.
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Only the value is escaped: Attr("class", "a\"b") gives class="a&quot;b"; the name is written as
// given.
std::string Attr(std::string_view name, std::string_view value)
{
    return std::string(name) + "=\"" + HtmlEscape(value) + "\"";
}

// The attributes are pasted after a space without escaping; an empty attribute text gives the bare
// tag.
void HtmlTableWriter::Tag(std::string_view name, std::string_view attributes)
{
    out_.push_back(attributes.empty() ? "<" + std::string(name) + ">"
                                      : "<" + std::string(name) + " " + std::string(attributes) + ">");
}

void HtmlTableWriter::EndTag(std::string_view name) { out_.push_back("</" + std::string(name) + ">"); }

void HtmlTableWriter::TableStart(std::string_view attributes) { Tag("table", attributes); }

void HtmlTableWriter::TableEnd() { EndTag("table"); }

void HtmlTableWriter::Gap() { out_.push_back("<p>&nbsp;</p>"); }

// The text is escaped, the attributes are written as given.
void HtmlTableWriter::Caption(std::string_view text, std::string_view attributes)
{
    const std::string open = attributes.empty() ? "<caption>" : "<caption " + std::string(attributes) + ">";
    out_.push_back(open + HtmlEscape(text) + "</caption>");
}

// The whole row is one line. cellAttributes may be shorter than cells: a missing or empty entry
// gives a bare cell, and entries beyond the last cell are ignored.
void HtmlTableWriter::CellRow(std::string_view cell, const std::vector<std::string>& cells,
                              std::string_view rowAttributes, const std::vector<std::string>& cellAttributes)
{
    std::string line = rowAttributes.empty() ? "<tr>" : "<tr " + std::string(rowAttributes) + ">";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool attr = i < cellAttributes.size() && !cellAttributes[i].empty();
        line += "<" + std::string(cell) + (attr ? " " + cellAttributes[i] : std::string()) + ">";
        line += HtmlEscape(cells[i]);
        line += "</" + std::string(cell) + ">";
    }
    line += "</tr>";
    out_.push_back(std::move(line));
}

void HtmlTableWriter::HeaderRow(const std::vector<std::string>& cells, std::string_view rowAttributes,
                                const std::vector<std::string>& cellAttributes)
{
    CellRow("th", cells, rowAttributes, cellAttributes);
}

void HtmlTableWriter::Row(const std::vector<std::string>& cells, std::string_view rowAttributes,
                          const std::vector<std::string>& cellAttributes)
{
    CellRow("td", cells, rowAttributes, cellAttributes);
}

// The spans assume three columns; an empty list writes nothing. With two cells the first stays
// bare and the second gets colspan="2".
void HtmlTableWriter::SpanRow(const std::vector<std::string>& cells)
{
    if (cells.size() >= 3)
        Row(cells);
    else if (cells.size() == 2)
        Row(cells, {}, {"", "colspan=\"2\""});
    else if (cells.size() == 1)
        Row(cells, {}, {"colspan=\"3\""});
}

// The row's three cells (label, formatted value, unit label) are escaped by Row; note that unit is
// passed before base.
void HtmlTableWriter::ValueRow(std::string_view label, TUnitsType type, bool fixed, int base, int unit, double x)
{
    const UnitText t = FormatUnitValue(type, unit, base, fixed, "", false, x);
    Row({std::string(label), t.text, t.label});
}

void HtmlTableWriter::PairRow(std::string_view label, TUnitsType type, bool fixed, int base, int unit, double x1,
                              double x2)
{
    const UnitText t = FormatUnitPair(type, unit, base, fixed, "", false, x1, x2);
    Row({std::string(label), t.text, t.label});
}

// The empty header cells give widths to the first and third columns only, leaving the middle one
// without a width.
void HtmlTableWriter::StartValueTable(std::string_view caption)
{
    TableStart();
    Caption(caption, "class=\"caption\"");
    HeaderRow({"", "", ""}, {}, {"width=\"135\"", "", "width=\"60\""});
}

void HtmlTableWriter::EndValueTable()
{
    TableEnd();
    Gap();
}

// Only the title is escaped; each body line is appended as it stands with a newline, so body lines
// must already be escaped, as HtmlTableWriter writes them.
std::string HtmlPage(std::string_view title, const std::vector<std::string>& body)
{
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" />\n<title>" + HtmlEscape(title) +
        "</title>\n<style>\n"
        "body { font-family: sans-serif; font-size: 10pt; }\n"
        "table { border-collapse: collapse; margin-bottom: 0.5em; }\n"
        "th, td { border: 1px solid #808080; padding: 1px 6px; text-align: left; }\n"
        "caption, .caption { font-weight: bold; text-align: left; }\n"
        "</style>\n</head>\n<body>\n";
    for (const std::string& line : body)
        page += line + "\n";
    page += "</body>\n</html>\n";
    return page;
}

} // namespace pelkaron

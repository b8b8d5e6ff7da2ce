#pragma once
// HtmlTableWriter: writes HTML tables one complete line per call into a list
// of lines, with the values formatted in the user's units. Every text is
// escaped ("<", ">", "&", quotes), so a model named "A<B & C" shows as
// typed; attribute texts are given whole (name="value" pairs written by the
// program) and their values escaped by Attr().

#include "units/UnitsType.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// text with &, <, >, " and ' replaced by their character references.
std::string HtmlEscape(std::string_view text);
/// name="value" with value escaped.
std::string Attr(std::string_view name, std::string_view value);

class HtmlTableWriter {
public:
    explicit HtmlTableWriter(std::vector<std::string>& out) : out_(out) {}

    /// "<name attributes>" ("<name>" without attributes); attributes are
    /// name="value" pairs as Attr() writes them.
    void Tag(std::string_view name, std::string_view attributes = {});
    void EndTag(std::string_view name);
    void TableStart(std::string_view attributes = {});
    void TableEnd();
    /// "<p>&nbsp;</p>".
    void Gap();
    /// A caption with the (escaped) text.
    void Caption(std::string_view text, std::string_view attributes = {});
    /// One row of "th" cells; cellAttributes[i] belongs to cell i.
    void HeaderRow(const std::vector<std::string>& cells, std::string_view rowAttributes = {},
                   const std::vector<std::string>& cellAttributes = {});
    /// One row of "td" cells.
    void Row(const std::vector<std::string>& cells, std::string_view rowAttributes = {},
             const std::vector<std::string>& cellAttributes = {});
    /// Three or more cells: a plain row; two: the second spans 2 columns; one:
    /// it spans 3.
    void SpanRow(const std::vector<std::string>& cells);
    /// label, x (unit base of type) shown in unit, the unit's label.
    void ValueRow(std::string_view label, TUnitsType type, bool fixed, int base, int unit, double x);
    /// label, "x1/x2" in unit, the unit's label.
    void PairRow(std::string_view label, TUnitsType type, bool fixed, int base, int unit, double x1, double x2);
    /// A line of HTML given whole (the caller escapes its texts).
    void Raw(std::string line) { out_.push_back(std::move(line)); }

    /// The three-column layout of the equipment tables: table, caption (class
    /// "caption"), a header row of three empty cells fixing the widths.
    void StartValueTable(std::string_view caption);
    /// TableEnd and Gap.
    void EndValueTable();

private:
    void CellRow(std::string_view cell, const std::vector<std::string>& cells, std::string_view rowAttributes,
                 const std::vector<std::string>& cellAttributes);
    std::vector<std::string>& out_;
};

/// A whole HTML page around body lines (title escaped), UTF-8, with the
/// report's style sheet.
std::string HtmlPage(std::string_view title, const std::vector<std::string>& body);

} // namespace pelkaron

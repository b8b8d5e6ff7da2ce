/*
 * Reads a CSV file that starts with a header line into rows of strings. Parse splits the text at
 * LF, strips a trailing CR and a leading UTF-8 byte order mark, skips blank lines and splits each
 * line with SplitLine. The first line becomes the header, and shorter rows are padded with empty
 * cells. Each row's source line is kept in lines_ so that Number and NumberOrNaN can name file,
 * line and column in their errors. Because lines are split before cells, a quoted cell cannot span
 * a line break.
 */
#include "CsvTable.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"

#include <cmath>

namespace pelkaron::reffit {

namespace {

/// Splits one line into cells; false on an unterminated quote.
bool SplitLine(std::string_view line, std::vector<std::string>& cells)
{
    cells.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        std::string cell;
        // Blanks before an opening quote are skipped, so ` "a"` reads as a.
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i < n && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                cell += line[i++];
            }
            if (!closed)
                return false;
            // Text after the closing quote is dropped: `"a"x,b` gives the cells a and b.
            while (i < n && line[i] != ',')
                ++i; // anything after the closing quote up to the comma is dropped
        } else {
            const std::size_t start = i;
            while (i < n && line[i] != ',')
                ++i;
            // Unquoted cells are trimmed, while quoted cells keep their inner blanks.
            cell = std::string(Trim(line.substr(start, i - start)));
        }
        cells.push_back(std::move(cell));
        // A line that ends right after a comma yields a final empty cell: "a," gives two cells.
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

} // namespace

CsvTable CsvTable::Read(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        throw ETableError("cannot read " + path);
    return Parse(*bytes, path);
}

CsvTable CsvTable::Parse(std::string_view text, const std::string& fileName)
{
    CsvTable t;
    t.fileName_ = fileName;
    int lineNo = 0;
    std::size_t pos = 0;
    std::vector<std::string> cells;
    bool haveHeader = false;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // lineNo counts every physical line, blank ones included, so messages match the line
        // numbers of the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3); // a UTF-8 byte order mark
        if (Trim(line).empty())
            continue;
        if (!SplitLine(line, cells))
            throw ETableError(Format("%s, line %d: a quoted cell has no closing quote", {fileName, lineNo}));
        if (!haveHeader) {
            t.header_ = cells;
            haveHeader = true;
            continue;
        }
        // A shorter row is padded with empty cells by the resize below; a longer one is rejected.
        if (cells.size() > t.header_.size())
            throw ETableError(Format("%s, line %d: %d cells, but the header names only %d columns",
                                     {fileName, lineNo, cells.size(), t.header_.size()}));
        cells.resize(t.header_.size());
        t.rows_.push_back(cells);
        t.lines_.push_back(lineNo);
    }
    if (!haveHeader)
        throw ETableError(fileName + ": the file is empty (a header line naming the columns is needed)");
    return t;
}

int CsvTable::Column(std::string_view name) const
{
    for (std::size_t c = 0; c < header_.size(); ++c)
        if (header_[c] == name)
            return static_cast<int>(c);
    return -1;
}

int CsvTable::RequireColumn(std::string_view name) const
{
    const int c = Column(name);
    if (c < 0)
        throw ETableError(fileName_ + ": no column \"" + std::string(name) + "\"");
    return c;
}

const std::string& CsvTable::Text(std::size_t row, int column) const
{
    // at() checks the row and column. A -1 from Column turns into a huge index here and throws
    // std::out_of_range rather than ETableError.
    return rows_.at(row).at(static_cast<std::size_t>(column));
}

double CsvTable::Number(std::size_t row, int column) const
{
    // A blank cell comes back as NaN and is reported here as blank. By this point Text has already
    // checked the row, so lines_[row] is in range.
    const double v = NumberOrNaN(row, column);
    if (std::isnan(v))
        throw ETableError(Format("%s, line %d: column \"%s\" is blank", {fileName_, lines_[row], header_[column]}));
    return v;
}

double CsvTable::NumberOrNaN(std::size_t row, int column) const
{
    const std::string& s = Text(row, column);
    if (s.empty())
        return NAN;
    double v = 0;
    if (!TryStrToFloat(s, v))
        throw ETableError(Format("%s, line %d: column \"%s\" holds \"%s\", which is not a number",
                                 {fileName_, lines_[row], header_[column], s}));
    return v;
}

} // namespace pelkaron::reffit

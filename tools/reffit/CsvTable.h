#pragma once
// A comma-separated table with a header line, as the reference tables are written.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron::reffit {

/// A fault in a table file; what() names the file, and the line and column
/// where there is one.
class ETableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The cells of a CSV file. The first line names the columns; every further
/// non-blank line is a row. Cells are separated by commas; a cell in double
/// quotes may hold commas ("" inside it stands for one quote). Blanks around
/// cells are dropped, and a row may have fewer cells than the header (the
/// missing ones are blank), never more.
class CsvTable {
public:
    /// Reads the file; throws ETableError when it cannot be read, is empty, has
    /// an unterminated quote or a row longer than the header.
    static CsvTable Read(const std::string& path);
    /// Parses text that was read from fileName (the name is only used in messages).
    static CsvTable Parse(std::string_view text, const std::string& fileName);

    const std::string& FileName() const { return fileName_; }
    std::size_t Rows() const { return rows_.size(); }
    const std::vector<std::string>& Header() const { return header_; }
    /// Index of the column of that name, -1 when there is none.
    int Column(std::string_view name) const;
    /// Index of the column of that name; throws ETableError naming the file when missing.
    int RequireColumn(std::string_view name) const;
    /// The text of a cell ("" for a missing cell).
    const std::string& Text(std::size_t row, int column) const;
    /// True when the cell is blank.
    bool Blank(std::size_t row, int column) const { return Text(row, column).empty(); }
    /// The number in a cell; throws ETableError naming file, line and column when
    /// the cell is blank or not a number.
    double Number(std::size_t row, int column) const;
    /// The number in a cell, or NaN when the cell is blank; throws like Number
    /// for anything else that is not a number.
    double NumberOrNaN(std::size_t row, int column) const;
    /// Line of the file a row came from (1-based), for messages.
    int Line(std::size_t row) const { return lines_[row]; }

private:
    std::string fileName_;
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

} // namespace pelkaron::reffit

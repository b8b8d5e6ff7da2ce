/*
 * Reads the places table. ParseCsv splits the text into lines of fields, undoing quotes, and
 * ReadPlaces finds the nine required columns by their header names and turns each further line
 * into a TPlaceRow. Any missing field, unreadable number or row without area, country or city
 * throws std::runtime_error naming the line.
 */
#include "PlacesCsv.h"

#include "base/Format.h"

#include <array>
#include <stdexcept>

namespace pelkaron::locgen {

std::vector<std::vector<std::string>> ParseCsv(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool any = false; // the line has something (so a last line without an ending counts)
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, commas and line breaks belong to the field, and a doubled quote adds one
        // quote character.
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
            continue;
        }
        // A quote in the middle of an unquoted field also starts quoting: a"b" reads as ab.
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, and a lone CR also ends a line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            fields.push_back(std::move(field));
            field.clear();
            lines.push_back(std::move(fields));
            fields.clear();
            any = false;
        } else {
            field.push_back(c);
            any = true;
        }
    }
    // A last line without a line end is kept only if it held something, so text ending in a
    // newline adds no empty line.
    if (any || !field.empty()) {
        fields.push_back(std::move(field));
        lines.push_back(std::move(fields));
    }
    return lines;
}

std::vector<TPlaceRow> ReadPlaces(std::string_view csvText)
{
    const std::vector<std::vector<std::string>> lines = ParseCsv(csvText);
    if (lines.empty())
        throw std::runtime_error("no header line");
    const std::array<std::string_view, 9> names = {"area",         "country",       "city",         "site",      "icao",
                                                   "latitude_deg", "longitude_deg", "utc_offset_h", "altitude_m"};
    std::array<std::size_t, 9> col{};
    // The first header cell matching each name wins, so the columns may come in any order.
    for (std::size_t n = 0; n < names.size(); ++n) {
        std::size_t c = 0;
        while (c < lines[0].size() && lines[0][c] != names[n])
            ++c;
        if (c == lines[0].size())
            throw std::runtime_error("line 1: no column \"" + std::string(names[n]) + "\"");
        col[n] = c;
    }
    std::vector<TPlaceRow> rows;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string>& f = lines[l];
        // A blank line parses to one empty field and is skipped; a line of only commas is not
        // skipped, and it fails on its empty numbers.
        if (f.size() == 1 && f[0].empty())
            continue; // a blank line
        // l + 1 because lines[0] is the header and line numbers start at 1. The count is of parsed
        // lines, so a quoted field spanning a line break shifts the numbers that follow.
        const std::string where = "line " + IntToStr(static_cast<long long>(l + 1)) + ": ";
        const auto text = [&](std::size_t n) -> const std::string& {
            if (col[n] >= f.size())
                throw std::runtime_error(where + "no field \"" + std::string(names[n]) + "\"");
            return f[col[n]];
        };
        const auto number = [&](std::size_t n) {
            double v = 0;
            if (!TryStrToFloat(text(n), v))
                throw std::runtime_error(where + std::string(names[n]) + " \"" + text(n) + "\" is no number");
            return v;
        };
        // A braced list is evaluated left to right, so the first bad field in column order is the
        // one reported.
        TPlaceRow row{text(0), text(1), text(2), text(3), text(4), number(5), number(6), number(7), number(8)};
        if (row.Area.empty() || row.Country.empty() || row.City.empty())
            throw std::runtime_error(where + "a place needs an area, a country and a city");
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace pelkaron::locgen

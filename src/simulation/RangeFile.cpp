/*
 * Reads and writes the text forms of a range file's values through a TCustomIniFile: a model's
 * eight description keys, result row keys such as "Qe3", and comma-separated number lists.
 * ListItems is the tokenizer the list readers share. FormatNumberList and FormatIntList write
 * lists with ", " separators, which ListItems strips again on reading. ScanListLimits derives the
 * header's temperature limits from the first and last list values of every model section.
 */
#include "simulation/RangeFile.h"

#include "base/Format.h"
#include "persist/IniDocument.h"
#include "persist/IniFile.h"

#include <algorithm>

namespace pelkaron::rangefile {

namespace {

/// Splits at commas; "a,,b" gives three items, "" one empty item.
std::vector<std::string> SplitAtCommas(std::string_view text)
{
    // The last item is whatever follows the last comma, so a trailing comma would give an empty
    // final item; ListItems removes one before splitting.
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            items.emplace_back(text.substr(start));
            return items;
        }
        items.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

TIniReadOptions ReadOptions()
{
    TIniReadOptions options;
    options.maxBytes = kMaxFileSize;
    options.codePageFallback = true;
    return options;
}

std::string ReadValue(const TCustomIniFile& ini, std::string_view section, std::string_view key, std::string_view def)
{
    return ini.ReadString(section, key, def);
}

TModelKeys ReadModelKeys(const TCustomIniFile& ini, std::string_view section)
{
    TModelKeys k;
    k.Description = ReadValue(ini, section, kDescription, "");
    k.Compressor = ReadValue(ini, section, kCompressor, "");
    k.Condenser = ReadValue(ini, section, kCondenser, "");
    k.CoilMaker = ReadValue(ini, section, kCoilMaker, "");
    k.CoilMR = ReadValue(ini, section, kCoilMR, "");
    k.Refrig = ReadValue(ini, section, kRefrig, "");
    k.Freq = ReadValue(ini, section, kFreq, "");
    k.Hrf = ReadValue(ini, section, kHrf, "");
    return k;
}

void WriteModelKeys(TCustomIniFile& ini, std::string_view section, const TModelKeys& keys)
{
    ini.WriteString(section, kDescription, keys.Description);
    ini.WriteString(section, kCompressor, keys.Compressor);
    ini.WriteString(section, kCondenser, keys.Condenser);
    ini.WriteString(section, kCoilMaker, keys.CoilMaker);
    ini.WriteString(section, kCoilMR, keys.CoilMR);
    ini.WriteString(section, kRefrig, keys.Refrig);
    ini.WriteString(section, kFreq, keys.Freq);
    ini.WriteString(section, kHrf, keys.Hrf);
}

bool IsRowKey(std::string_view key, std::size_t& row)
{
    CaseInsensitiveEqual same;
    for (std::string_view prefix : {kValid, kQe, kPw, kQc, kTc}) {
        if (key.size() <= prefix.size() || !same(key.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = key.substr(prefix.size());
        // digits.front() is safe to read because the size test above leaves at least one
        // character. A leading zero ("Qe03") or a non-digit is refused. More than nine digits is
        // refused too, which keeps the number below 10^9 so the sum in the loop cannot overflow.
        if (digits.size() > 9 || digits.front() == '0' ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        row = 0;
        for (char c : digits)
            row = row * 10 + static_cast<std::size_t>(c - '0');
        return true;
    }
    return false;
}

void EraseRowsBeyond(TCustomIniFile& ini, std::string_view section, std::size_t rows)
{
    for (const std::string& key : ini.ReadSection(section)) {
        std::size_t row = 0;
        // Keys that are not result rows, such as "Te", stay, and so do rows 1 to rows. Example:
        // rows 3 removes "Qe4" and "Valid5" but keeps "Qe3".
        if (IsRowKey(key, row) && row > rows)
            ini.DeleteKey(section, key);
    }
}

std::string RowKey(std::string_view prefix, std::size_t n)
{
    return std::string(prefix) + IntToStr(static_cast<long long>(n));
}

std::vector<std::string> ListItems(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            s += c;
    // Only one trailing comma goes: "1,2,," gives "1", "2" and an empty item, and that empty item
    // reads as 0.
    if (!s.empty() && s.back() == ',')
        s.pop_back();
    if (s.empty())
        return {};
    return SplitAtCommas(s);
}

TDoubleDynArray ReadNumberList(std::string_view text)
{
    TDoubleDynArray values;
    // The list keeps one value per item, so a bad item keeps its position as 0 instead of shifting
    // later values.
    for (const std::string& item : ListItems(text))
        values.push_back(StrToFloatDef(item, 0.0));
    return values;
}

TDoubleDynArray ReadNumberRow(std::string_view text, std::size_t length, double scale)
{
    TDoubleDynArray row(length, 0.0);
    const std::vector<std::string> items = ListItems(text);
    // Example: text "1, 2, 3, 4" with length 3 and scale 0.001 gives 0.001, 0.002, 0.003. Text "5"
    // gives 0.005, 0, 0.
    for (std::size_t j = 0; j < length && j < items.size(); ++j)
        row[j] = StrToFloatDef(items[j], 0.0) * scale;
    return row;
}

std::vector<std::int32_t> ReadIntRow(std::string_view text, std::size_t length)
{
    std::vector<std::int32_t> row(length, 0);
    const std::vector<std::string> items = ListItems(text);
    for (std::size_t j = 0; j < length && j < items.size(); ++j)
        row[j] = StrToIntDef(items[j], 0);
    return row;
}

std::string FormatNumberList(const std::vector<double>& values, std::string_view format, double scale)
{
    // Room for a result in W with three decimals ("17611.304") and ", ".
    constexpr std::size_t kPerValue = 12;
    std::string out;
    // The reserve is only a capacity estimate; longer values let the string grow as usual.
    out.reserve(values.size() * kPerValue);
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (j > 0)
            out += ", ";
        FormatValueTo(out, format, values[j] * scale);
    }
    return out;
}

std::string FormatIntList(const std::vector<std::int32_t>& values)
{
    std::string out;
    out.reserve(values.size() * 3);
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (j > 0)
            out += ", ";
        IntToStrTo(out, values[j]);
    }
    return out;
}

ListLimits ScanListLimits(const TCustomIniFile& ini, std::string_view key)
{
    ListLimits limits;
    CaseInsensitiveEqual same;
    for (const std::string& section : ini.ReadSections()) {
        // The header is skipped whatever its case, so its own TeLo/TaLo keys never feed the
        // limits.
        if (same(section, kHeader))
            continue;
        const std::string value = ReadValue(ini, section, key, "");
        if (value.empty())
            continue;
        // Unlike ListItems, this splits without removing spaces and then trims only the two end
        // items. A trailing comma makes the last item empty, and that section is skipped.
        const std::vector<std::string> items = SplitAtCommas(value);
        double first = 0.0;
        double last = 0.0;
        if (!TryStrToFloat(Trim(items.front()), first) || !TryStrToFloat(Trim(items.back()), last))
            continue;
        // Example: Te "10, 5, 0" gives first 10 and last 0, so Lo ≤ 0 and Hi ≥ 10. If no section
        // is usable, the initial ±2147483647 are returned unchanged.
        limits.Lo = std::min({limits.Lo, first, last});
        limits.Hi = std::max({limits.Hi, first, last});
    }
    return limits;
}

} // namespace pelkaron::rangefile

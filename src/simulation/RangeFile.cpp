#include "simulation/RangeFile.h"

#include "persist/IniDocument.h"
#include "persist/IniFile.h"
#include "base/Format.h"

#include <algorithm>

namespace pelkaron::rangefile {

namespace {

/// Splits at commas; "a,,b" gives three items, "" one empty item.
std::vector<std::string> SplitAtCommas(std::string_view text)
{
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

std::string ReadValue(const TCustomIniFile& ini, std::string_view section, std::string_view key,
                      std::string_view def)
{
    std::string value = ini.ReadString(section, key, def);
    if (value.size() <= kMaxValueLength)
        return value;
    std::size_t n = kMaxValueLength;
    while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
        --n;
    value.resize(n);
    return value;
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
    if (!s.empty() && s.back() == ',')
        s.pop_back();
    if (s.empty())
        return {};
    return SplitAtCommas(s);
}

TDoubleDynArray ReadNumberList(std::string_view text)
{
    TDoubleDynArray values;
    for (const std::string& item : ListItems(text))
        values.push_back(StrToFloatDef(item, 0.0));
    return values;
}

TDoubleDynArray ReadNumberRow(std::string_view text, std::size_t length, double scale)
{
    TDoubleDynArray row(length, 0.0);
    const std::vector<std::string> items = ListItems(text);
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
    std::string out;
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (j > 0)
            out += ", ";
        out += FormatValue(format, values[j] * scale);
    }
    return out;
}

std::string FormatIntList(const std::vector<std::int32_t>& values)
{
    std::string out;
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (j > 0)
            out += ", ";
        out += IntToStr(values[j]);
    }
    return out;
}

ListLimits ScanListLimits(const TCustomIniFile& ini, std::string_view key)
{
    ListLimits limits;
    CaseInsensitiveEqual same;
    for (const std::string& section : ini.ReadSections()) {
        if (same(section, kHeader))
            continue;
        const std::string value = ReadValue(ini, section, key, "");
        if (value.empty())
            continue;
        const std::vector<std::string> items = SplitAtCommas(value);
        double first = 0.0;
        double last = 0.0;
        if (!TryStrToFloat(Trim(items.front()), first) || !TryStrToFloat(Trim(items.back()), last))
            continue;
        limits.Lo = std::min({limits.Lo, first, last});
        limits.Hi = std::max({limits.Hi, first, last});
    }
    return limits;
}

} // namespace pelkaron::rangefile

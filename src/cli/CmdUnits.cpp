// pelkaron-cli units TYPE VALUE [--unit INDEX_OR_LABEL] [--json]
// Shows a value given in a unit type's internal unit in every unit of the type
// (or in one), each in the unit's default number format, as the windows show
// it, and exactly (up to 15 significant digits).

#include "base/Format.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "units/UnitCatalog.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pelkaron::cli {

namespace {

// The loop starts at 1, so type value 0 is never listed among the choices offered in error
// messages.
std::string TypeNames()
{
    std::string names;
    for (int i = 1; i < kUnitsTypeCount; ++i)
        names += (i > 1 ? ", " : "") + std::string(UnitsTypeName(static_cast<TUnitsType>(i)));
    return names;
}

// Pairs each label with its index for error messages; for example, labels "m" and "mm" give: 0
// "m", 1 "mm".
std::string Quoted(const std::vector<std::string>& labels)
{
    std::string text;
    for (size_t i = 0; i < labels.size(); ++i)
        text += (i > 0 ? ", " : "") + IntToStr(static_cast<long long>(i)) + " \"" + labels[i] + "\"";
    return text;
}

TUnitsType ParseType(const std::string& text)
{
    const auto type = UnitsTypeFromName(text);
    // Both an unknown name and a name that resolves to utNone are refused.
    if (!type || *type == utNone)
        throw EUsageError("unknown unit type \"" + text + "\"; the types are " + TypeNames());
    return *type;
}

// Text that parses as an integer is always taken as an index, so a label made only of digits
// cannot be picked by name. Example: with 3 units, "2" gives 2 and "5" throws.
int ParseUnit(TUnitsType type, const std::string& text)
{
    const int count = UnitCount(type);
    int index = 0;
    if (TryStrToInt(text, index)) {
        if (index < 0 || index >= count)
            throw EUsageError("unit index " + text + " is outside 0 to " + IntToStr(count - 1) + " of " +
                              std::string(UnitsTypeName(type)) + " (" + Quoted(UnitLabels(type)) + ")");
        return index;
    }
    if (auto found = FindUnitLabel(type, text))
        return *found;
    throw EUsageError("unknown unit \"" + text + "\" for " + std::string(UnitsTypeName(type)) + " (" +
                      Quoted(UnitLabels(type)) + ")");
}

/// Characters shown on a terminal (UTF-8 continuation bytes do not count).
size_t DisplayWidth(const std::string& s)
{
    // Counts only bytes whose top two bits are not 10, which are the leading bytes; for example,
    // "°C" is three bytes but width 2.
    size_t width = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    return width;
}

std::string PadRight(const std::string& s, size_t width)
{
    const size_t shown = DisplayWidth(s);
    // Never truncates: a string at or beyond width comes back unchanged, which is why the columns
    // are sized to their widest entry first.
    return shown >= width ? s : s + std::string(width - shown, ' ');
}

// One unit's line: its index in the type, its label, its default number format, the value
// formatted with that format, and the unformatted value.
struct Row {
    int index;
    std::string label;
    std::string format;
    std::string text;
    double exact; // display units
};

} // namespace

int CmdUnits(Args& args, std::ostream& out, std::ostream& /*err*/)
{
    const bool json = args.flag("json");
    const auto unitText = args.option("unit");
    // Exactly two positionals: the type name and the value in the type's internal unit.
    const auto positionals = args.positionals(2, 2);
    const TUnitsType type = ParseType(positionals[0]);
    double value = 0;
    if (!TryStrToFloat(positionals[1], value))
        throw EUsageError("\"" + positionals[1] + "\" is not a number");

    int first = 0;
    int last = UnitCount(type) - 1;
    // With --unit, first and last are the same index, so the loop makes a single row; without it,
    // every index from 0 to UnitCount - 1 gets a row.
    if (unitText)
        first = last = ParseUnit(type, *unitText);

    std::vector<Row> rows;
    for (int i = first; i <= last; ++i) {
        const TUnitInfo info = GetUnitInfo(type, i, 0);
        // The internal value is converted to this unit with the unit's factor and offset, and the
        // result is kept both formatted and raw.
        const double shown = ToDisplay(value, info.factor, info.offset);
        rows.push_back({i, info.label, info.format, FormatValue(info.format, shown), shown});
    }

    const std::string typeName(UnitsTypeName(type));
    // Unit 0's label is printed as the unit of the input value, in both the JSON and the text
    // heading.
    const std::string baseLabel = GetUnitInfo(type, 0, 0).label;
    if (json) {
        out << "{\"type\": " << JsonString(typeName) << ", \"value\": " << FloatToStr(value)
            << ", \"base\": " << JsonString(baseLabel) << ", \"units\": [";
        for (size_t k = 0; k < rows.size(); ++k)
            out << (k > 0 ? ", " : "") << "{\"index\": " << IntToStr(rows[k].index)
                << ", \"label\": " << JsonString(rows[k].label) << ", \"format\": " << JsonString(rows[k].format)
                << ", \"text\": " << JsonString(rows[k].text) << ", \"exact\": " << FloatToStr(rows[k].exact) << "}";
        out << "]}\n";
        return 0;
    }

    // Each column starts as wide as its heading, so the headings and the rows line up even when
    // every entry is shorter.
    size_t labelWidth = DisplayWidth("label");
    size_t valueWidth = DisplayWidth("value");
    for (const Row& row : rows) {
        labelWidth = std::max(labelWidth, DisplayWidth(row.label));
        valueWidth = std::max(valueWidth, DisplayWidth(row.text));
    }
    out << typeName << " " << FloatToStr(value) << " " << baseLabel << "\n";
    out << "index  " << PadRight("label", labelWidth) << "  " << PadRight("value", valueWidth) << "  exact\n";
    for (const Row& row : rows)
        out << PadRight(IntToStr(row.index), 5) << "  " << PadRight(row.label, labelWidth) << "  "
            << PadRight(row.text, valueWidth) << "  " << FloatToStr(row.exact) << "\n";
    return 0;
}

} // namespace pelkaron::cli

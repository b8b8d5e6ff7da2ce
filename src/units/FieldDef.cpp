/*
 * Turns one delimited definition line into a field: the line is split into trimmed items, padded
 * to eight so absent items read as empty, and item 1 picks the field class, numeric formats being
 * tested before the "enum" and "check" keywords.
 */
#include "units/FieldDef.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "units/NumField.h"

namespace pelkaron {

namespace {

// Only "PE" and "Spin" give an aid; any other item, an empty one included, gives none.
TFieldKind AidOf(std::string_view item)
{
    if (IsOneOf(item, {"PE"}))
        return TFieldKind::PropertyEditor;
    if (IsOneOf(item, {"Spin"}))
        return TFieldKind::Spin;
    return TFieldKind::Plain;
}

} // namespace

// Each delimiter closes an item, so n delimiters give n + 1 items: "a;;b;" gives "a", "", "b" and
// "".
std::vector<std::string> SplitDefinition(std::string_view line, char delim)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(delim, start);
        items.emplace_back(
            Trim(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return items;
}

TFieldDef CreateField(std::string_view line, char delim)
{
    std::vector<std::string> items = SplitDefinition(line, delim);
    // Padding lets the indexing below run on short lines such as "Wet; check"; the added items are
    // empty strings.
    if (items.size() < 8)
        items.resize(8);

    TFieldDef def;
    def.caption = items[0];
    def.unitText = items[2];
    const std::string& format = items[1];
    const TFieldKind aid = AidOf(items[3]);
    const TFormatKind kind = FormatKindOf(format);

    // An empty step item keeps the default 1, but both range items must parse; otherwise the field
    // falls back to free text and the error names the caption.
    if (kind == TFormatKind::Integer || kind == TFormatKind::Real || kind == TFormatKind::Pair) {
        double lo = 0.0, hi = 0.0, step = 1.0;
        const bool ok = TryStrToFloat(items[4], lo) && TryStrToFloat(items[5], hi) &&
            (items[6].empty() || TryStrToFloat(items[6], step));
        if (!ok) {
            def.field = std::make_unique<TField>("%S", TFieldKind::Plain);
            def.error = "Error initialising " + def.caption;
            return def;
        }
        // This is the same test that made FormatKindOf answer Pair, so every pair format gets the
        // two-number field.
        if (format.find('/') != std::string::npos)
            def.field = std::make_unique<TDelimNumField>(format, lo, hi, step, aid);
        else
            def.field = std::make_unique<TNumField>(format, lo, hi, step, aid);
        return def;
    }
    if (IsOneOf(format, {"enum"})) {
        // Splitting again gives the unpadded items, so the choices are exactly items 3 onward:
        // "Refrigerant; enum; ; R22; R134a" gives R22 and R134a, empty items in the middle kept.
        std::vector<std::string> all = SplitDefinition(line, delim);
        std::vector<std::string> choices;
        for (size_t i = 3; i < all.size(); ++i)
            choices.push_back(all[i]);
        // Delimiters at the end of the line add no empty choices.
        while (!choices.empty() && choices.back().empty())
            choices.pop_back();
        def.field = std::make_unique<TEnumField>(std::move(choices));
        return def;
    }
    if (IsOneOf(format, {"check"})) {
        def.field = std::make_unique<TBoolField>();
        return def;
    }
    // A line without a format holds free text.
    def.field = std::make_unique<TField>(format.empty() ? "%S" : format, aid);
    return def;
}

} // namespace pelkaron

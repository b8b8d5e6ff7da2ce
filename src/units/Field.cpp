/*
 * Converts cell values between their variant forms and text, classifies number formats by the
 * letters they contain, and gives the base, pick-list and check-box fields their rules for reading
 * text into values and writing values as text. The free conversion functions are what the field
 * classes fall back on: TEnumField reads an index through FieldValueAsInt, and TBoolField uses it
 * to accept numbers as flags. TField itself passes text through unchanged or applies Format to it,
 * so a subclass overrides only what differs.
 */
#include "units/Field.h"

#include "base/Format.h"
#include "base/StringHelpers.h"

#include <cmath>

namespace pelkaron {

namespace {

// True when s holds any single character of letters, not the sequence as a whole; an empty letters
// set never matches.
bool Contains(std::string_view s, std::string_view letters)
{
    return s.find_first_of(letters) != std::string_view::npos;
}

} // namespace

double FieldValueAsFloat(const TFieldValue& value, double def)
{
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const long long* i = std::get_if<long long>(&value))
        return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    double v = def;
    return TryStrToFloat(std::get<std::string>(value), v) ? v : def;
}

// Integers and flags return at once; reals and numeric text share the same range check below
// before rounding.
long long FieldValueAsInt(const TFieldValue& value, long long def)
{
    if (const long long* i = std::get_if<long long>(&value))
        return *i;
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    double v = 0.0;
    if (const double* d = std::get_if<double>(&value))
        v = *d;
    else if (!TryStrToFloat(std::get<std::string>(value), v))
        return def;
    // NaN, infinities and magnitudes above 9.2e18 give def because they would not fit in long long
    // after rounding; std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(v) || std::fabs(v) > 9.2e18)
        return def;
    return static_cast<long long>(std::round(v));
}

std::string FieldValueAsText(const TFieldValue& value)
{
    if (const double* d = std::get_if<double>(&value))
        return FloatToStr(*d);
    if (const long long* i = std::get_if<long long>(&value))
        return IntToStr(*i);
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? "1" : "0";
    return std::get<std::string>(value);
}

// The tests run in a fixed priority, so "%s/%d" is text and "%0.1f/%0.1f" is a pair, since "/" is
// checked before "f".
TFormatKind FormatKindOf(std::string_view fmt)
{
    if (Contains(fmt, "sS"))
        return TFormatKind::Text;
    if (Contains(fmt, "/"))
        return TFormatKind::Pair;
    if (Contains(fmt, "dD"))
        return TFormatKind::Integer;
    if (Contains(fmt, "fFgG"))
        return TFormatKind::Real;
    return TFormatKind::Text;
}

bool IsGeneralFormat(std::string_view fmt) { return Contains(fmt, "gG"); }

TField::TField(std::string format, TFieldKind kind) : Format(std::move(format)), Kind(kind) {}

TField::~TField() = default;

std::string TField::InitialText() const { return {}; }

TFieldValue TField::CellValue(std::string_view text) const { return std::string(text); }

std::string TField::ValueText(const TFieldValue& value) const { return FormatValue(Format, FieldValueAsText(value)); }

std::string TField::DisplayText(std::string_view text) const { return std::string(text); }

TEnumField::TEnumField(std::vector<std::string> choices)
    : TField("%S", TFieldKind::PickList), Choices(std::move(choices))
{}

std::string TEnumField::InitialText() const { return Choices.empty() ? std::string() : Choices.front(); }

// The comparison is exact and case-sensitive and the first match wins, so a duplicated choice
// always maps to its first index; a miss is -1 as a long long, the same alternative as a hit.
TFieldValue TEnumField::CellValue(std::string_view text) const
{
    for (size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i] == text)
            return static_cast<long long>(i);
    return -1LL;
}

std::string TEnumField::ValueText(const TFieldValue& value) const
{
    // A value that does not convert comes through as -1 and, like an index past the end, gives
    // empty text.
    const long long i = FieldValueAsInt(value, -1);
    if (i < 0 || i >= static_cast<long long>(Choices.size()))
        return {};
    return Choices[static_cast<size_t>(i)];
}

std::string TEnumField::StepChoice(std::string_view text, int step) const
{
    if (Choices.empty())
        return std::string(text);
    const long long n = static_cast<long long>(Choices.size());
    const long long i = std::get<long long>(CellValue(text));
    if (i < 0)
        return Choices.front();
    // Adding n before the second modulo keeps the result non-negative for backward steps: with 3
    // choices, index 0 and step -1 give ((-1 % 3) + 3) % 3 = 2, the last choice.
    const long long next = ((i + step) % n + n) % n;
    return Choices[static_cast<size_t>(next)];
}

TBoolField::TBoolField() : TField("%S", TFieldKind::CheckBox) {}

TFieldValue TBoolField::CellValue(std::string_view text) const { return SameText(text, "[x]"); }

std::string TBoolField::ValueText(const TFieldValue& value) const
{
    bool checked;
    // Text is checked when it is "[x]" in any case or reads as a non-zero number, so "[X]" and "1"
    // both check the box; any other value is checked when it rounds to a non-zero integer, so true
    // and 0.6 check it and 0.4 does not.
    if (const std::string* text = std::get_if<std::string>(&value))
        checked = SameText(*text, "[x]") || FieldValueAsInt(value, 0) != 0;
    else
        checked = FieldValueAsInt(value, 0) != 0;
    return checked ? "[x]" : "[ ]";
}

} // namespace pelkaron

/*
 * Gives numeric fields their typing, reading, printing, range-checking, unit and spin rules. Text
 * in a cell is in the display unit and becomes base units through FromDisplay with Factor and
 * Offset; values given by the program are already in base units and only pass through ToDisplay
 * when shown. Each method first classifies the field by its format with KindOf, so the same code
 * serves integer, real and pair fields, and a pair field may hold a single first number with no
 * second. TakeUnits must run before cells are shown again, since it replaces Factor, Offset and
 * Format.
 */
#include "units/NumField.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "units/RangeCheck.h"
#include "units/UnitCatalog.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

constexpr double kSameLimit = 1e-5; // limits closer than this mean "no range"
constexpr double kWholeStep = 1e-5; // a remainder this close to 0 or to the step is none

bool ToNumber(std::string_view text, double& v) { return TryStrToFloat(text, v); }

// Non-finite values give 0 and others are clamped to ±9.2e18 before rounding, so the cast always
// fits in long long; unlike FieldValueAsInt there is no default to fall back to.
long long RoundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<long long>(std::round(std::clamp(v, -9.2e18, 9.2e18)));
}

} // namespace

TNumField::TNumField(std::string format, double lo, double hi, double step, TFieldKind kind)
    : TField(std::move(format), kind), Lo(lo), Hi(hi), Step(step)
{}

bool TNumField::IsPair() const { return FormatKind() == TFormatKind::Pair; }

int TNumField::Decimals() const { return FormatDecimals(Format); }

namespace {

/// The kind a numeric field works with: its format's, except that a pair
/// field stays a pair while its format is being replaced.
TFormatKind KindOf(const TNumField& f)
{
    const TFormatKind k = f.FormatKind();
    if (k != TFormatKind::Text && f.IsPair())
        return TFormatKind::Pair;
    return k;
}

/// The part of a pair format before its "/" (all of it without one).
std::string FirstFormat(std::string_view fmt) { return std::string(fmt.substr(0, fmt.find('/'))); }

/// A pair format: fmt as it is when it has a "/", else fmt + "/" + fmt.
std::string PairFormat(const std::string& fmt) { return fmt.find('/') == std::string::npos ? fmt + "/" + fmt : fmt; }

/// x printed with fmt when that text reads back as x itself, else at full precision.
std::string ExactText(std::string_view fmt, double x)
{
    // A half of a pair value is printed with its format only when that loses nothing; a format
    // that drops digits yields the full-precision text instead, so the value text rebuilds the
    // same number.
    std::string text = FormatValue(fmt, x);
    double back = 0.0;
    if (ToNumber(text, back) && back == x)
        return text;
    return FloatToStrExact(x);
}

/// Whether s may stand as a number being typed: an optional "-", digits, at
/// most one "." (when dot) and at most one exponent "E" (when exponent), whose
/// sign is a "-" right after it and which takes no ".".
bool IsPartialNumber(std::string_view s, bool dot, bool exponent)
{
    // A text that may still grow passes: "", "-", "1." and "1e" are accepted, "1e-" too because a
    // minus right after the E is skipped, while "1e5.2" fails since no dot follows the exponent
    // and "1-" fails on the second minus.
    size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    bool seenDot = false, seenExponent = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            continue;
        if (c == '.' && dot && !seenDot && !seenExponent) {
            seenDot = true;
        } else if ((c == 'e' || c == 'E') && exponent && !seenExponent) {
            seenExponent = true;
            if (i + 1 < s.size() && s[i + 1] == '-')
                ++i;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// Per typed character: pairs take "/" besides a real's characters but no exponent, integers take
// no ".", and E is allowed only for a general format; text fields take anything.
bool TNumField::AcceptsChar(char32_t c) const
{
    const bool digit = c >= U'0' && c <= U'9';
    switch (KindOf(*this)) {
    case TFormatKind::Pair: return digit || c == U'-' || c == U'.' || c == U'/';
    case TFormatKind::Integer: return digit || c == U'-';
    case TFormatKind::Real:
        return digit || c == U'-' || c == U'.' || (IsGeneralFormat(Format) && (c == U'e' || c == U'E'));
    case TFormatKind::Text: break;
    }
    return true;
}

bool TNumField::IsPartialEntry(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
    if (kind == TFormatKind::Text)
        return true;
    // Each byte is checked alone, so any byte with the high bit set, such as part of a UTF-8
    // sequence, is refused.
    for (char c : text)
        if (!AcceptsChar(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80))
            return false;
    switch (kind) {
    case TFormatKind::Pair: {
        // At most one "/" and each side a partial number, so "12.5/" and "/3" pass while "1/2/3"
        // fails.
        const size_t slash = text.find('/');
        if (slash == std::string_view::npos)
            return IsPartialNumber(text, true, false);
        return text.find('/', slash + 1) == std::string_view::npos &&
            IsPartialNumber(text.substr(0, slash), true, false) && IsPartialNumber(text.substr(slash + 1), true, false);
    }
    case TFormatKind::Integer: return IsPartialNumber(text, false, false);
    case TFormatKind::Real: return IsPartialNumber(text, true, IsGeneralFormat(Format));
    case TFormatKind::Text: break;
    }
    return true;
}

double TNumField::DisplayLo() const { return ToDisplay(Lo, Factor, Offset); }

double TNumField::DisplayHi() const { return ToDisplay(Hi, Factor, Offset); }

bool TNumField::HasRange() const
{
    // The range is judged in display units: limits within 1e-5 of each other after conversion, or
    // both zero, mean no range.
    const double lo = DisplayLo(), hi = DisplayHi();
    return !(std::fabs(lo - hi) < kSameLimit || (lo == 0.0 && hi == 0.0));
}

std::string TNumField::PrintReal(double v) const
{
    switch (FormatType) {
    case ft_Auto: return FormatValue(SigDigFormat(SigDigs, 12, v), v);
    case ft_AutoOverride:
        // Below 10^(2 - Decimals()) the significant-digit format takes over; with one decimal the
        // limit is 10, so 3.14159 prints with SigDigs digits and 25.3 with Format, and any
        // negative value falls below the limit.
        if (std::pow(10.0, 2 - Decimals()) > v)
            return FormatValue(SigDigFormat(SigDigs, 12, v), v);
        return FormatValue(Format, v);
    case ft_Fixed:
    case ft_Manual: break;
    }
    return FormatValue(Format, v);
}

std::string TNumField::PrintDisplay(double v) const
{
    return KindOf(*this) == TFormatKind::Integer ? FormatValue(Format, RoundToInt(v)) : PrintReal(v);
}

std::optional<TNumValue> TNumField::ReadText(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
    if (kind == TFormatKind::Text)
        return std::nullopt;
    if (kind == TFormatKind::Pair) {
        // Blank text reads as 0 in both halves of the display unit rather than failing, so an
        // emptied pair cell still keeps a value.
        const std::string cleaned = RemoveSpaces(text).empty() ? "0.0/0.0" : NormalizeNumberText(text);
        const TextPair p = ParsePair(cleaned);
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a))
            return std::nullopt;
        // A lone number in a pair field is kept as a first value with no second.
        if (!p.isPair)
            return TNumValue{FromDisplay(a, Factor, Offset), std::nullopt};
        if (!ToNumber(p.b, b))
            return std::nullopt;
        return TNumValue{FromDisplay(a, Factor, Offset), FromDisplay(b, Factor, Offset)};
    }
    double v = 0.0;
    if (!ToNumber(NormalizeNumberText(text), v))
        return std::nullopt;
    return TNumValue{FromDisplay(v, Factor, Offset), std::nullopt};
}

std::optional<TNumValue> TNumField::ReadValue(const TFieldValue& value) const
{
    const TFormatKind kind = KindOf(*this);
    if (kind == TFormatKind::Text)
        return std::nullopt;
    // Program values are already in base units, so nothing goes through FromDisplay here; a pair
    // field splits text at its "/", and any other value is read through FieldValueAsFloat with NaN
    // marking failure, so numeric text such as "5" still converts.
    const std::string* text = std::get_if<std::string>(&value);
    if (kind == TFormatKind::Pair && text) {
        const TextPair p = ParsePair(*text);
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a))
            return std::nullopt;
        if (!p.isPair)
            return TNumValue{a, std::nullopt};
        if (!ToNumber(p.b, b))
            return std::nullopt;
        return TNumValue{a, b};
    }
    const double x = FieldValueAsFloat(value, std::nan(""));
    if (std::isnan(x))
        return std::nullopt;
    return TNumValue{x, std::nullopt};
}

std::string TNumField::ShowValue(const TNumValue& v) const
{
    const double a = ToDisplay(v.first, Factor, Offset);
    switch (KindOf(*this)) {
    case TFormatKind::Pair:
        if (!v.second)
            return FormatValue(FirstFormat(Format), a);
        return pelkaron::Format(PairFormat(Format), {a, ToDisplay(*v.second, Factor, Offset)});
    // Rounding happens after the conversion to the display unit, so the kept base value itself
    // stays unrounded.
    case TFormatKind::Integer: return FormatValue(Format, RoundToInt(a));
    case TFormatKind::Real:
    case TFormatKind::Text: break;
    }
    return PrintReal(a);
}

TFieldValue TNumField::ValueOf(const TNumValue& v) const
{
    switch (KindOf(*this)) {
    case TFormatKind::Pair: {
        // TFieldValue has no pair alternative, so a pair value travels as text; a lone first value
        // uses "%0.4g".
        if (!v.second)
            return ExactText("%0.4g", v.first);
        const std::string pair = PairFormat(Format);
        const size_t slash = pair.find('/');
        return ExactText(std::string_view(pair).substr(0, slash), v.first) + "/" +
            ExactText(std::string_view(pair).substr(slash + 1), *v.second);
    }
    case TFormatKind::Integer: return RoundToInt(v.first);
    case TFormatKind::Real:
    case TFormatKind::Text: break;
    }
    return v.first;
}

TFieldValue TNumField::CellValue(std::string_view text) const
{
    if (KindOf(*this) == TFormatKind::Text)
        return FormatValue(Format, text);
    const std::optional<TNumValue> v = ReadText(text);
    // Text that is no number comes back as the raw string, so a failed entry is not lost.
    if (!v)
        return std::string(text);
    return ValueOf(*v);
}

std::string TNumField::ValueText(const TFieldValue& value) const
{
    if (KindOf(*this) == TFormatKind::Text)
        return FormatValue(Format, FieldValueAsText(value));
    const std::optional<TNumValue> v = ReadValue(value);
    // A value that does not convert shows as empty text.
    return v ? ShowValue(*v) : std::string();
}

std::string TNumField::DisplayText(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
    // Text is read as display-unit numbers and only reformatted, with no unit conversion; text
    // that does not parse is drawn as stored.
    if (kind == TFormatKind::Text || text.empty())
        return std::string(text);
    if (kind == TFormatKind::Pair) {
        const TextPair p = ParsePair(text);
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a))
            return std::string(text);
        if (!p.isPair)
            return FormatValue(FirstFormat(Format), a);
        if (!ToNumber(p.b, b))
            return std::string(text);
        return pelkaron::Format(PairFormat(Format), {a, b});
    }
    double v = 0.0;
    if (!ToNumber(text, v))
        return std::string(text);
    return PrintDisplay(v);
}

std::string TNumField::InitialText() const
{
    switch (KindOf(*this)) {
    case TFormatKind::Pair: return pelkaron::Format(PairFormat(Format), {0.0, 0.0});
    case TFormatKind::Integer: return FormatValue(Format, 0);
    case TFormatKind::Real: return FormatValue(Format, 0.0);
    case TFormatKind::Text: break;
    }
    return {};
}

TNumField::Applied TNumField::ApplyText(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
    // Text that is no number comes back unchanged and counts as accepted, so only numbers meet the
    // range check; the printed number is the value CheckRange returns, and a pair is accepted only
    // when both halves are.
    if (kind == TFormatKind::Text)
        return {FormatValue(Format, text), true};

    const std::string cleaned = NormalizeNumberText(text);
    if (kind == TFormatKind::Pair) {
        const TextPair p = ParsePair(cleaned);
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a) || (p.isPair && !ToNumber(p.b, b)))
            return {std::string(text), true};
        const RangeCheckResult ra = CheckRange(a, Lo, Hi, Factor, Offset);
        if (!p.isPair)
            return {FormatValue(FirstFormat(Format), ra.value), ra.accepted};
        const RangeCheckResult rb = CheckRange(b, Lo, Hi, Factor, Offset);
        return {pelkaron::Format(PairFormat(Format), {ra.value, rb.value}), ra.accepted && rb.accepted};
    }

    double v = 0.0;
    if (!ToNumber(cleaned, v))
        return {std::string(text), true};
    const RangeCheckResult r = CheckRange(v, Lo, Hi, Factor, Offset);
    if (kind == TFormatKind::Integer)
        return {FormatValue(Format, RoundToInt(r.value)), r.accepted};
    return {PrintReal(r.value), r.accepted};
}

std::optional<std::string> TNumField::TakeUnits()
{
    const TFormatKind kind = KindOf(*this);
    // Without a unit type, text and integer fields have nothing to convert and stay untouched;
    // real and pair fields still go on to get a label and, for pairs, a doubled format.
    if (UnitsType == utNone && (kind == TFormatKind::Text || kind == TFormatKind::Integer))
        return std::nullopt;
    // Both unit indices are clamped into the catalogue of UnitsType before the lookup.
    UnitsValue = ClampUnitIndex(UnitsType, UnitsValue);
    UnitsBase = ClampUnitIndex(UnitsType, UnitsBase);

    const TUnitInfo info = GetUnitInfo(UnitsType, UnitsValue, UnitsBase);
    if (UnitsType != utNone) {
        Factor = info.factor;
        Offset = info.offset;
        // ft_Manual keeps the user's format across unit changes; every other format type takes the
        // unit's own format.
        if (FormatType != ft_Manual)
            Format = info.format;
    }
    // A unit whose format is textual ends the call without a label, after Factor, Offset and
    // Format were already taken.
    if (FormatKind() == TFormatKind::Text)
        return std::nullopt;
    if (kind == TFormatKind::Pair)
        Format = PairFormat(Format);
    return info.label;
}

std::optional<double> TNumField::SpinValue(double v, bool up) const
{
    double r;
    // StepUp and StepDown, when set, replace the default grid stepping, but their results still
    // meet the range limits below.
    if (up && StepUp) {
        r = StepUp(v);
    } else if (!up && StepDown) {
        r = StepDown(v);
    } else {
        // The default snaps to the step grid: the value is first rounded through Format, then e is
        // its remainder by the step, trunc taking it towards zero. With step 5, 12 gives e = 2, so
        // up gives 15 and down 10; -12 gives e = -2, so up gives -10 and down -15; 10 gives e = 0
        // and steps to 15 or 5.
        const double s = Step > 0.0 ? Step : 1.0;
        double d = v;
        if (!ToNumber(FormatValue(Format, v), d))
            d = v;
        const double q = d / s;
        double e = (q - std::trunc(q)) * s;
        // A remainder within 1e-5 of zero or of a whole step counts as on the grid, so 14.9999999
        // with step 5 steps a full 5 instead of a tiny fraction.
        if (std::fabs(e) < kWholeStep || std::fabs(std::fabs(e) - s) < kWholeStep)
            e = 0.0;
        if (up)
            r = (v < 0.0 && e != 0.0) ? d - e : d - e + s;
        else
            r = (v >= 0.0 && e != 0.0) ? d - e : d - e - s;
    }
    if (HasRange()) {
        const double lo = DisplayLo(), hi = DisplayHi();
        // At a limit no step in that direction is given (nullopt); otherwise the result is clamped
        // into the range, min and max allowing limits in either order.
        if ((up && v >= hi) || (!up && v <= lo))
            return std::nullopt;
        r = std::clamp(r, std::min(lo, hi), std::max(lo, hi));
    }
    return r;
}

} // namespace pelkaron

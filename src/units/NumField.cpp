#include "units/NumField.h"

#include "base/Format.h"
#include "units/RangeCheck.h"
#include "base/StringHelpers.h"
#include "units/UnitCatalog.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

constexpr double kSameLimit = 1e-5;  // limits closer than this mean "no range"
constexpr double kWholeStep = 1e-5;  // a remainder this close to 0 or to the step is none

bool ToNumber(std::string_view text, double& v) { return TryStrToFloat(text, v); }

long long RoundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<long long>(std::round(std::clamp(v, -9.2e18, 9.2e18)));
}

} // namespace

TNumField::TNumField(std::string format, double lo, double hi, double step, TFieldKind kind)
    : TField(std::move(format), kind), Lo(lo), Hi(hi), Step(step)
{
}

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
std::string PairFormat(const std::string& fmt)
{
    return fmt.find('/') == std::string::npos ? fmt + "/" + fmt : fmt;
}

} // namespace

bool TNumField::AcceptsChar(char32_t c) const
{
    const bool digit = c >= U'0' && c <= U'9';
    switch (KindOf(*this)) {
    case TFormatKind::Pair:
        return digit || c == U'-' || c == U'.' || c == U'/';
    case TFormatKind::Integer:
        return digit || c == U'-';
    case TFormatKind::Real:
        return digit || c == U'-' || c == U'.' || (IsGeneralFormat(Format) && (c == U'e' || c == U'E'));
    case TFormatKind::Text:
        break;
    }
    return true;
}

double TNumField::DisplayLo() const { return ToDisplay(Lo, Factor, Offset); }

double TNumField::DisplayHi() const { return ToDisplay(Hi, Factor, Offset); }

bool TNumField::HasRange() const
{
    const double lo = DisplayLo(), hi = DisplayHi();
    return !(std::fabs(lo - hi) < kSameLimit || (lo == 0.0 && hi == 0.0));
}

std::string TNumField::PrintReal(double v) const
{
    switch (FormatType) {
    case ft_Auto:
        return FormatValue(SigDigFormat(SigDigs, 12, v), v);
    case ft_AutoOverride:
        if (std::pow(10.0, 2 - Decimals()) > v)
            return FormatValue(SigDigFormat(SigDigs, 12, v), v);
        return FormatValue(Format, v);
    case ft_Fixed:
    case ft_Manual:
        break;
    }
    return FormatValue(Format, v);
}

std::string TNumField::PrintDisplay(double v) const
{
    return KindOf(*this) == TFormatKind::Integer ? FormatValue(Format, RoundToInt(v)) : PrintReal(v);
}

TFieldValue TNumField::CellValue(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
    if (kind == TFormatKind::Text)
        return FormatValue(Format, text);

    if (kind == TFormatKind::Pair) {
        const std::string cleaned = RemoveSpaces(text).empty() ? "0.0/0.0" : NormalizeNumberText(text);
        const TextPair p = ParsePair(cleaned);
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a))
            return std::string(text);
        if (!p.isPair)
            return FormatValue("%0.4g", FromDisplay(a, Factor, Offset));
        if (!ToNumber(p.b, b))
            return std::string(text);
        return pelkaron::Format(PairFormat(Format), {FromDisplay(a, Factor, Offset), FromDisplay(b, Factor, Offset)});
    }

    double v = 0.0;
    if (!ToNumber(NormalizeNumberText(text), v))
        return std::string(text);
    const double x = FromDisplay(v, Factor, Offset);
    if (kind == TFormatKind::Integer)
        return RoundToInt(x);
    return x;
}

std::string TNumField::ValueText(const TFieldValue& value) const
{
    const TFormatKind kind = KindOf(*this);
    if (kind == TFormatKind::Text)
        return FormatValue(Format, FieldValueAsText(value));

    if (kind == TFormatKind::Pair) {
        const TextPair p = ParsePair(FieldValueAsText(value));
        double a = 0.0, b = 0.0;
        if (!ToNumber(p.a, a))
            return {};
        if (!p.isPair)
            return FormatValue(FirstFormat(Format), ToDisplay(a, Factor, Offset));
        if (!ToNumber(p.b, b))
            return {};
        return pelkaron::Format(PairFormat(Format), {ToDisplay(a, Factor, Offset), ToDisplay(b, Factor, Offset)});
    }

    const double x = FieldValueAsFloat(value, std::nan(""));
    if (std::isnan(x))
        return {};
    const double y = ToDisplay(x, Factor, Offset);
    if (kind == TFormatKind::Integer)
        return FormatValue(Format, RoundToInt(y));
    return PrintReal(y);
}

std::string TNumField::DisplayText(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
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
    case TFormatKind::Pair:
        return pelkaron::Format(PairFormat(Format), {0.0, 0.0});
    case TFormatKind::Integer:
        return FormatValue(Format, 0);
    case TFormatKind::Real:
        return FormatValue(Format, 0.0);
    case TFormatKind::Text:
        break;
    }
    return {};
}

TNumField::Applied TNumField::ApplyText(std::string_view text) const
{
    const TFormatKind kind = KindOf(*this);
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

std::optional<TNumField::UnitsApplied> TNumField::ApplyUnits(std::string_view text)
{
    const TFormatKind kind = KindOf(*this);
    if (UnitsType == utNone && (kind == TFormatKind::Text || kind == TFormatKind::Integer))
        return std::nullopt;
    UnitsValue = ClampUnitIndex(UnitsType, UnitsValue);
    UnitsBase = ClampUnitIndex(UnitsType, UnitsBase);

    const bool pair = kind == TFormatKind::Pair;
    const TFieldValue value = CellValue(text); // with the factor and offset in force until now
    const TUnitInfo info = GetUnitInfo(UnitsType, UnitsValue, UnitsBase);
    if (UnitsType != utNone) {
        Factor = info.factor;
        Offset = info.offset;
        if (FormatType != ft_Manual)
            Format = info.format;
    }
    if (FormatKind() == TFormatKind::Text)
        return std::nullopt;
    if (pair)
        Format = PairFormat(Format);

    UnitsApplied out{ValueText(value), info.label};
    // A text that does not convert stays as it is.
    if (out.text.empty())
        out.text = std::string(text);
    return out;
}

std::optional<double> TNumField::SpinValue(double v, bool up) const
{
    double r;
    if (up && StepUp) {
        r = StepUp(v);
    } else if (!up && StepDown) {
        r = StepDown(v);
    } else {
        const double s = Step > 0.0 ? Step : 1.0;
        double d = v;
        if (!ToNumber(FormatValue(Format, v), d))
            d = v;
        const double q = d / s;
        double e = (q - std::trunc(q)) * s;
        if (std::fabs(e) < kWholeStep || std::fabs(std::fabs(e) - s) < kWholeStep)
            e = 0.0;
        if (up)
            r = (v < 0.0 && e != 0.0) ? d - e : d - e + s;
        else
            r = (v >= 0.0 && e != 0.0) ? d - e : d - e - s;
    }
    if (HasRange()) {
        const double lo = DisplayLo(), hi = DisplayHi();
        if ((up && v >= hi) || (!up && v <= lo))
            return std::nullopt;
        r = std::clamp(r, std::min(lo, hi), std::max(lo, hi));
    }
    return r;
}

} // namespace pelkaron

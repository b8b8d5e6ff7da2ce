#include "base/Format.h"

#include "base/StringHelpers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pelkaron {

long long FormatArg::asInt() const
{
    if (kind_ == Kind::Int)
        return i_;
    if (!std::isfinite(f_))
        return 0;
    // Round half away from zero, saturating at the integer range.
    double r = std::round(f_);
    if (r >= 9.2233720368547758e18)
        return LLONG_MAX;
    if (r <= -9.2233720368547758e18)
        return LLONG_MIN;
    return static_cast<long long>(r);
}

namespace {

constexpr int kExpandDigits = 18;

/// A finite value as 0.d1d2...dn x 10^exp; digits holds significant digits
/// only (no leading zeros); an empty digit string is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exp = 0;

    bool isZero() const { return digits.empty(); }
};

Decimal Expand(double v)
{
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0.0)
        return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                             kExpandDigits - 1);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    // s = "d.ddddddddddddddddde[+-]XX"
    size_t epos = s.find('e');
    d.digits.reserve(kExpandDigits);
    for (size_t i = 0; i < epos; ++i)
        if (s[i] != '.')
            d.digits.push_back(s[i]);
    int e10 = 0;
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+' ? 1 : 0), s.data() + s.size(), e10);
    d.exp = e10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

/// Keeps `keep` significant digits, rounding half away from zero.
void RoundTo(Decimal& d, int keep)
{
    if (d.isZero() || keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exp += 1;
        } else {
            d.digits[static_cast<size_t>(i)] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

char DigitAt(const Decimal& d, int i)
{
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(i)] : '0';
}

std::string NonFinite(double v)
{
    if (std::isnan(v))
        return "NAN";
    return v < 0 ? "-INF" : "INF";
}

std::string GroupThousands(const std::string& intPart)
{
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(intPart[static_cast<size_t>(i)]);
    }
    return out;
}

std::string FormatFixed(double v, int decimals, bool thousands)
{
    if (!std::isfinite(v))
        return NonFinite(v);
    Decimal d = Expand(v);
    RoundTo(d, d.exp + decimals);
    std::string intPart;
    if (d.isZero() || d.exp <= 0) {
        intPart = "0";
    } else {
        for (int i = 0; i < d.exp; ++i)
            intPart.push_back(DigitAt(d, i));
    }
    if (thousands)
        intPart = GroupThousands(intPart);
    std::string out;
    if (d.negative && !d.isZero())
        out.push_back('-');
    out += intPart;
    if (decimals > 0) {
        out.push_back('.');
        for (int k = 0; k < decimals; ++k)
            out.push_back(d.isZero() ? '0' : DigitAt(d, d.exp + k));
    }
    return out;
}

std::string ExponentText(int e, bool alwaysSign)
{
    std::string out;
    if (e < 0)
        out.push_back('-');
    else if (alwaysSign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(e));
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    return out + digits;
}

std::string FormatGeneral(double v, int precision)
{
    if (!std::isfinite(v))
        return NonFinite(v);
    if (precision < 2)
        precision = 2;
    Decimal d = Expand(v);
    RoundTo(d, precision);
    if (d.isZero())
        return "0";
    std::string out;
    if (d.negative)
        out.push_back('-');
    const std::string& s = d.digits;
    const int n = static_cast<int>(s.size());
    const int e = d.exp;
    if (e >= -3 && e <= precision) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-e), '0');
            out += s;
        } else if (n <= e) {
            out += s;
            out.append(static_cast<size_t>(e - n), '0');
        } else {
            out += s.substr(0, static_cast<size_t>(e));
            out.push_back('.');
            out += s.substr(static_cast<size_t>(e));
        }
    } else {
        out.push_back(s[0]);
        if (n > 1) {
            out.push_back('.');
            out += s.substr(1);
        }
        out.push_back('E');
        out += ExponentText(e - 1, false);
    }
    return out;
}

std::string FormatScientific(double v, int precision)
{
    if (!std::isfinite(v))
        return NonFinite(v);
    if (precision < 2)
        precision = 2;
    Decimal d = Expand(v);
    RoundTo(d, precision);
    std::string out;
    if (d.negative && !d.isZero())
        out.push_back('-');
    out.push_back(DigitAt(d, 0));
    out.push_back('.');
    for (int k = 1; k < precision; ++k)
        out.push_back(DigitAt(d, k));
    out.push_back('E');
    out += ExponentText(d.isZero() ? 0 : d.exp - 1, true);
    return out;
}

std::string FormatInteger(long long v, int minDigits)
{
    std::string digits;
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    digits = std::to_string(mag);
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    return v < 0 ? "-" + digits : digits;
}

std::string FormatHex(unsigned long long v, int minDigits)
{
    static const char* hex = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), hex[v & 15u]);
        v >>= 4;
    } while (v != 0);
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    return digits;
}

/// Text of one argument for a specifier; ok is false for an unknown type.
std::string Render(char type, int precision, const FormatArg& arg, bool& ok)
{
    ok = true;
    switch (type) {
    case 'f': case 'F': case 'm': case 'M':
        return FormatFixed(arg.asFloat(), precision < 0 ? 2 : precision, false);
    case 'n': case 'N':
        return FormatFixed(arg.asFloat(), precision < 0 ? 2 : precision, true);
    case 'g': case 'G':
        return FormatGeneral(arg.asFloat(), precision < 0 ? 15 : precision);
    case 'e': case 'E':
        return FormatScientific(arg.asFloat(), precision < 0 ? 15 : precision);
    case 'd': case 'D':
        return FormatInteger(arg.asInt(), precision);
    case 'u': case 'U': {
        long long i = arg.asInt();
        return std::to_string(static_cast<unsigned long long>(i < 0 ? static_cast<unsigned>(i) : i));
    }
    case 'x': case 'X': {
        long long i = arg.asInt();
        unsigned long long u = (i < 0 && i >= INT_MIN) ? static_cast<unsigned>(static_cast<int>(i))
                                                       : static_cast<unsigned long long>(i);
        return FormatHex(u, precision);
    }
    case 'p': case 'P':
        return FormatHex(static_cast<unsigned long long>(arg.asInt()), 8);
    case 's': case 'S': {
        std::string text = arg.kind() == FormatArg::Kind::Text ? std::string(arg.asText())
                           : arg.kind() == FormatArg::Kind::Int ? IntToStr(arg.asInt())
                                                                : FloatToStr(arg.asFloat());
        if (precision >= 0 && static_cast<size_t>(precision) < text.size())
            text.resize(static_cast<size_t>(precision));
        return text;
    }
    default:
        ok = false;
        return {};
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    const FormatArg* argv = args.begin();
    const size_t argc = args.size();
    size_t next = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        const size_t start = i++;
        // Optional argument index "n:".
        size_t j = i;
        int number = -1;
        while (j < pattern.size() && IsDigit(pattern[j]))
            ++j;
        if (j > i && j < pattern.size() && pattern[j] == ':') {
            std::from_chars(pattern.data() + i, pattern.data() + j, number);
            next = static_cast<size_t>(number);
            i = j + 1;
        }
        bool left = false;
        if (i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < pattern.size() && IsDigit(pattern[i]))
            width = std::min(width * 10 + (pattern[i++] - '0'), 4096);
        int precision = -1;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            precision = 0;
            while (i < pattern.size() && IsDigit(pattern[i]))
                precision = std::min(precision * 10 + (pattern[i++] - '0'), 4096);
        }
        if (i >= pattern.size()) {
            out.append(pattern.substr(start));
            break;
        }
        const char type = pattern[i++];
        if (next >= argc) {
            bool known = true;
            Render(type, precision, FormatArg(0), known);
            if (!known)
                out.append(pattern.substr(start, i - start));
            continue;
        }
        bool known = true;
        std::string text = Render(type, precision, argv[next], known);
        if (!known) {
            out.append(pattern.substr(start, i - start));
            continue;
        }
        ++next;
        if (static_cast<int>(text.size()) < width) {
            std::string pad(static_cast<size_t>(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

std::string FormatValue(std::string_view pattern, const FormatArg& value)
{
    return Format(pattern, {value});
}

std::string FloatToStr(double value)
{
    return FormatGeneral(value, 15);
}

std::string FloatToStrExact(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string IntToStr(long long value)
{
    return std::to_string(value);
}

std::string FloatToHex(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::hex);
    return std::string(buf, res.ptr);
}

bool TryStrToFloat(std::string_view text, double& value)
{
    std::string_view s = Trim(text);
    if (s.empty())
        return false;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        ++i;
    }
    const size_t mantissaStart = i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    // from_chars takes no "+" in the exponent-free forms below and no leading "+".
    std::string_view body = s.substr(mantissaStart);
    double v = 0.0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow to zero is harmless; overflow is not a number we accept.
        if (std::fabs(v) == HUGE_VAL || v != v)
            return false;
        size_t epos = body.find_first_of("eE");
        if (epos == std::string_view::npos || body.substr(epos + 1).find('-') == std::string_view::npos)
            return false;
        v = 0.0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    value = negative ? -v : v;
    return true;
}

bool TryStrToInt64(std::string_view text, long long& value)
{
    std::string_view s = Trim(text);
    if (s.empty())
        return false;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.size() > 1 && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    unsigned long long mag = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), mag, base);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    if (negative) {
        if (mag > static_cast<unsigned long long>(LLONG_MAX) + 1ULL)
            return false;
        value = mag == static_cast<unsigned long long>(LLONG_MAX) + 1ULL ? LLONG_MIN : -static_cast<long long>(mag);
    } else {
        // Hexadecimal texts may use the full width of the type, as two's complement.
        if (mag > static_cast<unsigned long long>(LLONG_MAX) && base == 10)
            return false;
        value = static_cast<long long>(mag);
    }
    return true;
}

bool TryStrToInt(std::string_view text, int& value)
{
    long long v = 0;
    if (!TryStrToInt64(text, v))
        return false;
    std::string_view s = Trim(text);
    bool hex = s.find_first_of("xX$") != std::string_view::npos;
    if (hex && v >= 0 && v <= 0xFFFFFFFFLL) {
        // "0xFFFFFFFF" is -1 for a 32-bit integer.
        value = static_cast<int>(static_cast<unsigned>(v));
        return true;
    }
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

double StrToFloatDef(std::string_view text, double def)
{
    double v = def;
    return TryStrToFloat(text, v) ? v : def;
}

int StrToIntDef(std::string_view text, int def)
{
    int v = def;
    return TryStrToInt(text, v) ? v : def;
}

} // namespace pelkaron

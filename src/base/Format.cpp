/*
 * Converts numbers to text and text to numbers for Format without the C locale. A floating value
 * goes through Expand, which turns it into at most 18 significant decimal digits and a power of
 * ten. RoundTo then cuts it at the last wanted digit, and AppendFixed, AppendGeneral or
 * AppendScientific lay the digits out. FormatTo scans the pattern and parses each specifier.
 * Render picks the helper for the type letter, and FormatTo pads the result to the width. The
 * parsers check the whole trimmed text by hand before from_chars converts it, so a partial match
 * never counts.
 */
#include "base/Format.h"

#include "base/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace pelkaron {

// A floating argument is rounded half away from zero (2.5 gives 3, -2.5 gives -3); NaN and
// infinities give 0.
long long FormatArg::asInt() const
{
    if (kind_ == Kind::Int)
        return i_;
    if (!std::isfinite(f_))
        return 0;
    // Round half away from zero, saturating at the integer range.
    double r = std::round(f_);
    // The limits are compared as doubles before the cast, because casting a double outside the
    // long long range is undefined behaviour.
    if (r >= 9.2233720368547758e18)
        return LLONG_MAX;
    if (r <= -9.2233720368547758e18)
        return LLONG_MIN;
    return static_cast<long long>(r);
}

namespace {

constexpr int kExpandDigits = 18;

/// A finite value as 0.d1d2...dn x 10^exp; digits holds significant digits
/// only (no leading zeros, no trailing zeros); no digits is zero.
struct Decimal {
    bool negative = false;
    int count = 0;
    int exp = 0;
    // Expand fills 18 of these places: one digit before the point and 17 after it, from to_chars.
    char digits[kExpandDigits + 2];

    bool isZero() const { return count == 0; }
    /// The i-th digit, "0" outside the digits.
    char at(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
    void dropTrailingZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
};

Decimal Expand(double v)
{
    Decimal d;
    d.negative = std::signbit(v);
    // Both zeros leave count at 0, so they read as zero; negative is still set for -0.0, but every
    // caller checks isZero before printing a sign.
    if (v == 0.0)
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                   kExpandDigits - 1);
    // buf = "d.ddddddddddddddddde[+-]XX"
    const char* p = buf;
    // Copies the mantissa digits and skips the point. Example: 0.125 gives
    // "1.25000000000000000e-01", which is 18 digits with e10 = -1.
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    ++p;
    // from_chars accepts a leading '-' for an int but not a '+', so the '+' is skipped here.
    if (*p == '+')
        ++p;
    int e10 = 0;
    std::from_chars(p, res.ptr, e10);
    // d.ddd x 10^e10 is the same value as 0.dddd x 10^(e10+1). For 0.125 this gives digits "125"
    // and exp 0.
    d.exp = e10 + 1;
    d.dropTrailingZeros();
    return d;
}

/// Keeps `keep` significant digits, rounding half away from zero.
void RoundTo(Decimal& d, int keep)
{
    // When keep is at least count, nothing lies beyond the cut and the value stays as it is.
    if (d.isZero() || keep >= d.count)
        return;
    // A negative keep means the value is below half of the last kept place, so it becomes zero.
    // Example: 0.001 with "%0.0f" has exp -2, so keep is -2.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    // Only the first dropped digit decides the rounding. Example: 0.125 to 2 decimals gives keep
    // 2; digits[2] is '5', so "12" becomes "13".
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        // Example: 9.96 with "%0.1f" has digits "996", exp 1 and keep 2. Both 9s carry over,
        // leaving digit "1" with exp 2, which prints as 10.0. With keep 0, 0.5 also ends here and
        // becomes 1.
        if (i < 0) {
            // Every kept digit was 9 (or none was kept): one digit 1, a
            // place higher; the zeros after it are dropped below.
            d.digits[0] = '1';
            d.count = 1;
            d.exp += 1;
        } else {
            d.digits[i] += 1;
        }
    }
    d.dropTrailingZeros();
}

void AppendNonFinite(std::string& out, double v) { out += std::isnan(v) ? "NAN" : v < 0 ? "-INF" : "INF"; }

void AppendFixed(std::string& out, double v, int decimals, bool thousands)
{
    if (!std::isfinite(v)) {
        AppendNonFinite(out, v);
        return;
    }
    Decimal d = Expand(v);
    // Keeps the digits before the point plus the decimals, so the cut falls right after the last
    // printed decimal.
    RoundTo(d, d.exp + decimals);
    // The sign is tested after rounding, so -0.004 with 2 decimals prints "0.00".
    if (d.negative && !d.isZero())
        out.push_back('-');
    // An exp of zero or less means the magnitude is below 1, so the integer part is a single 0.
    if (d.isZero() || d.exp <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < d.exp; ++i) {
            // A comma goes before each digit that has a multiple of three digits after it.
            // Example: 1234567 has exp 7, so commas go at i = 1 and i = 4, giving 1,234,567.
            if (thousands && i > 0 && (d.exp - i) % 3 == 0)
                out.push_back(',');
            out.push_back(d.at(i));
        }
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int k = 0; k < decimals; ++k)
            out.push_back(d.isZero() ? '0' : d.at(d.exp + k));
    }
}

/// The digits of mag, at least minDigits of them (zeros in front).
void AppendDigits(std::string& out, unsigned long long mag, int minDigits, int base = 10)
{
    // Large enough for the 20 decimal digits or 16 hexadecimal digits of a 64-bit value.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, base);
    const auto n = static_cast<int>(res.ptr - buf);
    // The zeros go in front of the digits. A minDigits of 0 or below adds none.
    if (n < minDigits)
        out.append(static_cast<size_t>(minDigits - n), '0');
    // to_chars writes lower-case hexadecimal; the letters are raised in place.
    if (base == 16)
        std::transform(buf, res.ptr, buf, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    out.append(buf, res.ptr);
}

void AppendExponent(std::string& out, int e, bool alwaysSign)
{
    if (e < 0)
        out.push_back('-');
    else if (alwaysSign)
        out.push_back('+');
    // The exponent always has at least three digits, as in "E+004" or "E-005".
    AppendDigits(out, static_cast<unsigned long long>(std::abs(e)), 3);
}

void AppendGeneral(std::string& out, double v, int precision)
{
    if (!std::isfinite(v)) {
        AppendNonFinite(out, v);
        return;
    }
    if (precision < 2)
        precision = 2;
    Decimal d = Expand(v);
    RoundTo(d, precision);
    // Zero, including -0.0, prints as a bare "0" without a sign.
    if (d.isZero()) {
        out.push_back('0');
        return;
    }
    if (d.negative)
        out.push_back('-');
    const char* s = d.digits;
    const int n = d.count;
    const int e = d.exp;
    // Examples at precision 15: 0.0001 has exp -3 and prints "0.0001"; 0.00001 has exp -4 and
    // prints "1E-005". 12345 has n equal to e and prints "12345", while 1.5 prints "1.5". At
    // precision 2, 13000 has exp 5 and prints "1.3E004".
    if (e >= -3 && e <= precision) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-e), '0');
            out.append(s, static_cast<size_t>(n));
        } else if (n <= e) {
            out.append(s, static_cast<size_t>(n));
            out.append(static_cast<size_t>(e - n), '0');
        } else {
            out.append(s, static_cast<size_t>(e));
            out.push_back('.');
            out.append(s + e, static_cast<size_t>(n - e));
        }
    } else {
        out.push_back(s[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(s + 1, static_cast<size_t>(n - 1));
        }
        out.push_back('E');
        // Changes the 0.ddd x 10^e form to d.ddd x 10^(e-1).
        AppendExponent(out, e - 1, false);
    }
}

void AppendScientific(std::string& out, double v, int precision)
{
    if (!std::isfinite(v)) {
        AppendNonFinite(out, v);
        return;
    }
    if (precision < 2)
        precision = 2;
    Decimal d = Expand(v);
    RoundTo(d, precision);
    if (d.negative && !d.isZero())
        out.push_back('-');
    // at() pads with zeros, so the output always has precision digits. Example: 12340 at precision
    // 4 prints "1.234E+004", and zero prints "0.0...E+000".
    out.push_back(d.at(0));
    out.push_back('.');
    for (int k = 1; k < precision; ++k)
        out.push_back(d.at(k));
    out.push_back('E');
    AppendExponent(out, d.isZero() ? 0 : d.exp - 1, true);
}

void AppendInteger(std::string& out, long long v, int minDigits)
{
    if (v < 0)
        out.push_back('-');
    // Negating in unsigned arithmetic wraps by the language's rules, so LLONG_MIN gets its
    // magnitude without signed overflow.
    AppendDigits(out, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v),
                 minDigits);
}

/// True for the type letters Format knows.
bool KnownType(char type)
{
    // These letters must match Render, because Render's default branch treats any other letter as
    // 's'.
    switch (type) {
    case 'f':
    case 'F':
    case 'm':
    case 'M':
    case 'n':
    case 'N':
    case 'g':
    case 'G':
    case 'e':
    case 'E':
    case 'd':
    case 'D':
    case 'u':
    case 'U':
    case 'x':
    case 'X':
    case 'p':
    case 'P':
    case 's':
    case 'S': return true;
    default: return false;
    }
}

/// Appends the text of one argument for a specifier of a known type.
void Render(std::string& out, char type, int precision, const FormatArg& arg)
{
    switch (type) {
    case 'f':
    case 'F':
    case 'm':
    case 'M': AppendFixed(out, arg.asFloat(), precision < 0 ? 2 : precision, false); return;
    case 'n':
    case 'N': AppendFixed(out, arg.asFloat(), precision < 0 ? 2 : precision, true); return;
    case 'g':
    case 'G': AppendGeneral(out, arg.asFloat(), precision < 0 ? 15 : precision); return;
    case 'e':
    case 'E': AppendScientific(out, arg.asFloat(), precision < 0 ? 15 : precision); return;
    case 'd':
    // With no precision given, minDigits is -1 and no zeros are added.
    case 'D': AppendInteger(out, arg.asInt(), precision); return;
    case 'u':
    case 'U': {
        const long long i = arg.asInt();
        // A negative value counts as the 32-bit unsigned integer of its bits.
        AppendDigits(out, i < 0 ? static_cast<unsigned>(i) : static_cast<unsigned long long>(i), 0);
        return;
    }
    case 'x':
    case 'X': {
        const long long i = arg.asInt();
        // A negative value in int range prints as 32-bit two's complement (-1 gives FFFFFFFF); a
        // value below that range prints all 64 bits.
        const unsigned long long u = (i < 0 && i >= INT_MIN) ? static_cast<unsigned>(static_cast<int>(i))
                                                             : static_cast<unsigned long long>(i);
        AppendDigits(out, u, precision, 16);
        return;
    }
    case 'p':
    case 'P': AppendDigits(out, static_cast<unsigned long long>(arg.asInt()), 8, 16); return;
    default: { // 's', 'S'
        const size_t start = out.size();
        if (arg.kind() == FormatArg::Kind::Text)
            out += arg.asText();
        else if (arg.kind() == FormatArg::Kind::Int)
            AppendInteger(out, arg.asInt(), 0);
        else
            AppendGeneral(out, arg.asFloat(), 15);
        // The precision counts bytes of the text rendered so far. Example: "%.3s" of "abcdef"
        // gives "abc".
        if (precision >= 0 && static_cast<size_t>(precision) < out.size() - start)
            out.resize(start + static_cast<size_t>(precision));
        return;
    }
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void FormatTo(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args)
{
    const FormatArg* argv = args.begin();
    const size_t argc = args.size();
    size_t next = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t percent = pattern.find('%', i);
        // Copies the literal run up to the next '%', or to the end when find returns npos.
        if (percent != i) {
            const size_t end = percent == std::string_view::npos ? pattern.size() : percent;
            out.append(pattern.substr(i, end - i));
            i = end;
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
        // Digits count as an index only when a ':' follows them, otherwise they are the width.
        // After "%1:s" the next specifier without an index takes argument 2.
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
        // A pattern that ends inside a specifier is copied as written.
        if (i >= pattern.size()) {
            out.append(pattern.substr(start));
            break;
        }
        const char type = pattern[i++];
        if (!KnownType(type)) {
            out.append(pattern.substr(start, i - start));
            continue;
        }
        // A missing argument adds no padding either.
        if (next >= argc)
            continue; // a missing argument renders as nothing
        const size_t at = out.size();
        Render(out, type, precision, argv[next]);
        ++next;
        const size_t length = out.size() - at;
        // The width is compared with the bytes just rendered.
        if (length < static_cast<size_t>(width)) {
            const size_t pad = static_cast<size_t>(width) - length;
            if (left)
                out.append(pad, ' ');
            else
                out.insert(at, pad, ' ');
        }
    }
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    std::string out;
    FormatTo(out, pattern, args);
    return out;
}

std::string FormatValue(std::string_view pattern, const FormatArg& value)
{
    std::string out;
    FormatTo(out, pattern, {value});
    return out;
}

void FormatValueTo(std::string& out, std::string_view pattern, const FormatArg& value)
{
    FormatTo(out, pattern, {value});
}

std::string FloatToStr(double value)
{
    std::string out;
    AppendGeneral(out, value, 15);
    return out;
}

std::string FloatToStrExact(double value)
{
    char buf[64];
    // to_chars without a format gives the shortest text that reads back as the same double.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

void FloatToStrTo(std::string& out, double value) { AppendGeneral(out, value, 15); }

std::string IntToStr(long long value)
{
    std::string out;
    AppendInteger(out, value, 0);
    return out;
}

void IntToStrTo(std::string& out, long long value) { AppendInteger(out, value, 0); }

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
    // The sign is kept apart and applied at the end, so from_chars only sees an unsigned body.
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
    // Digits on both sides of the point are counted together, so "-.5" and "2." pass, but "." and
    // "-" fail.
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
    // Any text left over fails. This also rejects "inf" and "nan", which have no leading digits.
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
        // An out-of-range result is taken as zero only when the exponent is negative: "1e-400"
        // reads as 0, while "1e400" gives false.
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
    // A prefix needs at least one character after it; a lone "0x" stays decimal and then fails at
    // the 'x'.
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
    // from_chars for an unsigned type accepts no sign, so a second sign, as in "--5", fails.
    auto res = std::from_chars(s.data(), s.data() + s.size(), mag, base);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    if (negative) {
        // A negative text may reach a magnitude one past LLONG_MAX. "-9223372036854775808" becomes
        // LLONG_MIN through the branch below, because negating it as a long long would overflow.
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
    // Since TryStrToInt64 succeeded, an x, X or $ can only be the hexadecimal prefix.
    bool hex = s.find_first_of("xX$") != std::string_view::npos;
    if (hex && v >= 0 && v <= 0xFFFFFFFFLL) {
        // "0xFFFFFFFF" is -1 for a 32-bit integer.
        value = static_cast<int>(static_cast<unsigned>(v));
        return true;
    }
    // A negative hexadecimal text, such as "-0x1", skips the branch above and is range-checked
    // like a decimal one.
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

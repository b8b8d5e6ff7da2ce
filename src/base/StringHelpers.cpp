/*
 * Implements the text routines declared in the header: cleaning typed numbers (NormalizeSingle
 * does one side, NormalizeNumberText splits a pair), choosing decimals for significant digits,
 * splitting fields, comparing and hashing without ASCII case, trimming printed numbers, reading
 * lines and packing line breaks into one line. The routines hold no state and do not depend on
 * each other's results. Every case-insensitive routine lower-cases through LowerAscii, so
 * SameText, CompareText, ContainsText, IsOneOf and CaseInsensitiveHash agree on which texts count
 * as equal.
 */
#include "base/StringHelpers.h"

#include "base/FileUtil.h"
#include "base/Format.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// True when the exponent text (optional sign, digits) is a number beyond +-300.
bool ExponentTooLarge(std::string_view exp)
{
    // One leading sign is skipped. A text that is empty or has any non-digit after the sign counts
    // as not too large, so the caller keeps it whole.
    if (!exp.empty() && (exp.front() == '-' || exp.front() == '+'))
        exp.remove_prefix(1);
    if (exp.empty() || !std::all_of(exp.begin(), exp.end(), IsDigit))
        return false;
    // The value is built digit by digit, and the loop returns as soon as it passes 300, so a long
    // digit run cannot overflow long. For "0400" the value goes 0, 4, 40, 400, and the function
    // returns true at the last digit.
    long value = 0;
    for (char c : exp) {
        value = value * 10 + (c - '0');
        if (value > 300)
            return true;
    }
    return false;
}

/// NormalizeNumberText for a text without "/" and spaces.
std::string NormalizeSingle(std::string_view in)
{
    // Empty input is answered here, so every later step works on a non-empty s and t. t always
    // keeps s[0], and the dot step keeps the first ".", so t.front() below is valid.
    if (in.empty())
        return "0";
    std::string s(in);
    // Lower-case "e" is folded first, so the "first E only" rule and the "after E" rule below
    // treat both spellings alike.
    std::replace(s.begin(), s.end(), 'e', 'E');

    // Only the first "E" is kept.
    if (size_t firstE = s.find('E'); firstE != std::string::npos)
        s.erase(std::remove(s.begin() + static_cast<long>(firstE) + 1, s.end(), 'E'), s.end());

    // A "-" is kept at the start and directly after "E" only.
    std::string t;
    // The test looks at the neighbour in s, not in t. Example: "1-2e-3-" becomes "1-2E-3-", then
    // "12E-3", and "--5" becomes "-5".
    t.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != '-' || i == 0 || s[i - 1] == 'E')
            t.push_back(s[i]);
    // A lone "-" would not convert, so it becomes "0", the same as empty input.
    if (t == "-")
        return "0";

    // Only the first "." is kept.
    if (size_t firstDot = t.find('.'); firstDot != std::string::npos)
        t.erase(std::remove(t.begin() + static_cast<long>(firstDot) + 1, t.end(), '.'), t.end());

    // A text that starts with "E" has no mantissa, so "E5" gets a "1" and reads as "1E5".
    if (t.front() == 'E')
        t.insert(t.begin(), '1');

    // The exponent is rebuilt from the text after the one remaining "E". First its dots are
    // dropped, because the kept "." may lie there ("2E1.5" -> "2E15"). Then an exponent above 300
    // is cut to two characters: "1E400" -> "1E40" and "1E-999" -> "1E-9".
    if (size_t e = t.find('E'); e != std::string::npos) {
        std::string exp = t.substr(e + 1);
        exp.erase(std::remove(exp.begin(), exp.end(), '.'), exp.end());
        if (ExponentTooLarge(exp))
            exp.resize(std::min<size_t>(2, exp.size()));
        t = t.substr(0, e + 1) + exp;
    }
    return t;
}

} // namespace

// Only the space character is removed; tabs and other bytes that IsBlank counts as blank stay.
std::string RemoveSpaces(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ')
            out.push_back(c);
    return out;
}

int SigDigDecimals(int sig, int maxDec, double v)
{
    // A negative maxDec counts as 0. v is printed with maxDec decimals, and k counts the
    // characters before the "." of that text, including a minus sign and any carry from rounding.
    // So -1.5 gives k = 2, and 9.9996 with maxDec 3 prints "10.000" and also gives k = 2.
    maxDec = std::max(0, maxDec);
    const std::string text = FormatValue("%0." + IntToStr(maxDec) + "f", v);
    const size_t dot = text.find('.');
    const int k = static_cast<int>(dot == std::string::npos ? text.size() : dot);
    int decimals;
    // With one character before the point, sig is not used. The number of decimals is chosen to
    // show the first non-zero digit after the point and the two digits after it. "0.012345" finds
    // "1" at i = 3 and gives 4. A text with only zeros after the point, or with no point at all,
    // keeps 3.
    if (k == 1) {
        decimals = 3;
        for (size_t i = 2; i < text.size(); ++i) {
            if (text[i] != '0') {
                decimals = static_cast<int>(i) + 1;
                break;
            }
        }
    } else {
        // With k characters or more before the point, the integer part already holds sig digits
        // and no decimals are shown. Otherwise the rest of the digits come after the point: 123.45
        // with sig 5 gives 5 - 3 = 2.
        decimals = sig <= k ? 0 : sig - k;
    }
    // The cap also limits the default of 3 from the one-digit case: with maxDec 1 the result is 1.
    return std::min(decimals, maxDec);
}

std::string SigDigFormat(int sig, int maxDec, double v)
{
    return "%0." + IntToStr(SigDigDecimals(sig, maxDec, v)) + "f";
}

std::string ChartLabelFormat(double limit, std::string_view fmt, double v)
{
    if (v > limit)
        return std::string(fmt);
    const double i = std::trunc(std::fabs(v));
    if (i >= 75 || v == 0.0)
        return "%0.0f";
    if (i >= 1)
        return "%0.1f";
    if (v > 0.1)
        return "%0.2f";
    if (v > 0.01)
        return "%0.3f";
    return "%0.4f";
}

int FormatDecimals(std::string_view fmt)
{
    const size_t dot = fmt.find('.');
    // The bounds test keeps fmt[dot + 1] inside fmt when the "." is the last character. Only that
    // one character is read.
    if (dot == std::string_view::npos || dot + 1 >= fmt.size() || !IsDigit(fmt[dot + 1]))
        return 0;
    return fmt[dot + 1] - '0';
}

std::string ExtractField(int n, char delim, std::string_view s)
{
    if (n < 1)
        return {};
    // Each pass finds where field `field` ends. Field n is returned before the npos test, so the
    // last field, which has no delimiter after it, can still be returned. ExtractField(3, ',',
    // "a,b, c") -> "c", while n = 4 on that text reaches the npos test and returns empty.
    size_t start = 0;
    for (int field = 1;; ++field) {
        const size_t end = s.find(delim, start);
        if (field == n)
            return std::string(
                Trim(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
}

std::vector<std::string> SplitTrimmed(std::string_view s, char delim)
{
    // A field before a delimiter is kept even when it is empty ("a,,b" gives "a", "", "b"). Only
    // the tail after the last delimiter is dropped, and only when it trims to empty.
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(delim, start);
        if (end == std::string_view::npos) {
            std::string last(Trim(s.substr(start)));
            if (!last.empty())
                fields.push_back(std::move(last));
            return fields;
        }
        fields.emplace_back(Trim(s.substr(start, end - start)));
        start = end + 1;
    }
}

std::string NormalizeNumberText(std::string_view s)
{
    // Spaces go before the "/" search, so "1 / 2" splits into "1" and "2". Only the first "/"
    // separates: later slashes in the second part are dropped ("1/2/3" -> "1/23"). Each side is
    // cleaned on its own, so an empty side becomes "0" ("/5" -> "0/5").
    const std::string text = RemoveSpaces(s);
    const size_t slash = text.find('/');
    if (slash == std::string::npos)
        return NormalizeSingle(text);
    std::string second = text.substr(slash + 1);
    second.erase(std::remove(second.begin(), second.end(), '/'), second.end());
    return NormalizeSingle(text.substr(0, slash)) + "/" + NormalizeSingle(second);
}

// The result is a view into the caller's text and stays valid only as long as that text does.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

int CompareText(std::string_view a, std::string_view b)
{
    // Bytes are compared as unsigned values after lower-casing, so any byte above 0x7F sorts after
    // every ASCII letter.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool LessText(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }

bool ContainsText(std::string_view text, std::string_view part)
{
    if (part.empty())
        return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return LowerAscii(x) == LowerAscii(y); }) != text.end();
}

std::size_t CaseInsensitiveHash::operator()(std::string_view s) const noexcept
{
    // FNV-1a over the lower-cased bytes.
    std::size_t h = 1469598103934665603ULL;
    // Bytes are lower-cased before hashing, so names that CaseInsensitiveEqual finds equal get
    // equal hashes, as unordered containers require.
    for (char c : s) {
        h ^= static_cast<unsigned char>(LowerAscii(c));
        h *= 1099511628211ULL;
    }
    return h;
}

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list)
{
    return std::any_of(list.begin(), list.end(), [&](std::string_view item) { return SameText(s, item); });
}

bool IsOneOf(std::string_view s, const std::vector<std::string>& list)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& item) { return SameText(s, item); });
}

std::string TrimZeros(std::string_view s)
{
    // The mantissa is everything before the first "E" or "e". Zeros are stripped only when it has
    // a ".", so "100" keeps its zeros, while "2.000" also loses its "." and becomes "2".
    const size_t e = s.find_first_of("Ee");
    std::string mantissa(s.substr(0, e));
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }
    if (e == std::string_view::npos)
        return mantissa;
    // The exponent letter is kept as written and one leading sign is carried over. Leading zeros
    // go while at least one digit remains: "1E+000" -> "1E+0".
    std::string_view exp = s.substr(e + 1);
    std::string out = mantissa + s[e];
    if (!exp.empty() && (exp.front() == '-' || exp.front() == '+')) {
        out.push_back(exp.front());
        exp.remove_prefix(1);
    }
    while (exp.size() > 1 && exp.front() == '0')
        exp.remove_prefix(1);
    return out + std::string(exp);
}

std::string StripTrailingComma(std::string_view s)
{
    if (!s.empty() && s.back() == ',')
        s.remove_suffix(1);
    return std::string(s);
}

TextPair ParsePair(std::string_view s)
{
    TextPair pair;
    // Only the first "/" splits: "a/b/c" gives a = "a" and b = "b/c". "a/" is a pair with an empty
    // b.
    const size_t slash = s.find('/');
    if (slash == std::string_view::npos) {
        pair.a = std::string(s);
        return pair;
    }
    pair.a = std::string(s.substr(0, slash));
    pair.b = std::string(s.substr(slash + 1));
    pair.isPair = true;
    return pair;
}

std::string ReplaceChar(std::string_view s, char c1, char c2)
{
    std::string out(s);
    std::replace(out.begin(), out.end(), c1, c2);
    return out;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    // An unreadable file gives an empty list, the same result as an empty file.
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return lines;
    const std::string& text = *bytes;
    size_t start = 0;
    // Each line ends at the next CR or LF, and a CR directly followed by LF counts as one break.
    // So "a\r\nb" gives two lines and "a\n\rb" gives three ("a", "", "b"). A break at the very end
    // adds no empty last line, because the loop stops once start reaches the end.
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

std::string EncodeLineBreaks(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A CR LF pair is consumed as one break and encodes once, while "\n\r" is two breaks.
        // Decoding writes CR LF for each code, so a lone LF or CR comes back as CR LF.
        if (s[i] == '\r' || s[i] == '\n') {
            out += "%13%10";
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string DecodeLineBreaks(std::string_view s)
{
    static constexpr std::string_view kCode = "%13%10";
    std::string out;
    out.reserve(s.size());
    size_t start = 0;
    // Scanning resumes after each match, so matches never overlap. Text after the last match, or
    // all of a text without one, is copied by the final append.
    for (size_t pos; (pos = s.find(kCode, start)) != std::string_view::npos; start = pos + kCode.size()) {
        out.append(s.substr(start, pos - start));
        out += "\r\n";
    }
    out.append(s.substr(start));
    return out;
}

} // namespace pelkaron

#pragma once
// Small text and number routines used across the program: cleaning typed
// numbers, picking decimals for a number of significant digits, splitting
// fields, trimming printed numbers, and keeping multi-line text in one line.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// s with every " " removed.
std::string RemoveSpaces(std::string_view s);

/// Decimals that show v with about sig significant digits, at most maxDec:
/// 12.345 -> 3, 123.45 -> 2, 12345.6 -> 0, 1.2345 -> 3, 0.012345 -> 4, 0 -> 3
/// (sig 5). Below 10 (one character before the "."), the decimals reach the
/// first non-zero digit after the point.
int SigDigDecimals(int sig, int maxDec, double v);

/// "%0." + SigDigDecimals(sig, maxDec, v) + "f".
std::string SigDigFormat(int sig, int maxDec, double v);

/// Number format of a chart scale label: fmt when v > limit; otherwise, with i
/// the integer part of |v|, "%0.0f" when i >= 75 or v = 0, "%0.1f" when i >= 1,
/// then "%0.2f", "%0.3f" or "%0.4f" for v above 0.1, above 0.01, or smaller.
std::string ChartLabelFormat(double limit, std::string_view fmt, double v);

/// The digit after the first "." of a number format ("%0.3f" gives 3), 0 when
/// there is none.
int FormatDecimals(std::string_view fmt);

/// The n-th field (1-based) of s split at delim, trimmed; empty when s has
/// fewer fields.
std::string ExtractField(int n, char delim, std::string_view s);

/// The trimmed fields of s split at delim; an empty last field is left out
/// ("a, b," gives "a", "b"; "" gives nothing).
std::vector<std::string> SplitTrimmed(std::string_view s, char delim);

/// Cleans a typed number so that it converts: spaces removed, "e" as "E" and
/// only the first "E" and "." kept, "-" kept only at the start and after "E",
/// "1" put before a leading "E", no "." in the exponent, an exponent beyond
/// +-300 cut to its first two characters; "" and "-" become "0". A pair "a/b"
/// is cleaned part by part ("1.2.3" -> "1.23", "2e3" -> "2E3").
std::string NormalizeNumberText(std::string_view s);

/// A blank: the space or a control character (any byte up to " "), the one
/// idea of a blank of every trim in the program.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
/// text without leading and trailing blanks.
std::string_view Trim(std::string_view text);

/// c in lower case when it is an ASCII capital; any other byte as it is.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
/// s with its ASCII capitals in lower case.
std::string LowerCase(std::string_view s);
/// a equals b, ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);
/// Negative, zero or positive as a sorts before, with or after b: byte by
/// byte as unsigned values (so UTF-8 texts sort by code point), ignoring the
/// case of ASCII letters; a text sorts before the longer texts it begins.
int CompareText(std::string_view a, std::string_view b);
/// CompareText(a, b) < 0.
bool LessText(std::string_view a, std::string_view b);
/// True when text contains part, ignoring the case of ASCII letters (an
/// empty part is contained in every text).
bool ContainsText(std::string_view text, std::string_view part);
/// True when s equals one of list, ignoring ASCII case.
bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list);
bool IsOneOf(std::string_view s, const std::vector<std::string>& list);

/// Hash and equality of names compared without regard to ASCII letter case
/// (SameText), for unordered containers; both take std::string_view, so a
/// lookup needs no copy of the name.
struct CaseInsensitiveHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return SameText(a, b); }
};

/// A printed number without needless zeros: when it has a ".", trailing zeros
/// of the mantissa and then a trailing "." go; leading zeros of an exponent go
/// ("1.50E010" -> "1.5E10", "4E-005" -> "4E-5", "100" stays).
std::string TrimZeros(std::string_view s);

/// s without one trailing ",".
std::string StripTrailingComma(std::string_view s);

/// The two sides of a pair "a/b".
struct TextPair {
    std::string a;       ///< the text before the first "/", or all of s
    std::string b;       ///< the text after the first "/" (empty when no pair)
    bool isPair = false; ///< s contained "/"
};
TextPair ParsePair(std::string_view s);

/// s with every c1 replaced by c2.
std::string ReplaceChar(std::string_view s, char c1, char c2);

/// The lines of a text file (CR LF, LF or CR line ends); nothing when the file
/// does not exist or cannot be read.
std::vector<std::string> ReadLines(const std::string& path);

/// Multi-line text in one settings value: every line break (CR LF, and also a
/// lone LF or CR) becomes the six characters "%13%10".
std::string EncodeLineBreaks(std::string_view s);
/// Every "%13%10" becomes CR LF.
std::string DecodeLineBreaks(std::string_view s);

} // namespace pelkaron

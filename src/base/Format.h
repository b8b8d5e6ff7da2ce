#pragma once
// The one number-to-text and text-to-number layer of the system.
//
// Every number that becomes text (range files, XML, INI settings, reports, the
// command line, the windows) goes through Format. It never consults the C
// library's locale: "." is always the decimal separator, and rounding is
// decimal: a value is first expanded to 18 significant decimal digits, then cut
// at the last requested digit, rounding half away from zero. So 0.125 with
// "%0.2f" gives 0.13, 2.5 with "%0.0f" gives 3, and a value that rounds to
// zero never prints a minus sign.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelkaron {

/// One argument of Format: a floating value, an integer or a text.
class FormatArg {
public:
    enum class Kind { Float, Int, Text };

    FormatArg(double v) : kind_(Kind::Float), f_(v) {}
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}
    FormatArg(long double v) : kind_(Kind::Float), f_(static_cast<double>(v)) {}
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
    FormatArg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}

    Kind kind() const { return kind_; }
    double asFloat() const { return kind_ == Kind::Int ? static_cast<double>(i_) : f_; }
    long long asInt() const;
    std::string_view asText() const { return s_; }

private:
    Kind kind_;
    double f_ = 0.0;
    long long i_ = 0;
    std::string_view s_;
};

/// Renders a printf-style pattern. Each specifier is
/// "%" [index ":"] ["-"] [width] ["." precision] type, with type one of
/// f, g, e, n, d, u, x, s, m, p (either case); "%%" gives "%".
///   f  fixed notation, precision decimals (2 when none is given);
///   g  precision significant digits (15 when none, at least 2), trailing zeros
///      dropped; fixed notation while -3 <= e <= precision (e the exponent of
///      the value written as 0.d1d2... x 10^e), else 1.3E004 / 4E-005;
///   e  scientific with precision significant digits (at least 2): 1.23E+004;
///   n  as f, with "," between thousands;  m  as f;
///   d  integer (precision: minimum digits);  u  unsigned;  x  upper-case hex;
///   s  text (precision: maximum characters);  p  hexadecimal, 8 digits.
/// A width pads on the left with spaces ("-" pads on the right). A missing
/// argument renders as nothing; an unknown type letter leaves the specifier as
/// written. Never throws for bad patterns.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

/// Format with exactly one argument: FormatValue("%0.3f", x).
std::string FormatValue(std::string_view pattern, const FormatArg& value);

/// The general form of a floating value: up to 15 significant digits ("%0.15g").
std::string FloatToStr(double value);

/// The shortest decimal text that reads back (TryStrToFloat) as exactly the
/// same double: "0.1", "21.111111111111111", "1e-07". For values kept at full
/// precision, never rounded for show; "inf" and "nan" for those.
std::string FloatToStrExact(double value);

/// Decimal text of an integer.
std::string IntToStr(long long value);

// The same, appended to a text the caller holds: a writer that reserves its
// text once formats every number into it without any further allocation (the
// formatting itself never allocates; a text of up to 15 characters returned
// by the functions above fits in the string object itself).

/// Appends Format(pattern, args) to out.
void FormatTo(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args);
/// Appends FormatValue(pattern, value) to out.
void FormatValueTo(std::string& out, std::string_view pattern, const FormatArg& value);
/// Appends FloatToStr(value) to out.
void FloatToStrTo(std::string& out, double value);
/// Appends IntToStr(value) to out.
void IntToStrTo(std::string& out, long long value);

/// The exact binary value of a double as hexadecimal floating-point text
/// without the "0x" prefix ("1.8p+1" for 3, "-0p+0", "inf", "nan"): every
/// bit shows, so two values give the same text only when they are the same
/// double. For golden files and diagnostics, not for users.
std::string FloatToHex(double value);

/// Reads a decimal number: optional blanks, optional sign, digits with an
/// optional "." and an optional exponent ("1.5E3", "-.5", "2."). Anything else,
/// an empty text, "inf", "nan" or a value out of the double range gives false
/// and leaves value unchanged.
bool TryStrToFloat(std::string_view text, double& value);

/// Reads an integer: optional blanks, optional sign, decimal digits; or a
/// hexadecimal integer after "0x", "0X" or "$". Out of range gives false.
bool TryStrToInt64(std::string_view text, long long& value);
bool TryStrToInt(std::string_view text, int& value);

/// The value of text, or def when it does not convert.
double StrToFloatDef(std::string_view text, double def);
int StrToIntDef(std::string_view text, int def);

} // namespace pelkaron

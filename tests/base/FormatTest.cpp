/*
 * Checks the number formatting and parsing helpers. A parameterized table pins FormatValue output
 * for each specifier, and separate tests cover several arguments, appending forms, non-finite
 * values, the C locale, round trips and which texts the parsers accept. Each case compares exact
 * strings, so any change in rounding, padding or exponent layout shows up here.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

// One table row: the pattern and value given to FormatValue and the exact text expected back.
struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

// GoogleTest finds this overload by argument lookup and uses it to name a failing row.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern << " of " << c.value; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, RendersDecimally)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.pattern, c.value), c.expected) << c.pattern << " of " << c.value;
}

// Rounding reads the decimal expansion: 1.005 is stored just below 1.005, so %0.2f gives 1.00,
// while 4503599627370494.5 (2^52 minus 1.5) is exact and rounds away from zero. A negative value
// that rounds to zero loses its sign. General format stays fixed while the rounded integer digits
// fit the precision, so 999.9 with %0.3g becomes four digits and then 1E003, and 0.00004 takes an
// exponent where 0.0004 does not. Exponents take three digits, with + written only in e form.
INSTANTIATE_TEST_SUITE_P(
    NumberFormats, FormatTable,
    ::testing::Values(
        // Decimal rounding, half away from zero, from 18 significant digits.
        FormatCase{"%0.2f", 0.125, "0.13"}, FormatCase{"%0.0f", 2.5, "3"}, FormatCase{"%0.0f", -2.5, "-3"},
        FormatCase{"%0.1f", -0.04, "0.0"}, FormatCase{"%0.0f", -0.4, "0"}, FormatCase{"%0.3f", -0.0, "0.000"},
        // Binary values that lie just below the printed half: the 18-digit expansion decides.
        FormatCase{"%0.2f", 1.005, "1.00"}, FormatCase{"%0.2f", 0.045, "0.04"}, FormatCase{"%0.0f", 1234.5, "1235"},
        FormatCase{"%0.1f", 0.95, "0.9"}, FormatCase{"%0.2f", 9.995, "9.99"}, FormatCase{"%0.2f", -1.005, "-1.00"},
        FormatCase{"%0.2f", 2.675, "2.67"}, FormatCase{"%0.3f", 1.0005, "1.000"}, FormatCase{"%0.2f", 8.345, "8.35"},
        FormatCase{"%0.3f", 0.0005, "0.001"}, FormatCase{"%0.1f", 0.25, "0.3"}, FormatCase{"%0.0f", 0.5, "1"},
        FormatCase{"%0.0f", 1.5, "2"}, FormatCase{"%0.0f", 0.05, "0"},
        FormatCase{"%0.0f", 4503599627370494.5, "4503599627370495"},
        // Exact halves only at the 18th digit: the expansion rounds them up first.
        FormatCase{"%0.10f", 1.39951151315, "1.3995115132"}, FormatCase{"%0.11f", 1.949697507015, "1.94969750702"},
        // Entries and unit conversions.
        FormatCase{"%0.3f", 3.14159, "3.142"}, FormatCase{"%0.1f", 31.4159, "31.4"}, FormatCase{"%0.1f", 25.0, "25.0"},
        FormatCase{"%0.2f", 293.15, "293.15"}, FormatCase{"%0.4f", 14.50376808, "14.5038"},
        FormatCase{"%0.1f", 99.96, "100.0"}, FormatCase{"%0.1f", 20.0, "20.0"}, FormatCase{"%f", 1.0, "1.00"},
        FormatCase{"%0.4f", 1e-9, "0.0000"}, FormatCase{"%0.1f", 1e20, "100000000000000000000.0"},
        FormatCase{"%8.2f", 3.14159, "    3.14"}, FormatCase{"%-8.2f|", 3.14159, "3.14    |"},
        FormatCase{"%0.2n", 1234567.891, "1,234,567.89"},
        // General format.
        FormatCase{"%4.2g", 12500.0, "1.3E004"}, FormatCase{"%0.3g", 0.00004, "4E-005"},
        FormatCase{"%0.3g", 0.0004, "0.0004"}, FormatCase{"%0.3g", 0.0012, "0.0012"},
        FormatCase{"%0.0g", 2.5e9, "2.5E009"}, FormatCase{"%0.6g", 1234567.0, "1.23457E006"},
        FormatCase{"%0.5g", 12345.0, "12345"}, FormatCase{"%0.5g", 2000.0, "2000"}, FormatCase{"%0.4g", 0.0, "0"},
        FormatCase{"%0.4g", 1.5, "1.5"}, FormatCase{"%0.5g", 123456.0, "1.2346E005"},
        FormatCase{"%0.6g", 123450.0, "123450"}, FormatCase{"%0.1g", 0.26, "0.26"}, FormatCase{"%g", 0.1, "0.1"},
        FormatCase{"%0.4g", -0.00001, "-1E-005"}, FormatCase{"%0.3g", 999.9, "1E003"},
        FormatCase{"%0.3g", 9999.0, "1E004"}, FormatCase{"%0.15g", 0.1 + 0.2, "0.3"},
        // Scientific format.
        FormatCase{"%0.3e", 12345.0, "1.23E+004"}, FormatCase{"%0.4e", -0.00012345, "-1.234E-004"},
        FormatCase{"%0.3e", 0.0, "0.00E+000"},
        // Integers, hexadecimal and text from numbers.
        FormatCase{"%d", 41.5, "42"}, FormatCase{"%5d", -7, "   -7"}, FormatCase{"%.3d", 7, "007"},
        FormatCase{"%x", 255, "FF"}, FormatCase{"%s", 2.5, "2.5"}));

TEST(Format, SeveralArgumentsAndLiterals)
{
    // 12.5 with %0.0f rounds away from zero to 13, and text outside specifiers, the degree sign
    // included, is copied as it stands.
    EXPECT_EQ(Format("Out of range... [Suction %0.0f to %0.0f°C]", {-40.0, 12.5}),
              "Out of range... [Suction -40 to 13°C]");
    EXPECT_EQ(Format("%s=%d%%", {"NTe", 7}), "NTe=7%");
    EXPECT_EQ(Format("%1:s %0:s", {"a", "b"}), "b a");
    EXPECT_EQ(Format("%0.3s", {"abcdef"}), "abc");
    // Missing arguments render as nothing; unknown types stay as written; a
    // pattern that ends inside a specifier is kept.
    EXPECT_EQ(Format("[%d][%0.1f]", {5}), "[5][]");
    EXPECT_EQ(Format("%q %0.1", {1.0}), "%q %0.1");
}

// The appending forms write into the caller's text after what it holds; a
// width pads the argument's own text, not the text before it.
TEST(Format, AppendsToTheCallersText)
{
    std::string out = "ab";
    // %5d pads 42 with three spaces, %-4s pads x on the right to four characters, and 0.125 rounds
    // half away to 0.13.
    FormatTo(out, "%5d|%-4s|%0.2f", {42, "x", 0.125});
    EXPECT_EQ(out, "ab   42|x   |0.13");
    // The To forms append with no separator, so these digits run straight on after 0.13, and
    // 1.2E+004 already fills %8.1e's eight characters, so no padding is added.
    FloatToStrTo(out, 17.6113035457118);
    IntToStrTo(out, -7);
    FormatValueTo(out, "%8.1e", 12345.0);
    EXPECT_EQ(out, "ab   42|x   |0.1317.6113035457118-71.2E+004");
    // Every rendering into a text gives the text Format returns.
    for (const double v : {0.0, -0.0, 1e-300, 0.1 + 0.2, 123456.5, -9.995, 1e300}) {
        for (const char* pattern : {"%0.3f", "%g", "%0.4e", "%12.5n", "%-9.2g|", "%s"}) {
            std::string appended = "=";
            FormatValueTo(appended, pattern, v);
            EXPECT_EQ(appended, "=" + FormatValue(pattern, v)) << pattern << " of " << v;
        }
    }
}

TEST(Format, NonFiniteValuesAreNamed)
{
    // Non-finite values print as upper-case names whatever the precision or form, and negative
    // infinity keeps its sign.
    EXPECT_EQ(FormatValue("%0.2f", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatValue("%0.2g", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(Format, IgnoresTheCLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the locale changes.
    std::string saved = previous ? previous : "C";
    // The body runs only where one of these comma-decimal locales is installed; elsewhere the test
    // checks nothing and still passes.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(FormatValue("%0.2f", 1.25), "1.25");
        double v = 0;
        EXPECT_TRUE(TryStrToFloat("1.25", v));
        EXPECT_EQ(v, 1.25);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, FloatToStrRoundTripsFifteenDigits)
{
    // FloatToStr keeps fifteen significant digits, so the value read back only has to agree within
    // a relative 1e-14.
    for (double v : {0.1, 1.0 / 3.0, 123456.789, -2.5e-7, 6.02214076e23, 1e15, 100.0}) {
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    }
    EXPECT_EQ(FloatToStr(100.0), "100");
    EXPECT_EQ(FloatToStr(1e15), "1E015");
}

TEST(Format, FloatToStrExactReadsBackAsTheSameDouble)
{
    for (double v : {0.1, 1.0 / 3.0, 190.0 / 9.0, -2.5e-7, 6.02214076e23, 1e-300, 5000.0 / 2118.880003, 0.0}) {
        // back starts at 1 so that the 0.0 case proves the parse wrote a value, and the comparison
        // here is exact.
        double back = 1;
        ASSERT_TRUE(TryStrToFloat(FloatToStrExact(v), back)) << FloatToStrExact(v);
        EXPECT_EQ(back, v) << FloatToStrExact(v);
    }
    EXPECT_EQ(FloatToStrExact(0.1), "0.1");
    EXPECT_EQ(FloatToStrExact(25.0), "25");
    EXPECT_EQ(FloatToStrExact(-1.5), "-1.5");
}

TEST(Format, FloatToHexShowsEveryBit)
{
    // The mantissa is hexadecimal and the exponent a power of two, with no 0x prefix: 3 is 1.5 ×
    // 2^1, and one half is 8 in hexadecimal, giving 1.8p+1.
    EXPECT_EQ(FloatToHex(3.0), "1.8p+1");
    EXPECT_EQ(FloatToHex(-0.0), "-0p+0");
    EXPECT_EQ(FloatToHex(0.1), "1.999999999999ap-4");
    // Neighbouring doubles give different texts.
    EXPECT_NE(FloatToHex(1.0), FloatToHex(std::nextafter(1.0, 2.0)));
    EXPECT_EQ(FloatToHex(std::numeric_limits<double>::infinity()), "inf");
}

TEST(TextToNumber, AcceptsDecimalFormsOnly)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c :
         {Case{"1.5", true, 1.5}, Case{"  -2.5e3 ", true, -2500.0}, Case{"+.5", true, 0.5}, Case{"5.", true, 5.0},
          Case{"1E-400", true, 0.0}, Case{"1E400", false, 0}, Case{"1,5", false, 0}, Case{"", false, 0},
          Case{"-", false, 0}, Case{".", false, 0}, Case{"nan", false, 0}, Case{"inf", false, 0}, Case{"1e", false, 0},
          Case{"12abc", false, 0}, Case{"0x10", false, 0}}) {
        // v starts at -123 so each refused text can be shown to leave it untouched; 1E-400
        // underflows and is accepted as 0, while 1E400 overflows and is refused.
        double v = -123.0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -123.0) << c.text;
    }
}

TEST(TextToNumber, IntegersWithHexadecimal)
{
    int v = 0;
    EXPECT_TRUE(TryStrToInt("0x1F", v));
    EXPECT_EQ(v, 31);
    EXPECT_TRUE(TryStrToInt("$ff", v));
    EXPECT_EQ(v, 255);
    EXPECT_TRUE(TryStrToInt(" -42 ", v));
    EXPECT_EQ(v, -42);
    // Hexadecimal takes the full 32-bit pattern, so 0xFFFFFFFF reads as -1, while the decimal
    // 4294967296, which is 2^32, is refused as out of range.
    EXPECT_TRUE(TryStrToInt("0xFFFFFFFF", v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(TryStrToInt("4294967296", v));
    EXPECT_FALSE(TryStrToInt("1.0", v));
    EXPECT_FALSE(TryStrToInt("0x", v));
    EXPECT_EQ(StrToIntDef("abc", 9), 9);
    EXPECT_EQ(StrToFloatDef("abc", 1.5), 1.5);
}

} // namespace

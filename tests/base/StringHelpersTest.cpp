/*
 * Tests the base string helpers: choosing decimals for significant digits, chart-scale label
 * formats and zero trimming, cleaning typed numbers, fields and small edits, trimming of blanks,
 * case-insensitive comparison and hashing, line-break encoding, and reading lines from files. Most
 * tests run a table of cases through one helper and compare the exact text or number. The input
 * goes into the failure message so that a failing row can be found.
 */
#include "base/StringHelpers.h"
#include "base/Format.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// In these cases 12.345, 1.2345, 0.0 and -1.5 all get 3 decimals, so zero and negative values
// behave like small positive ones. The smallest value, 0.00000012, gets 9 decimals. maxDec caps
// the result: 0.012345 drops from 4 to 2 decimals, and 3.0 gets 0.
TEST(SigDigDecimals, DecimalsForSignificantDigits)
{
    struct Case {
        int sig, maxDec;
        double v;
        int expected;
    };
    for (const Case& c :
         {Case{5, 12, 12.345, 3}, Case{5, 12, 123.45, 2}, Case{5, 12, 12345.6, 0}, Case{5, 12, 1.2345, 3},
          Case{5, 12, 0.012345, 4}, Case{5, 12, 0.0, 3}, Case{5, 12, 123456.0, 0}, Case{5, 12, -1.5, 3},
          Case{5, 2, 0.012345, 2}, Case{5, 0, 3.0, 0}, Case{5, 12, 0.00000012, 9}}) {
        EXPECT_EQ(SigDigDecimals(c.sig, c.maxDec, c.v), c.expected) << c.v;
    }
    // An entry that shows values below 10 with five significant digits.
    EXPECT_EQ(FormatValue(SigDigFormat(5, 12, 3.14159), 3.14159), "3.142");
    // SigDigFormat returns the printf format and not the text, so 31.4159 yields "%0.3f", the same
    // 3 decimals that 12.345 gets above.
    EXPECT_EQ(SigDigFormat(5, 12, 31.4159), "%0.3f");
}

// With a bound of 9999, only 12500 keeps the general format it was given. Every smaller value,
// -1e6 included, gets a fixed format whose decimals depend on the value: 75 gets 0, while 74.5 and
// 20 get 1. Each case checks both the chosen format and the label that TrimZeros leaves from the
// printed text.
TEST(ChartLabelFormat, ScaleLabelsTrimmed)
{
    struct Case {
        double v;
        const char* format;
        const char* label; // printed and trimmed as a chart scale shows it
    };
    for (const Case& c : {Case{12500.0, "%4.2g", "1.3E4"}, Case{100.0, "%0.0f", "100"}, Case{75.0, "%0.0f", "75"},
                          Case{74.5, "%0.1f", "74.5"}, Case{20.0, "%0.1f", "20"}, Case{0.0, "%0.0f", "0"},
                          Case{0.5, "%0.2f", "0.5"}, Case{0.05, "%0.3f", "0.05"}, Case{0.0002, "%0.4f", "0.0002"},
                          Case{-40.0, "%0.1f", "-40"}, Case{-1e6, "%0.0f", "-1000000"}}) {
        EXPECT_EQ(ChartLabelFormat(9999, "%4.2g", c.v), c.format) << c.v;
        // TrimZeros is what turns 20.0, printed with one decimal, into the label "20", and -40.0
        // into "-40".
        EXPECT_EQ(TrimZeros(FormatValue(ChartLabelFormat(9999, "%4.2g", c.v), c.v)), c.label) << c.v;
    }
}

// The cases pin down the rules. Only the first point of each number survives ("1.2.3" becomes
// "1.23"). Spaces are removed, a minus stays only at the start of the mantissa or exponent, and a
// second E is dropped ("1e5e6" becomes "1E56"). An empty or lone "-" becomes "0", and a bare
// exponent gets the mantissa 1. Long exponents are cut ("1E500" becomes "1E50", "1E-500" becomes
// "1E-5"), but "1E300" stays. One slash splits two numbers that are cleaned separately; later
// slashes are dropped, and an empty side becomes 0.
TEST(NormalizeNumberText, CleansTypedNumbers)
{
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    for (const Case& c : {Case{"1.2.3", "1.23"},
                          Case{"2e3", "2E3"},
                          Case{"-", "0"},
                          Case{"", "0"},
                          Case{" 1 2 ", "12"},
                          Case{"-5", "-5"},
                          Case{"1-2", "12"},
                          Case{"--5", "-5"},
                          Case{"1e-5", "1E-5"},
                          Case{"1e5e6", "1E56"},
                          Case{"e5", "1E5"},
                          Case{"1E2.5", "1E25"},
                          Case{"1.5E2.5", "1.5E25"},
                          Case{"1E500", "1E50"},
                          Case{"1E-500", "1E-5"},
                          Case{"1E300", "1E300"},
                          Case{"1E99999999999999999999", "1E99"},
                          Case{"25/17", "25/17"},
                          Case{"25/17/3", "25/173"},
                          Case{"2.5.0 / 1e-2", "2.50/1E-2"},
                          Case{"/5", "0/5"},
                          Case{"-/-", "0/0"}}) {
        // The input is quoted so that blanks and empty input are visible when a case fails.
        EXPECT_EQ(NormalizeNumberText(c.typed), c.cleaned) << '"' << c.typed << '"';
    }
}

// Trailing zeros after the point and leading zeros of the exponent go, as does a point left with
// nothing after it. One exponent digit is kept ("1.0E000" becomes "1E0"), and integers without a
// point such as "100" are untouched.
TEST(TrimZeros, DropsNeedlessZeros)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"1.50E010", "1.5E10"}, Case{"20.0", "20"}, Case{"2.500", "2.5"}, Case{"100", "100"},
                          Case{"0.50", "0.5"}, Case{"4E-005", "4E-5"}, Case{"1.0E000", "1E0"}, Case{"", ""}}) {
        EXPECT_EQ(TrimZeros(c.in), c.out) << c.in;
    }
}

TEST(StringHelpers, FieldsAndSmallEdits)
{
    EXPECT_EQ(RemoveSpaces(" 1 2.5 "), "12.5");
    // The decimals come from the precision after the point, for f and g formats alike. A point
    // without digits, or a format with no point, gives 0.
    EXPECT_EQ(FormatDecimals("%0.3f"), 3);
    EXPECT_EQ(FormatDecimals("%8.2g"), 2);
    EXPECT_EQ(FormatDecimals("%0.f"), 0);
    EXPECT_EQ(FormatDecimals("%S"), 0);

    // Fields are counted from 1 and trimmed. Index 0, or an index past the last field, yields an
    // empty string.
    EXPECT_EQ(ExtractField(2, ',', "a, b ,c"), "b");
    EXPECT_EQ(ExtractField(3, ',', "a, b ,c"), "c");
    EXPECT_EQ(ExtractField(4, ',', "a, b ,c"), "");
    EXPECT_EQ(ExtractField(0, ',', "a"), "");
    // One empty field after a trailing separator is dropped, but empty fields between separators
    // are kept. Empty input gives no fields at all.
    EXPECT_EQ(SplitTrimmed("a, b,", ','), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitTrimmed("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitTrimmed("", ',').empty());

    // The match ignores case only, so "yes " with its trailing space does not match "yes".
    EXPECT_TRUE(IsOneOf("yes", {"TRUE", "Yes"}));
    EXPECT_FALSE(IsOneOf("yes", {"no", "yes "}));
    EXPECT_TRUE(IsOneOf("R22", std::vector<std::string>{"r134a", "r22"}));

    // Only one trailing comma is removed, so "a,," keeps a comma.
    EXPECT_EQ(StripTrailingComma("a,b,"), "a,b");
    EXPECT_EQ(StripTrailingComma("a,,"), "a,");
    EXPECT_EQ(ReplaceChar("1,5,7", ',', ';'), "1;5;7");

    // The text splits at the slash into a and b. Without a slash, isPair is false, the whole text
    // is in a and b is empty.
    TextPair p = ParsePair("25.0/17.0");
    EXPECT_TRUE(p.isPair);
    EXPECT_EQ(p.a, "25.0");
    EXPECT_EQ(p.b, "17.0");
    p = ParsePair("25");
    EXPECT_FALSE(p.isPair);
    EXPECT_EQ(p.a, "25");
    EXPECT_EQ(p.b, "");
}

// One idea of a blank (a space or any control character) for every trim:
// settings values, definition lines, numbers typed or read from files.
TEST(StringHelpers, TrimRemovesSpacesAndControlCharacters)
{
    EXPECT_EQ(Trim(" \t\r\n a b \v\f\x01"), "a b");
    // The view holds embedded NUL bytes, which count as control characters and are trimmed like
    // any other blank.
    EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    // Bytes above the space (UTF-8 sequences, DEL) are text, not blanks.
    EXPECT_EQ(Trim("\xC2\xA0 x \x7F"), "\xC2\xA0 x \x7F");
    double v = 0.0;
    // Number parsing and field extraction use the same trim, so carriage returns and tabs around a
    // value do not stop it from being read.
    EXPECT_TRUE(TryStrToFloat("\r\n 2.5\t\n", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(ExtractField(2, ';', "a;\t b \r;c"), "b");
}

// Only ASCII letters change case; other bytes, UTF-8 sequences among them,
// compare as they are.
TEST(StringHelpers, CaseInsensitiveComparisonOfAsciiLetters)
{
    // The letters with umlauts are left untouched, while ASCII letters next to them are lowered.
    EXPECT_EQ(LowerCase("R134a Ü-ÄB_Z@["), "r134a Ü-Äb_z@[");
    EXPECT_TRUE(SameText("Header", "hEADER"));
    EXPECT_FALSE(SameText("Header", "Header "));
    EXPECT_FALSE(SameText("Ä", "ä"));
    EXPECT_FALSE(SameText("@", "`")); // one below 'A' and one below 'a'
    // The comparison runs after folding case, so "r134a" sorts before "R22" because '1' is below
    // '2', and "R4" is a prefix of "r404A". Names that differ only in case are not less in either
    // direction.
    EXPECT_TRUE(LessText("r134a", "R22"));
    EXPECT_TRUE(LessText("R4", "r404A"));
    EXPECT_FALSE(LessText("R22", "r22"));
    EXPECT_FALSE(LessText("r22", "R22"));
    EXPECT_EQ(CompareText("Zürich", "zurich"), 1); // UTF-8 bytes sort after ASCII letters
    EXPECT_EQ(CompareText("zurich", "ZÜRICH"), -1);
    EXPECT_EQ(CompareText("Bern", "BERN"), 0);
    // A case-insensitive prefix sorts first, so "Ber" compares below "bern".
    EXPECT_EQ(CompareText("Ber", "bern"), -1);
    EXPECT_TRUE(ContainsText("Sample Alder Coils", "alder c"));
    // An empty search text is contained in any text, the empty text included.
    EXPECT_TRUE(ContainsText("x", ""));
    EXPECT_TRUE(ContainsText("", ""));
    EXPECT_FALSE(ContainsText("Alder", "alders"));
    // The hash agrees with the comparison, so that unordered maps find a name
    // whatever its case.
    const CaseInsensitiveHash hash;
    EXPECT_EQ(hash("SampleR448A.qrd"), hash("samplER448a.QRD"));
    EXPECT_TRUE(CaseInsensitiveEqual{}("SampleR448A.qrd", "samplER448a.QRD"));
    EXPECT_NE(hash("Header"), hash("Headers"));
}

// A line break inside one value is stored as the text %13%10.
TEST(StringHelpers, LineBreaksInOneValue)
{
    EXPECT_EQ(EncodeLineBreaks("first\r\nsecond"), "first%13%10second");
    // A lone line feed would break the settings line it is stored in.
    EXPECT_EQ(EncodeLineBreaks("a\nb\rc"), "a%13%10b%13%10c");
    // Decoding converts only the exact sequence %13%10, so a separated "%13 %10" and a lone "%" as
    // in "50% done" come back unchanged, and encoding followed by decoding returns the original
    // text.
    EXPECT_EQ(DecodeLineBreaks("first%13%10second%13%10"), "first\r\nsecond\r\n");
    EXPECT_EQ(DecodeLineBreaks("100%13 %10"), "100%13 %10");
    const std::string text = "Project\r\n\r\n50% done";
    EXPECT_EQ(DecodeLineBreaks(EncodeLineBreaks(text)), text);
}

// CRLF, LF and a lone CR each end a line. An empty line between two LFs is kept, but the final LF
// adds no empty line. A last line without an ending is still returned, and a missing file gives an
// empty result instead of an error.
TEST(StringHelpers, ReadLinesOfAnyLineEnd)
{
    test::TempDir dir;
    test::WriteFileText(dir.path() / "a.txt", "one\r\ntwo\nthree\rfour\n\nsix\n");
    EXPECT_EQ(ReadLines(dir.file("a.txt")), (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
    test::WriteFileText(dir.path() / "b.txt", "no end");
    EXPECT_EQ(ReadLines(dir.file("b.txt")), (std::vector<std::string>{"no end"}));
    EXPECT_TRUE(ReadLines(dir.file("missing.txt")).empty());
}

} // namespace

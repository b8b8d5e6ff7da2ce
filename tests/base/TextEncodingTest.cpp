/*
 * Tests the text encoding helpers. It checks UTF-8 validation against well-formed text and common
 * malformed sequences, conversion of Windows-1252 bytes to UTF-8, and conversion of UTF-16 to
 * UTF-8.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

using namespace pelkaron;

TEST(TextEncoding, Utf8Validation)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"\xC2\xB0"
         "C \xE2\x82\xAC \xF0\x9F\x98\x80",
         true},
        {"\xC0\x80", false},         // overlong NUL
        {"\xE0\x80\xAF", false},     // overlong "/"
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xE2\x82", false},         // cut short
        {"\xB0"
         "C",
         false}, // Windows-1252 degree sign
        {"\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextEncoding, CodePageTextBecomesUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("\x80\x8A\x9F\xA0\xE9\xFF"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF");
    // Every byte converts to some UTF-8 sequence, even where Windows-1252 defines no character.
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81") << "undefined byte keeps its number";
    // Text that is not valid UTF-8 is converted as code-page text, while text that is already
    // valid UTF-8 passes through unchanged, so converting twice does no harm.
    EXPECT_EQ(CodePageToUtf8("25 \xB0"
                             "C"),
              "25 \xC2\xB0"
              "C");
    EXPECT_EQ(CodePageToUtf8("25 \xC2\xB0"
                             "C"),
              "25 \xC2\xB0"
              "C");
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // An unpaired high surrogate becomes the Unicode replacement character, and the text after it
    // is still converted.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

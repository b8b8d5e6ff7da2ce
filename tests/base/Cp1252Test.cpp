/*
 * Tests conversion between UTF-8 and the Cp1252 single-byte text: signs map to one byte each,
 * nonzero bytes survive a round trip, and what cannot map becomes question marks.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(Cp1252, UnitSignsBecomeSingleBytes)
{
    struct Case {
        const char* utf8;
        const char* narrow;
    };
    // The byte and the "C" are separate literals because C is a hexadecimal digit and would
    // otherwise join the escape.
    for (const Case& c :
         {Case{"°C",
               "\xB0"
               "C"},
          Case{"m³/s", "m\xB3/s"}, Case{"m²", "m\xB2"}, Case{"µPa·s", "\xB5Pa\xB7s"}, Case{"€ 5", "\x80 5"},
          Case{"‘ÿ’", "\x91\xFF\x92"}, Case{"\xC2\x81", "\x81"}, Case{"plain", "plain"}}) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.narrow) << c.utf8;
    }
}

TEST(Cp1252, EveryByteComesBackFromTheWayIn)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, WhatDoesNotFitBecomesAQuestionMark)
{
    // A well-formed character with no byte costs one question mark whatever its length, while each
    // byte of a broken sequence costs one, so the surrogate gives three.
    EXPECT_EQ(Utf8ToCp1252("a→b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\xC2\x80"), "?");       // U+0080 has no byte
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");           // cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\xB0x"), "??x");    // overlong
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");
}

} // namespace

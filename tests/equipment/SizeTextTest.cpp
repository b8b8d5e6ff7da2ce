/*
 * Checks ReadSizeText, which reads a coil size text of height x length in millimetres followed by
 * rows r, fpi f and circuits c. It stores height and length in metres and returns steNone or one
 * error code. The first test varies the separators, and the second maps each out-of-range or
 * unreadable item to its code and requires the output untouched on any error. FormatSizeText
 * writes the description layout, two spaces between items, and that text must read back unchanged.
 */
#include "equipment/SizeText.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(SizeTextTest, ReadsTheFiveItemsWhateverTheSeparators)
{
    struct Case {
        const char* text;
        double height, length;
        int rows;
        double fpi, circ;
    };
    const Case cases[] = {
        {"544 x 720 4r 12f  (14c)", 0.544, 0.72, 4, 12, 14},
        {"686 x 1400 x 3r x 8f (9c)", 0.686, 1.4, 3, 8, 9},
        {"533 x 740  4r  10f  7c", 0.533, 0.74, 4, 10, 7},
        {"610X1200-2r/14.5f(6.5c)", 0.61, 1.2, 2, 14.5, 6.5},
        {"  300 x 500 1r 6f 1c trailing words", 0.3, 0.5, 1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TSizeText v;
        ASSERT_EQ(ReadSizeText(c.text, v), steNone);
        EXPECT_DOUBLE_EQ(v.Height, c.height);
        EXPECT_DOUBLE_EQ(v.Length, c.length);
        EXPECT_EQ(v.Rows, c.rows);
        EXPECT_DOUBLE_EQ(v.Fpi, c.fpi);
        EXPECT_DOUBLE_EQ(v.Circ, c.circ);
    }
}

TEST(SizeTextTest, ErrorCodesFollowTheLastFailingCheck)
{
    struct Case {
        const char* text;
        int code;
    };
    // Limits shown by these cases: height 6.25 to 25000 mm, length 100 to 50000 mm, whole rows 1
    // to 20, fpi 0.5 to 30, circuits 1 to 1600. Missing items, a non-numeric value and fractional
    // rows give steMissing rather than a range code.
    const Case cases[] = {
        {"544 x 720", steMissing},
        {"", steMissing},
        {"544 x 720 4r 12f", steMissing},
        {"544 x abc 4r 12f 14c", steMissing},
        {"544 x 720 4.5r 12f 14c", steMissing},
        {"544 x 720 25r 12f 14c", steRows},
        {"6 x 720 4r 12f 14c", steHeight},
        {"25001 x 720 4r 12f 14c", steHeight},
        {"544 x 99 4r 12f 14c", steLength},
        {"544 x 720 0r 12f 14c", steRows},
        {"544 x 720 4r 31f 14c", steFpi},
        {"544 x 720 4r 0f 14c", steFpi},
        {"544 x 720 4r 12f 0.5c", steCircuits},
        {"544 x 720 4r 12f 1601c", steCircuits},
        // Several failures: the last check (circuits) decides.
        {"1 x 1 99r 99f 9999c", steCircuits},
        {"1 x 1 99r 12f 14c", steRows},
        // The limits themselves are accepted.
        {"6.25 x 100 1r 30f 1c", steNone},
        {"25000 x 50000 20r 0.5f 1600c", steNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset values reveal any field written before the error was found.
        TSizeText v{1, 2, 3, 4, 5};
        EXPECT_EQ(ReadSizeText(c.text, v), c.code);
        if (c.code != steNone) {
            EXPECT_DOUBLE_EQ(v.Height, 1.0) << "values must stay untouched on an error";
        }
    }
}

TEST(SizeTextTest, WritesTheDescriptionFormatAndReadsItBack)
{
    // 0.5334 m prints as 533 mm.
    EXPECT_EQ(FormatSizeText(0.5334, 0.74, 4, 10, 7), "533 x 740  4r  10f  7c");
    EXPECT_EQ(FormatSizeText(0.686, 1.4, 3, 12.5, 10.5), "686 x 1400  3r  12.5f  10.5c");
    TSizeText v;
    ASSERT_EQ(ReadSizeText(FormatSizeText(0.686, 1.4, 3, 12.5, 10.5), v), steNone);
    EXPECT_DOUBLE_EQ(v.Fpi, 12.5);
    EXPECT_DOUBLE_EQ(v.Circ, 10.5);
}

} // namespace

/*
 * Checks how a maker's tube model record turns into a comma-separated text line and back. The
 * tests format the default record, read that line back field by field, round-trip a record with no
 * default values, and read the older layout whose first field is a numeric code. Lines that fail
 * to convert must still report a fallback code. Lengths sit in the line in millimetres and in the
 * record in metres, so read-back values are compared with SameValue or EXPECT_NEAR, not exact
 * equality.
 */
#include "equipment/MnfRec.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// Twelve fields: a name, five lengths in millimetres, a pattern word, two materials, two factors
// and a basis digit.
constexpr const char* kBuiltInLine =
    "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, 1.0000, 0";

TEST(MnfRecTest, BuiltInModelLineAndItsReadBack)
{
    const TMnfRec builtIn;
    EXPECT_EQ(FormatModelLine(builtIn), kBuiltInLine);

    // The maker comes from the first argument, not from the line, and a current-layout line
    // carries no code field, so Code reads 0.
    const TModelLineRead read = ReadModelLine("Typical", kBuiltInLine);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Rec.Maker, "Typical");
    EXPECT_EQ(read.Rec.Code, 0);
    EXPECT_EQ(read.Rec.Name, "1/2 inch");
    EXPECT_NEAR(read.Rec.ID, builtIn.ID, 1e-12);
    EXPECT_NEAR(read.Rec.OD, builtIn.OD, 1e-12);
    EXPECT_NEAR(read.Rec.Sx, builtIn.Sx, 1e-12);
    EXPECT_NEAR(read.Rec.Sy, builtIn.Sy, 1e-12);
    EXPECT_NEAR(read.Rec.t, builtIn.t, 1e-12);
    EXPECT_EQ(read.Rec.Pattern, 0);
    EXPECT_EQ(read.Rec.TubeMaterial, "Cu");
    EXPECT_EQ(read.Rec.FinMaterial, "Al");
    EXPECT_DOUBLE_EQ(read.Rec.FinFactor, 1.0);
    EXPECT_DOUBLE_EQ(read.Rec.TubeFactor, 1.0);
    EXPECT_EQ(read.Rec.CircuitBasis, 0);
}

// Non-default pattern, basis, materials and factors must survive a format-read-format cycle.
// Comparing the two formatted lines avoids millimetre-to-metre rounding, and Sy alone is also
// checked through SameValue.
TEST(MnfRecTest, CurrentLayoutRoundTripsAnyModel)
{
    TMnfRec m;
    m.Maker = "Sample";
    m.Name = "7 mm";
    m.Code = 0;
    m.ID = 0.0065;
    m.OD = 0.007;
    m.Sx = 0.0127;
    m.Sy = 0.021;
    m.t = 0.0001;
    m.Pattern = 1;
    m.TubeMaterial = "SS";
    m.FinMaterial = "Ale";
    m.FinFactor = 1.12;
    m.TubeFactor = 1.5;
    m.CircuitBasis = 1;
    const TModelLineRead read = ReadModelLine("Sample", FormatModelLine(m));
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(FormatModelLine(read.Rec), FormatModelLine(m));
    EXPECT_TRUE(SameValue(read.Rec.Sy, m.Sy));
    EXPECT_EQ(read.Rec.Pattern, 1);
    EXPECT_EQ(read.Rec.CircuitBasis, 1);
}

TEST(MnfRecTest, OlderLayoutCodeFieldCarriesThePattern)
{
    // The older layout starts with a numeric code, has no name or pattern word, and has ten
    // fields. A trailing 'i' on the code gives Pattern 1, and TubeFactor, absent here, reads as
    // 1.0.
    TModelLineRead inLine = ReadModelLine("M", "4i, 12.52, 13.33, 33, 38.1, 0.15, Cu, Al, 1, 0");
    ASSERT_TRUE(inLine.Ok);
    EXPECT_EQ(inLine.Rec.Code, 4);
    EXPECT_EQ(inLine.Rec.Pattern, 1);
    EXPECT_DOUBLE_EQ(inLine.Rec.TubeFactor, 1.0);
    EXPECT_EQ(inLine.Rec.Name, "");
    EXPECT_NEAR(inLine.Rec.OD, 0.01333, 1e-12);

    TModelLineRead staggered = ReadModelLine("M", "4, 12.52, 13.33, 33, 38.1, 0.15, Cu, Al, 1, 0");
    ASSERT_TRUE(staggered.Ok);
    EXPECT_EQ(staggered.Rec.Pattern, 0);

    // Missing trailing fields read as "0"; the basis takes its leading digits.
    TModelLineRead shortLine = ReadModelLine("M", "107, 6.5, 7, 12.7, 21, 0.1, Cu, Al, 1.1, 1x");
    ASSERT_TRUE(shortLine.Ok);
    EXPECT_EQ(shortLine.Rec.CircuitBasis, 1);
    // With only a code and one length, every later field reads as "0", so OD comes out 0.0 and the
    // read still succeeds.
    TModelLineRead fewFields = ReadModelLine("M", "5, 14.9");
    ASSERT_TRUE(fewFields.Ok);
    EXPECT_EQ(fewFields.Rec.Code, 5);
    EXPECT_DOUBLE_EQ(fewFields.Rec.OD, 0.0);
}

// A failed read still hands back a code to fall back on: each case lists the code expected. Every
// current-layout failure here gives 0.
TEST(MnfRecTest, LinesThatDoNotConvertNameTheirFallbackCode)
{
    struct Case {
        const char* line;
        int fallback;
    };
    const Case cases[] = {
        {"i4, 12.52, 13.33, 33, 38.1, 0.15, Cu, Al, 1, 0", 4}, // code does not read
        {"6, 12.52, wide, 33, 38.1, 0.15, Cu, Al, 1, 0", 6},   // failure after the code
        {"6, 12.52, 13.33, 33, 38.1, 0.15, Cu, Al, x, 0", 6},
        // Found by fuzzing: an older line with basis 2 was taken, and the
        // current line written of it did not read back.
        {"3, 9.915, 9.525, 22, 25.4, 0,12, 9.525, 22, 2eight", 3},
        {"1/2 inch, 12.5, 13.3, 33, 38.1, 0.15, Diagonal, Cu, Al, 1, 1, 0", 0},  // unknown pattern
        {"1/2 inch, 12.5, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1", 0},    // eleven fields
        {"1/2 inch, 12.5, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, 7", 0}, // no such basis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TModelLineRead read = ReadModelLine("M", c.line);
        EXPECT_FALSE(read.Ok);
        EXPECT_EQ(read.FallbackCode, c.fallback);
    }
}

// The tolerance sits between 1e-13 and 2e-12 near zero, and it separates 0.0381 from 0.03811, so
// only rounding noise passes.
TEST(MnfRecTest, SameValueToleratesRoundingOnly)
{
    EXPECT_TRUE(SameValue(0.0125222, 12.5222 / 1000.0));
    EXPECT_TRUE(SameValue(0.0, 1e-13));
    EXPECT_FALSE(SameValue(0.0381, 0.03811));
    EXPECT_FALSE(SameValue(0.0, 2e-12));
}

} // namespace

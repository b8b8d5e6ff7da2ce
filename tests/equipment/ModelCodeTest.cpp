/*
 * Checks the five text styles FormatModelCode builds from a coil record, using a condenser on tube
 * code 3 with 22 x 25.4 mm pitches; styles 0 and 6 give an empty string. The second test takes
 * tube code 107, where the code above 100 gives the tube size in millimetres.
 */
#include "equipment/ModelCode.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// The program's default condenser on 3/8 inch tubes, 25.4 x 22 mm pitches.
TModelRec Condenser()
{
    TModelRec r;
    r.Mnf = "Typical";
    r.Tube = 3;
    r.Code = caCD;
    r.fHeight = 0.686;
    r.fLength = 1.4;
    r.Rows = 3;
    r.fpi = 8;
    r.Circ = 9;
    r.Sx = 0.022;
    r.Sy = 0.0254;
    return r;
}

TEST(ModelCodeTest, FiveStyles)
{
    const TModelRec r = Condenser();
    // 686 mm height over the 25.4 mm Sy pitch gives 27 tubes, and 1400 is the length in
    // millimetres.
    EXPECT_EQ(FormatModelCode(1, r), "27T 3NR 1400A 3P 9NC");
    // 3.175 is the fin pitch in millimetres for 8 fpi: 25.4 / 8.
    EXPECT_EQ(FormatModelCode(2, r), "27 - 140 - 3 / 3.175 - 9c");
    EXPECT_EQ(FormatModelCode(3, r), "3 ACC 27 x 1400 x 3r x 8.00f - 9c (Cu/Al/GI)");
    // "09522" is the 9.5 mm tube followed by the 22 mm Sx pitch.
    EXPECT_EQ(FormatModelCode(4, r), "CD  09522 / 27 / 03 / 8.00 / 1400 Al/GI (9)");
    EXPECT_EQ(FormatModelCode(5, r), "QNT3  27\" x 1400mm x 3r x 8.00f - 9c");
    EXPECT_EQ(FormatModelCode(0, r), "");
    EXPECT_EQ(FormatModelCode(6, r), "");
}

// For code 107 the tube field becomes 070 and the Sx pitch of 12.7 mm rounds to 13, giving
// "07013".
TEST(ModelCodeTest, MetricTubeCodesCountMillimetresAboveOneHundred)
{
    TModelRec r = Condenser();
    r.Tube = 107;
    r.Sx = 0.0127;
    r.Code = caDX;
    EXPECT_EQ(FormatModelCode(3, r), "7 DXC 27 x 1400 x 3r x 8.00f - 9c (Cu/Al/GI)");
    EXPECT_EQ(FormatModelCode(4, r), "DX  07013 / 27 / 03 / 8.00 / 1400 Al/GI (9)");
    EXPECT_EQ(FormatModelCode(5, r), "QNT7  27\" x 1400mm x 3r x 8.00f - 9c");
    r.Tube = 4; // 1/2 inch: 12.7 mm
    // The code stays caDX, so four characters of "DX  " come before the three-digit tube field.
    EXPECT_EQ(FormatModelCode(4, r).substr(4, 3), "127");
}

} // namespace

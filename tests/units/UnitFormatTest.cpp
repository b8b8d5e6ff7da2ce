/*
 * Tests AutoFormatStr, which picks a printf format from the size of a value, and tests
 * FormatUnitValue and FormatUnitPair, which print one or two base-unit values in a chosen unit
 * with or without the unit label.
 */
#include "units/UnitFormat.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(AutoFormatStr, PicksDecimalsFromTheMagnitude)
{
    struct Case {
        TUnitsType type;
        int extra;
        double v;
        const char* expected;
    };
    // The arguments are type, fallback format, extra decimals and value. Decimals grow as the
    // magnitude falls: 240 gets 0, 12.7 gets 1, 5.3 gets 2, 0.5 gets 3, 0.05 gets 4 and 0.002 gets
    // 5. From 0.001 down a %0.3g format is used, and from 1e9 up %0.0g. Zero and 1e-10 give
    // "%0.0f". Extra 2 lifts 5.3 to four decimals, while extra -1 leaves 240 at zero decimals.
    for (const Case& c : {
             Case{utNone, 0, 0.0, "%0.0f"},
             Case{utNone, 0, 0.05, "%0.4f"},
             Case{utNone, 0, 2.5e9, "%0.0g"},
             Case{utPressureBar, 0, 101.3, "%0.3f"},
             Case{utPressureBar, 1, 101.3, "%0.1f"},
             Case{utNone, 0, 5.3, "%0.2f"},
             Case{utNone, 0, -5.3, "%0.2f"},
             Case{utNone, 0, 12.7, "%0.1f"},
             Case{utNone, 0, 240.0, "%0.0f"},
             Case{utNone, 0, 0.0004, "%0.3g"},
             Case{utNone, 0, 0.001, "%0.3g"},
             Case{utNone, 0, 0.002, "%0.5f"},
             Case{utNone, 0, 0.5, "%0.3f"},
             Case{utNone, 0, 1e-10, "%0.0f"},
             Case{utNone, 2, 5.3, "%0.4f"},
             Case{utNone, -1, 240.0, "%0.0f"},
             Case{utNone, 0, 999999999.0, "%0.0f"},
             Case{utNone, 0, 1e9, "%0.0g"},
         }) {
        EXPECT_EQ(AutoFormatStr(c.type, "%0.1f", c.extra, c.v), c.expected) << c.v << " extra " << c.extra;
    }
}

TEST(FormatUnitValue, FixedOrByMagnitudeWithOrWithoutLabel)
{
    // The sixth argument appends the separator and the label. The label is returned in the label
    // member either way.
    UnitText t = FormatUnitValue(utTemperature, 1, 0, true, " ", true, 20.0);
    EXPECT_EQ(t.text, "68.0 °F");
    EXPECT_EQ(t.label, "°F");

    t = FormatUnitValue(utDutyPrim, 0, 0, false, " ", false, 12.3456);
    EXPECT_EQ(t.text, "12.3");
    EXPECT_EQ(t.label, "kW");
    EXPECT_EQ(FormatUnitValue(utDutyPrim, 0, 0, true, "", false, 12.3456).text, "12.346");
    // Unit 1 of the duty list shows 0.0123456 as 12.3456, which gets one decimal by magnitude. The
    // empty separator joins the label without a space.
    EXPECT_EQ(FormatUnitValue(utDutyPrim, 1, 0, false, "", true, 0.0123456).text, "12.3W");
    EXPECT_EQ(FormatUnitValue(utNone, 5, 0, true, " ", false, 2.25).text, "2.3");
}

TEST(FormatUnitPair, OneFormatChosenFromTheFirstValue)
{
    // The format is chosen from the first value and used for both. 150 picks zero decimals, so
    // 5.55 prints as "6".
    EXPECT_EQ(FormatUnitPair(utTemperature, 0, 0, true, " ", false, 25.0, 17.0).text, "25.0/17.0");
    const UnitText f = FormatUnitPair(utTemperature, 1, 0, false, " ", true, 25.0, 17.0);
    EXPECT_EQ(f.text, "77.0/62.6 °F");
    EXPECT_EQ(f.label, "°F");
    EXPECT_EQ(FormatUnitPair(utNone, 0, 0, false, "", false, 150.0, 5.55).text, "150/6");
}

} // namespace

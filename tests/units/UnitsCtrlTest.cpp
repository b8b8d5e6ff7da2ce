/*
 * Checks that TUnitsCtrl keeps the chosen unit's factor, offset, format and label together,
 * converting to and from display values through them. It also checks that an index past the list
 * is clamped, and that the fixed-format flag keeps the unit's own decimals whatever extra decimals
 * are asked for.
 */
#include "units/UnitsCtrl.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(UnitsCtrl, CachesTheChosenUnit)
{
    TUnitsCtrl temperature("Thermo", "Temperature", false, 0, 0, utTemperature);
    EXPECT_EQ(temperature.UnitLabel(), "°C");
    EXPECT_EQ(temperature.FormatDisplay(0, 20.0), "20.0");

    temperature.SetUnitIndex(1);
    EXPECT_EQ(temperature.UnitIndex(), 1);
    EXPECT_DOUBLE_EQ(temperature.Factor(), 1.8);
    EXPECT_DOUBLE_EQ(temperature.Offset(), 32.0);
    EXPECT_EQ(temperature.Format(), "%0.1f");
    EXPECT_EQ(temperature.UnitLabel(), "°F");
    // 20 °C times the factor 1.8 plus the offset 32 gives 68 °F.
    EXPECT_EQ(temperature.FormatDisplay(0, 20.0), "68.0");
    EXPECT_DOUBLE_EQ(temperature.FromDisplayValue(68.0), 20.0);
    // The magnitude rule plus extra decimals.
    EXPECT_EQ(temperature.FormatDisplay(1, 20.0), "68.00");

    // An index past the list is clamped, so the cache always names a real unit.
    temperature.SetUnitIndex(9);
    // Index 9 is clamped to 2, the last unit of the three.
    EXPECT_EQ(temperature.UnitIndex(), 2);
    EXPECT_EQ(temperature.UnitLabel(), "K");
}

TEST(UnitsCtrl, FixedFormatUsesTheUnitsFormat)
{
    TUnitsCtrl pressure("Barometer", "Pressure", true, 0, 0, utPressureBar);
    EXPECT_EQ(pressure.FormatDisplay(0, 101.325), "101.325");
    // With the fixed format, asking for two extra decimals still gives "101.325".
    EXPECT_EQ(pressure.FormatDisplay(2, 101.325), "101.325");
    pressure.ApplyImperial();
    EXPECT_EQ(pressure.UnitLabel(), "InchHg");
    // 101.325 in kPa is shown as 29.9213 in inches of mercury.
    EXPECT_EQ(pressure.FormatDisplay(0, 101.325), "29.9213");
    pressure.ApplyMetric();
    EXPECT_EQ(pressure.UnitLabel(), "kPa");
}

} // namespace

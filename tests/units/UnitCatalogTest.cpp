/*
 * Tests the unit catalogue, which gives each TUnitsType a list of units with a label, a default
 * format, and a factor and offset relative to a chosen base unit, plus metric and imperial preset
 * indexes. FormatUnitValue prints a base-unit value in a chosen unit, and GetUnitInfo gives the
 * conversion for one unit against a base unit. ClampUnitIndex, UnitCount, UnitLabels and the name
 * and label lookups guard and describe the lists. The later tests check each list against the
 * 8-bit code page, against known unit definitions, and by converting to display units and back.
 */
#include "units/UnitCatalog.h"
#include "base/TextEncoding.h"
#include "units/UnitFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

namespace {

// Builds a type from a raw ordinal, including ordinals outside the named values, to test masking
// and out-of-range handling.
TUnitsType TypeAt(int ordinal) { return static_cast<TUnitsType>(ordinal); }

struct Shown {
    TUnitsType type;
    int unit;
    double value; // internal units
    const char* expected;
};

TEST(UnitCatalog, ShowsValuesInTheUnitsDefaultFormat)
{
    for (const Shown& c : {
             // The arguments are type, unit, base unit, fixed format, separator, append label and
             // value. Fixed format uses the unit's default format, and no label is appended. For
             // example, 20 °C in unit 1 is 20 × 1.8 + 32 = 68.0.
             Shown{utTemperature, 1, 20.0, "68.0"},
             Shown{utTemperature, 2, 20.0, "293.15"},
             Shown{utTemperature, 1, -40.0, "-40.0"},
             Shown{utTemperatureChange, 1, 20.0, "36.0"}, // a difference has no offset
             Shown{utTemperatureChange, 2, 20.0, "20.00"},
             Shown{utPressure, 2, 100.0, "14.5038"},
             Shown{utPressureBar, 4, 101.325, "29.9213"},
             Shown{utPressure, 6, 101.325, "29.9213"},
             Shown{utViscosity, 4, 1.0, "0.671969"},
             Shown{utThermalCapacity, 1, 1.0, "0.2"},
             Shown{utDutyPrim, 2, 1.0, "3412"},
             Shown{utDutyPrim, 3, 1.0, "3.412"},
             Shown{utDutyPrim, 4, 1.0, "859.2"},
             Shown{utDutySec, 1, 1.5, "1500"},
             Shown{utAirFlowPrim, 4, 1.0, "2118.88"},
             Shown{utVelocity, 1, 2.5, "492.1"},
             Shown{utLengthMeasure, 3, 0.0254, "1.00"},
             Shown{utFinDensity, 2, 10.0, "393.701"},
             Shown{utPower, 2, 1.0, "1.34"},
         }) {
        const UnitText shown = FormatUnitValue(c.type, c.unit, 0, true, " ", false, c.value);
        EXPECT_EQ(shown.text, c.expected) << UnitsTypeName(c.type) << " unit " << c.unit;
    }
}

TEST(UnitCatalog, FactorIsRelativeToTheBaseUnit)
{
    // Refrigerant states hold pressures in Pa (unit 1 of the pressure list).
    const TUnitInfo kPa = GetUnitInfo(utPressure, 0, 1);
    // The third argument of GetUnitInfo is the base unit. Against Pa, kPa has factor 0.001, so
    // 101325 prints as 101.325.
    EXPECT_DOUBLE_EQ(kPa.factor, 0.001);
    EXPECT_EQ(kPa.label, "kPa");
    EXPECT_EQ(FormatUnitValue(utPressure, 0, 1, true, "", false, 101325.0).text, "101.325");
    // Temperatures keep their offset whatever the base; differences never have one.
    EXPECT_DOUBLE_EQ(GetUnitInfo(utTemperature, 2, 0).offset, 273.15);
    EXPECT_DOUBLE_EQ(GetUnitInfo(utTemperatureChange, 1, 0).offset, 0.0);
}

TEST(UnitCatalog, ClampsIndexesAndMasksTheType)
{
    // Indexes are clamped into 0 .. 2 for the three temperature units. utNone and ordinal 90 have
    // no list, so the index passes through unchanged.
    EXPECT_EQ(ClampUnitIndex(utTemperature, 7), 2);
    EXPECT_EQ(ClampUnitIndex(utTemperature, -1), 0);
    EXPECT_EQ(ClampUnitIndex(utTemperature, 1), 1);
    EXPECT_EQ(ClampUnitIndex(utNone, 7), 7);
    EXPECT_EQ(ClampUnitIndex(TypeAt(90), 7), 7);

    // The type is masked with 0x7F; ordinals past the catalogue are utNone.
    EXPECT_EQ(UnitCount(TypeAt(0x80 | utTemperature)), 3);
    EXPECT_EQ(UnitsTypeName(TypeAt(0x80 | utTemperature)), "utTemperature");
    // utNone and the unlisted ordinals get a neutral info: format "%0.1f", an empty label, factor
    // 1, offset 0, no labels and metric index 0.
    for (TUnitsType t : {utNone, TypeAt(54), TypeAt(127)}) {
        const TUnitInfo info = GetUnitInfo(t, 3, 0);
        EXPECT_EQ(info.format, "%0.1f");
        EXPECT_EQ(info.label, "");
        EXPECT_EQ(info.factor, 1.0);
        EXPECT_EQ(info.offset, 0.0);
        EXPECT_TRUE(UnitLabels(t).empty());
        EXPECT_EQ(MetricUnitIndex(t), 0);
    }

    // An index outside the list never reads past it.
    EXPECT_EQ(GetUnitInfo(utTemperature, 99, -5).label, "K");
}

TEST(UnitCatalog, EveryListStartsWithItsInternalUnitAndHoldsItsPresets)
{
    // Ordinal 0 is utNone and is skipped. Every other type must have at least two units, with unit
    // 0 as the base unit, preset indexes inside the list, non-empty labels that convert to the
    // 8-bit code page and back unchanged, and a name that maps back to the type.
    for (int ordinal = 1; ordinal < kUnitsTypeCount; ++ordinal) {
        const TUnitsType t = TypeAt(ordinal);
        SCOPED_TRACE(std::string(UnitsTypeName(t)));
        ASSERT_GT(UnitCount(t), 1);
        const TUnitInfo internal = GetUnitInfo(t, 0, 0);
        EXPECT_EQ(internal.factor, 1.0);
        EXPECT_EQ(internal.offset, 0.0);
        EXPECT_GE(MetricUnitIndex(t), 0);
        EXPECT_LT(MetricUnitIndex(t), UnitCount(t));
        EXPECT_GE(ImperialUnitIndex(t), 0);
        EXPECT_LT(ImperialUnitIndex(t), UnitCount(t));
        for (const std::string& label : UnitLabels(t)) {
            EXPECT_FALSE(label.empty());
            // Every label fits the 8-bit code page of files and streams.
            const std::string narrow = Utf8ToCp1252(label);
            EXPECT_EQ(narrow.find('?'), std::string::npos) << label;
            EXPECT_EQ(Cp1252ToUtf8(narrow), label);
        }
        EXPECT_EQ(UnitsTypeFromName(UnitsTypeName(t)), t);
    }
    // Name lookup ignores case, and an unknown name gives an empty optional.
    EXPECT_EQ(UnitsTypeFromName("UTTEMPERATURE"), utTemperature);
    EXPECT_EQ(UnitsTypeFromName("utNone"), utNone);
    EXPECT_FALSE(UnitsTypeFromName("utKelvin").has_value());
}

TEST(UnitCatalog, PresetsOfTheTypesTheProgramShows)
{
    struct Preset {
        TUnitsType type;
        const char* metric;
        const char* imperial;
    };
    for (const Preset& p :
         {Preset{utPressureBar, "kPa", "InchHg"}, Preset{utAirFlowPrim, "m³/s", "cfm"},
          Preset{utAirFlowSec, "l/s", "cfm"}, Preset{utVelocity, "m/s", "fpm"}, Preset{utLengthMeasure, "mm", "inch"},
          Preset{utTemperature, "°C", "°F"}, Preset{utDutyPrim, "kW", "Btu/hr"}, Preset{utPower, "kW", "HP"},
          Preset{utFinDensity, "fins/m", "fpi"}, Preset{utLengthSmall, "mm", "Thou\""},
          Preset{utViscosity, "kg/m·s", "lbm/ft·s"}, Preset{utPressureSteam, "Bar", "Psi"}}) {
        // Labels are indexed by the preset indexes, so a wrong index shows up as the wrong label.
        const auto labels = UnitLabels(p.type);
        EXPECT_EQ(labels[static_cast<size_t>(MetricUnitIndex(p.type))], p.metric) << UnitsTypeName(p.type);
        EXPECT_EQ(labels[static_cast<size_t>(ImperialUnitIndex(p.type))], p.imperial) << UnitsTypeName(p.type);
    }
    // Types that share a list show the same units.
    EXPECT_EQ(UnitLabels(utWaterPressDrop), UnitLabels(utAirPressDrop));
    EXPECT_EQ(UnitLabels(utLengthSec), UnitLabels(utLengthMeasure));
    EXPECT_EQ(UnitLabels(utTemperatureChange), UnitLabels(utTemperature));
}

TEST(UnitCatalog, FindsUnitsByLabel)
{
    // FindUnitLabel gives the index of the label within the type's list. It gives an empty
    // optional for an unknown label or for a type with no list.
    EXPECT_EQ(FindUnitLabel(utTemperature, "°F"), 1);
    EXPECT_EQ(FindUnitLabel(utPressure, "psi"), 2);
    EXPECT_EQ(FindUnitLabel(utLengthSmall, "Thou\""), 2);
    EXPECT_FALSE(FindUnitLabel(utTemperature, "R").has_value());
    EXPECT_FALSE(FindUnitLabel(utNone, "").has_value());
}

// Factors worked out from the definitions of the units they join: 1 inHg =
// 3.386389 kPa, 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 Btu = 1055.05585 J.
TEST(UnitCatalog, FactorsAgreeWithTheirDefinitions)
{
    constexpr double kInHg = 3.386389;  // kPa
    constexpr double kLb = 0.45359237;  // kg
    constexpr double kFt = 0.3048;      // m
    constexpr double kBtu = 1055.05585; // J
    struct Case {
        TUnitsType type;
        const char* label;
        double factor; // display units per internal unit
    };
    for (const Case& c : {
             // The expected factor is display units per base unit: 1 kPa is 1 / 3.386389 inHg.
             Case{utPressure, "InchHg", 1.0 / kInHg},
             Case{utPressureBar, "InchHg", 1.0 / kInHg},
             Case{utAirPressDrop, "InchHg", 1.0 / kInHg},
             // 1 kg/(m·s) in lb/(ft·s)
             Case{utViscosity, "lbm/ft·s", (1.0 / kLb) / (1.0 / kFt)},
             // 1 W·h/(m²·°C) in Btu/(ft²·°F): 3600 J per W·h, m² to ft², 1.8 °F per °C
             Case{utThermalCapacity, "Btu/ft²°F", 3600.0 / kBtu * kFt * kFt / 1.8},
         }) {
        const std::optional<int> unit = FindUnitLabel(c.type, c.label);
        ASSERT_TRUE(unit.has_value()) << c.label;
        // The comparison is relative, as a ratio to 1 within 5e-10, so units of very different
        // sizes share one tolerance.
        EXPECT_NEAR(GetUnitInfo(c.type, *unit, 0).factor / c.factor, 1.0, 5e-10)
            << UnitsTypeName(c.type) << " " << c.label;
    }
}

// Display then back, for every unit of every type, against every base unit.
TEST(UnitCatalog, EveryConversionRoundTrips)
{
    // The values cover a negative value, 0.0012345, 1 and 20, up to 6.02e23 and down to 3.3e-9. At
    // -40 the Celsius and Fahrenheit scales meet.
    const double values[] = {-40.0, 0.0012345, 1.0, 20.0, 101.325, 12345.678, 6.02e23, 3.3e-9};
    for (int ordinal = 1; ordinal < kUnitsTypeCount; ++ordinal) {
        const TUnitsType t = TypeAt(ordinal);
        // Every base unit is tried, not only unit 0, because factors and offsets are relative to
        // the base.
        for (int base = 0; base < UnitCount(t); ++base) {
            for (int unit = 0; unit < UnitCount(t); ++unit) {
                const TUnitInfo info = GetUnitInfo(t, unit, base);
                for (double x : values) {
                    const double back = FromDisplay(ToDisplay(x, info.factor, info.offset), info.factor, info.offset);
                    // Relative to the value; on an offset scale (K, °F) the
                    // offset, in base units, adds to the magnitude involved.
                    const double scale = std::fabs(x) + std::fabs(info.offset / info.factor);
                    EXPECT_LE(std::fabs(back - x), 1e-12 * scale)
                        << UnitsTypeName(t) << " unit " << unit << " base " << base << " x " << x;
                }
            }
        }
    }
}

} // namespace

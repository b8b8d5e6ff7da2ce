/*
 * Holds the unit catalogue as constant tables and answers lookups on it. Each TUnitsType ordinal
 * indexes kTypes, whose entry points at a unit table, which several types may share, plus two
 * preset indexes. Every lookup goes through Lookup, which masks the ordinal and falls back to the
 * empty utNone entry. GetUnitInfo derives a factor relative to a chosen base unit, and ToDisplay
 * and FromDisplay apply factor and offset in both directions. Name and label searches try an exact
 * match before a case-insensitive one.
 */
#include "units/UnitCatalog.h"

#include "base/StringHelpers.h"

#include <algorithm>
#include <span>

namespace pelkaron {

namespace {

/// One display unit: display = internal x factor + offset.
struct UnitDef {
    // Text shown beside the value; UTF-8, and the key FindUnitLabel matches.
    const char* label;
    // Display units per internal unit; the first entry of every table has factor 1 and offset 0,
    // which makes it the internal unit, and no factor is zero, so FromDisplay's division is
    // defined for catalogue values.
    double factor;
    // Only the temperature table has non-zero offsets, and GetUnitInfo reads them only for
    // utTemperature.
    double offset;
    // printf-style format for the unit; FormatUnitValue and FormatUnitPair print with it when
    // fixed is set.
    const char* format;
};

/// One unit type: its name, its unit list and the preset indexes.
struct TypeDef {
    const char* name;
    // A view over one of the tables below; utPressure, utPressureSteam and utWaterPressDrop all
    // use kAirPressDropUnits and differ only in their presets.
    std::span<const UnitDef> units;
    // Preset indexes ("Metric" here, "Imperial" next) are returned by MetricUnitIndex and
    // ImperialUnitIndex without clamping, so each entry keeps them inside its own table.
    int metric;
    int imperial;
};

// Factors are display units per internal unit, to ten significant digits.
constexpr UnitDef kAirFlowPrimUnits[] = {
    {"m³/s", 1, 0, "%0.3f"},   {"m³/min", 60, 0, "%0.2f"},       {"m³/hr", 3600, 0, "%0.0f"},
    {"l/s", 1000, 0, "%0.0f"}, {"cfm", 2118.880003, 0, "%0.2f"},
};
// The internal unit here is l/s, not m³/s as in kAirFlowPrimUnits, so the same stored number means
// a different flow; these factors are the primary table's divided by 1000.
constexpr UnitDef kAirFlowSmallUnits[] = {
    {"l/s", 1, 0, "%0.1f"},
    {"m³/min", 0.06, 0, "%0.2f"},
    {"cfm", 2.118880003, 0, "%0.3f"},
};
constexpr UnitDef kAirFlowRateUnits[] = {
    {"m³/s/m²", 1, 0, "%0.3f"},   {"m³/min/m²", 60, 0, "%0.2f"},        {"m³/hr/m²", 3600, 0, "%0.0f"},
    {"l/s/m²", 1000, 0, "%0.0f"}, {"cfm/ft²", 196.8503937, 0, "%0.2f"},
};
constexpr UnitDef kAirPressDropUnits[] = {
    {"kPa", 1, 0, "%0.3f"},
    {"Pa", 1000, 0, "%0.0f"},
    {"Psi", 0.1450376808, 0, "%0.4f"},
    {"Bar", 0.01, 0, "%0.5f"},
    {"Atm", 0.00986923, 0, "%0.5f"},
    {"InchWg", 4.01463076, 0, "%0.4f"},
    {"InchHg", 0.2952998016, 0, "%0.4f"}, // 1 inHg = 3.386389 kPa
    {"mHead", 0.1019716213, 0, "%0.4f"},
};
constexpr UnitDef kAltitudeUnits[] = {
    {"m", 1, 0, "%0.1f"},
    {"ft", 3.280839895, 0, "%0.1f"},
};
constexpr UnitDef kAngularSpeedUnits[] = {
    {"rpm", 1, 0, "%0.0f"},
    {"Rad/s", 0.1047197551, 0, "%0.3f"},
    {"Rev/s", 0.01666666667, 0, "%0.0f"},
};
constexpr UnitDef kAreaUnits[] = {
    {"m²", 1, 0, "%0.1f"},
    {"cm²", 10000, 0, "%0.1f"},
    {"mm²", 1000000, 0, "%0.0f"},
    {"inch²", 1550.0031, 0, "%0.2f"},
    {"ft²", 10.76391042, 0, "%0.1f"},
};
constexpr UnitDef kCondensateRateUnits[] = {
    {"g/s", 1, 0, "%0.1f"},
    {"kg/s", 0.001, 0, "%0.4f"},
    {"kg/min", 0.06, 0, "%0.3f"},
    {"lb/hr", 7.936641439, 0, "%0.3f"},
};
constexpr UnitDef kConductanceUnits[] = {
    {"kW/°C", 1, 0, "%0.3f"},
    {"W/°C", 1000, 0, "%0.0f"},
    {"MBH/°F", 1.895633976, 0, "%0.3f"},
    {"Btu/h°F", 1895.633976, 0, "%0.0f"},
};
constexpr UnitDef kConductivityUnits[] = {
    {"kW/mK", 1, 0, "%0.6g"},
    {"W/mK", 1000, 0, "%0.6g"},
    {"mW/mK", 1000000, 0, "%0.6g"},
    {"Btu/hr·ft°F", 577.7, 0, "%0.6g"},
};
constexpr UnitDef kDensityUnits[] = {
    {"kg/m³", 1, 0, "%0.5g"},
    {"mg/L", 1000, 0, "%0.1g"},
    {"lb/ft³", 0.06242796058, 0, "%0.4g"},
};
constexpr UnitDef kDiameterUnits[] = {
    {"m", 1, 0, "%0.3f"},
    {"mm", 1000, 0, "%0.0f"},
    {"inch", 39.37007874, 0, "%0.2f"},
    {"1/8\"", 314.9606299, 0, "%0.0f"},
    {"ft", 3.280839895, 0, "%0.3f"},
};
constexpr UnitDef kDutyPrimUnits[] = {
    {"kW", 1, 0, "%0.3f"},
    {"W", 1000, 0, "%0.0f"},
    {"Btu/hr", 3412.141156, 0, "%0.0f"},
    {"MBh", 3.412141156, 0, "%0.3f"},
    {"kcal/hr", 859.184, 0, "%0.1f"},
};
constexpr UnitDef kDutyRateUnits[] = {
    {"W/m²", 1, 0, "%0.1f"},
    {"kW/m²", 0.001, 0, "%0.3f"},
    {"Btu/hr·ft²", 0.3169982863, 0, "%0.1f"},
    {"MBh/ft²", 0.0003169982863, 0, "%0.3f"},
    {"kcal/hr·ft²", 0.07982080552, 0, "%0.1f"},
};
constexpr UnitDef kEnergyUnits[] = {
    {"kJ", 1, 0, "%0.3f"},
    {"J", 1000, 0, "%0.0f"},
    {"kW-hr", 0.0002777777778, 0, "%0.5g"},
    {"W-hr", 0.2777777778, 0, "%0.5g"},
    {"Btu", 0.9478169879, 0, "%0.5g"},
};
constexpr UnitDef kEnthalpyUnits[] = {
    {"kJ/kg", 1, 0, "%0.1f"},
    {"Btu/lb", 0.4299226139, 0, "%0.1f"},
};
constexpr UnitDef kFinDensityUnits[] = {
    {"fpi", 1, 0, "%0.4f"},
    {"fin/mm", 0.03937007874, 0, "%0.5f"},
    {"fins/m", 39.37007874, 0, "%0.3f"},
    {"fins/ft", 12, 0, "%0.3f"},
};
constexpr UnitDef kHeatOfRespirUnits[] = {
    {"kJ/kg/day", 1, 0, "%0.2f"},
    {"Btu/lb/day", 0.4299226139, 0, "%0.2f"},
};
constexpr UnitDef kHeatTransCoeffUnits[] = {
    {"W/m²°C", 1, 0, "%0.5g"},
    {"Btu/hr·ft²°F", 0.1761183515, 0, "%0.5g"},
};
constexpr UnitDef kHumidityUnits[] = {
    {"kg/kg", 1, 0, "%0.4f"},
    {"g/kg", 1000, 0, "%0.2f"},
    {"gr/lb", 7000, 0, "%0.1f"},
};
constexpr UnitDef kLengthBigUnits[] = {
    {"m", 1, 0, "%0.2f"},
    {"ft", 3.280839895, 0, "%0.1f"},
};
constexpr UnitDef kLengthMeasureUnits[] = {
    {"m", 1, 0, "%0.3f"},
    {"cm", 100, 0, "%0.2f"},
    {"mm", 1000, 0, "%0.1f"},
    {"inch", 39.37007874, 0, "%0.2f"},
    {"ft", 3.280839895, 0, "%0.3f"},
};
constexpr UnitDef kLengthSmallUnits[] = {
    {"mm", 1, 0, "%0.4f"},
    {"um", 1000, 0, "%0.1f"},
    {"Thou\"", 39.37007874, 0, "%0.3f"},
};
constexpr UnitDef kMassUnits[] = {
    {"kg", 1, 0, "%0.0f"},
    {"ton SI", 0.001, 0, "%0.3f"},
    {"lb", 2.204622622, 0, "%0.1f"},
};
constexpr UnitDef kMassFlowUnits[] = {
    {"kg/s", 1, 0, "%0.3f"},           {"g/s", 1000, 0, "%0.0f"},           {"kg/hr", 3600, 0, "%0.1f"},
    {"lb/s", 2.204622622, 0, "%0.4f"}, {"lb/min", 132.2773573, 0, "%0.2f"}, {"lb/hr", 7936.641439, 0, "%0.0f"},
};
constexpr UnitDef kMassFluxUnits[] = {
    {"kg/m²s", 1, 0, "%0.3f"},
    {"g/m²s", 1000, 0, "%0.0f"},
    {"kg/m²hr", 3600, 0, "%0.1f"},
    {"lb/ft²s", 0.2048161436, 0, "%0.4f"},
    {"lb/ft²min", 12.28896862, 0, "%0.2f"},
    {"lb/ft²hr", 737.338117, 0, "%0.0f"},
};
constexpr UnitDef kMetRateUnits[] = {
    {"W/P", 1, 0, "%0.1f"},
    {"Btu/hr/P", 3.412141156, 0, "%0.0f"},
};
constexpr UnitDef kPeopleDensityUnits[] = {
    {"m²/P", 1, 0, "%0.1f"},
    {"ft²/P", 10.76391042, 0, "%0.2f"},
};
constexpr UnitDef kPowerUnits[] = {
    {"kW", 1, 0, "%0.3f"},
    {"W", 1000, 0, "%0.0f"},
    {"HP", 1.341021859, 0, "%0.2f"},
};
constexpr UnitDef kPressureBarUnits[] = {
    {"kPa", 1, 0, "%0.3f"},
    {"Psi", 0.1450376808, 0, "%0.4f"},
    {"Bar", 0.01, 0, "%0.5f"},
    {"Atm", 0.00986923, 0, "%0.5f"},
    {"InchHg", 0.2952998016, 0, "%0.4f"}, // 1 inHg = 3.386389 kPa
    {"mHead", 0.1019716213, 0, "%0.4f"},
};
constexpr UnitDef kPressureRateGasUnits[] = {
    {"Pa/m", 1, 0, "%0.2f"},
    {"kPa/m", 0.001, 0, "%0.5f"},
    {"iwg/100'", 0.1223659456, 0, "%0.4f"},
    {"Psi/ft", 4.42074851e-05, 0, "%0.6f"},
};
// fraction and ratio share factor 1, so switching between them changes only the label.
constexpr UnitDef kProportionUnits[] = {
    {"fraction", 1, 0, "%0.3f"},
    {"%", 100, 0, "%0.1f"},
    {"ratio", 1, 0, "%0.3f"},
};
constexpr UnitDef kSpecificHeatUnits[] = {
    {"kJ/kg·K", 1, 0, "%0.4g"},
    {"Btu/lb°F", 0.2388344877, 0, "%0.4g"},
};
constexpr UnitDef kSpecificVolUnits[] = {
    {"m³/kg", 1, 0, "%0.3f"},
    {"ft³/lb", 16.01846337, 0, "%0.3f"},
};
// 20 °C shows as 20 x 1.8 + 32 = 68 °F and as 20 + 273.15 = 293.15 K; utTemperatureChange shares
// this table but drops offsets, so a 10 °C change shows as 18 °F.
constexpr UnitDef kTemperatureUnits[] = {
    {"°C", 1, 0, "%0.1f"},
    {"°F", 1.8, 32, "%0.1f"},
    {"K", 1, 273.15, "%0.2f"},
};
constexpr UnitDef kThermalCapacityUnits[] = {
    {"W-hr/m²°C", 1, 0, "%0.1f"}, {"Btu/ft²°F", 0.1761101841, 0, "%0.1f"}, // 3.6 kJ / 1.05505585 kJ/Btu x 0.3048² / 1.8
};
constexpr UnitDef kThermalResistUnits[] = {
    {"m²°C/W", 1, 0, "%0.4f"},
    {"ft²·hr·°F/Btu", 5.678264134, 0, "%0.3f"},
};
constexpr UnitDef kTimeUnits[] = {
    {"sec", 1, 0, "%0.0f"},
    {"min", 0.01666666667, 0, "%0.2f"},
    {"hr", 0.0002777777778, 0, "%0.4f"},
};
constexpr UnitDef kVelocityUnits[] = {
    {"m/s", 1, 0, "%0.2f"},
    {"fpm", 196.8503937, 0, "%0.1f"},
};
constexpr UnitDef kViscosityUnits[] = {
    {"kg/m·s", 1, 0, "%0.6g"},
    {"N·s/m²", 1, 0, "%0.6g"},
    {"µPa·s", 1000000, 0, "%0.6g"},
    {"cP", 1000, 0, "%0.6g"},
    {"lbm/ft·s", 0.6719689751, 0, "%0.6g"}, // 0.3048 / 0.45359237
    {"lbf·s/ft²", 0.020885, 0, "%0.6g"},
    {"lbf·hr/ft²", 5.8014e-06, 0, "%0.6g"},
};
constexpr UnitDef kVolumeUnits[] = {
    {"m³", 1, 0, "%0.4f"},      {"litre", 1000, 0, "%0.2f"},  {"cc", 1000000, 0, "%0.0f"},
    {"ft³", 35.32, 0, "%0.4f"}, {"inch³", 61023, 0, "%0.1f"},
};
constexpr UnitDef kVolumeFluidUnits[] = {
    {"kl", 1, 0, "%0.3f"},
    {"litre", 1000, 0, "%0.5g"},
    {"IP Gal", 220, 0, "%0.5g"},
    {"US Gal", 264.1720524, 0, "%0.5g"},
};
constexpr UnitDef kWaterFlowUnits[] = {
    {"l/s", 1, 0, "%0.3f"},     {"l/min", 60, 0, "%0.2f"},   {"dm³/hr", 3600, 0, "%0.2f"},
    {"m³/hr", 3.6, 0, "%0.2f"}, {"m³/s", 0.001, 0, "%0.4f"}, {"usgpm", 15.85032314, 0, "%0.1f"},
};

// Each entry's position must equal its TUnitsType ordinal, since Lookup reads kTypes[ordinal] and
// UnitsTypeFromName casts the position back to a type; the name strings are what UnitsTypeName
// returns and UnitsTypeFromName matches.
constexpr TypeDef kTypes[kUnitsTypeCount] = {
    {"utNone", {}, 0, 0},
    {"utAirFlowPrim", kAirFlowPrimUnits, 0, 4},
    {"utAirFlowSec", kAirFlowPrimUnits, 3, 4},
    {"utAirFlowSmall", kAirFlowSmallUnits, 0, 2},
    {"utAirFlowRate", kAirFlowRateUnits, 3, 4},
    {"utAirPressDrop", kAirPressDropUnits, 1, 5},
    {"utAltitude", kAltitudeUnits, 0, 1},
    {"utAngularSpeed", kAngularSpeedUnits, 0, 0},
    {"utArea", kAreaUnits, 0, 4},
    {"utCondensateRate", kCondensateRateUnits, 0, 3},
    {"utConductance", kConductanceUnits, 0, 2},
    {"utConductivity", kConductivityUnits, 1, 3},
    {"utDensity", kDensityUnits, 0, 2},
    {"utDiameter", kDiameterUnits, 1, 2},
    {"utDutyPrim", kDutyPrimUnits, 0, 2},
    {"utDutySec", kDutyPrimUnits, 1, 2},
    {"utDutyRate", kDutyRateUnits, 0, 2},
    {"utEnergy", kEnergyUnits, 2, 4},
    {"utEnthalpy", kEnthalpyUnits, 0, 1},
    {"utFinDensity", kFinDensityUnits, 2, 0},
    {"utHeatOfRespir", kHeatOfRespirUnits, 0, 1},
    {"utHeatTransCoeff", kHeatTransCoeffUnits, 0, 1},
    {"utHumidity", kHumidityUnits, 1, 2},
    {"utLengthBig", kLengthBigUnits, 0, 1},
    {"utLengthMeasure", kLengthMeasureUnits, 2, 3},
    {"utLengthPrim", kLengthMeasureUnits, 0, 4},
    {"utLengthSec", kLengthMeasureUnits, 2, 3},
    {"utLengthSmall", kLengthSmallUnits, 0, 2},
    {"utMass", kMassUnits, 0, 2},
    {"utMassFlow", kMassFlowUnits, 0, 3},
    {"utMassFlowGas", kMassFlowUnits, 2, 5},
    {"utMassFlux", kMassFluxUnits, 0, 3},
    {"utMetRate", kMetRateUnits, 0, 1},
    {"utPeopleDensity", kPeopleDensityUnits, 0, 1},
    {"utPower", kPowerUnits, 0, 2},
    {"utPressure", kAirPressDropUnits, 0, 2},
    {"utPressureBar", kPressureBarUnits, 0, 4},
    {"utPressureSteam", kAirPressDropUnits, 3, 2},
    {"utPressureRateGas", kPressureRateGasUnits, 0, 2},
    {"utPressureRateLiquid", kPressureRateGasUnits, 1, 3},
    {"utProportion", kProportionUnits, 0, 0},
    {"utSpecificHeat", kSpecificHeatUnits, 0, 1},
    {"utSpecificVol", kSpecificVolUnits, 0, 1},
    {"utTemperature", kTemperatureUnits, 0, 1},
    {"utTemperatureChange", kTemperatureUnits, 0, 1},
    {"utThermalCapacity", kThermalCapacityUnits, 0, 1},
    {"utThermalResist", kThermalResistUnits, 0, 1},
    {"utTime", kTimeUnits, 0, 1},
    {"utVelocity", kVelocityUnits, 0, 1},
    {"utViscosity", kViscosityUnits, 0, 4},
    {"utVolume", kVolumeUnits, 0, 3},
    {"utVolumeFluid", kVolumeFluidUnits, 0, 3},
    {"utWaterFlow", kWaterFlowUnits, 0, 5},
    {"utWaterPressDrop", kAirPressDropUnits, 0, 2},
};

// The mask keeps the low seven bits, so an ordinal with higher bits set resolves like its low
// bits; a masked ordinal at or past kUnitsTypeCount gets the utNone entry with its empty list.
const TypeDef& Lookup(TUnitsType type)
{
    const int ordinal = static_cast<int>(type) & 0x7F;
    return ordinal < kUnitsTypeCount ? kTypes[ordinal] : kTypes[utNone];
}

} // namespace

TUnitInfo GetUnitInfo(TUnitsType type, int unit, int base)
{
    TUnitInfo info;
    const TypeDef& def = Lookup(type);
    // utNone, or any ordinal that resolves to it, keeps the TUnitInfo defaults: format "%0.1f",
    // factor 1, offset 0, empty label.
    if (def.units.empty())
        return info;
    // Both indexes are clamped into the list; with the three temperature units, unit 7 becomes 2
    // (K) and -1 becomes 0.
    const UnitDef& u = def.units[static_cast<size_t>(ClampUnitIndex(type, unit))];
    const UnitDef& b = def.units[static_cast<size_t>(ClampUnitIndex(type, base))];
    info.format = u.format;
    info.label = u.label;
    // Relative to the base unit, not the internal one: for utDutyPrim, Btu/hr (3412.141156) over
    // base W (1000) gives 3.412141156, so 1 W stored shows as about 3.412 Btu/hr.
    info.factor = u.factor / b.factor;
    // The offset comes from the display unit alone and only for utTemperature, so
    // utTemperatureChange converts differences without the 32 °F shift.
    info.offset = (static_cast<int>(type) & 0x7F) == utTemperature ? u.offset : 0.0;
    return info;
}

int UnitCount(TUnitsType type) { return static_cast<int>(Lookup(type).units.size()); }

// Labels come out in index order, matching the indexes GetUnitInfo and FindUnitLabel use.
std::vector<std::string> UnitLabels(TUnitsType type)
{
    std::vector<std::string> labels;
    for (const UnitDef& u : Lookup(type).units)
        labels.emplace_back(u.label);
    return labels;
}

// An empty list (utNone) has no valid range, so the index passes through; GetUnitInfo returns
// before indexing in that case.
int ClampUnitIndex(TUnitsType type, int index)
{
    const int count = UnitCount(type);
    if (count == 0)
        return index;
    return std::clamp(index, 0, count - 1);
}

int MetricUnitIndex(TUnitsType type) { return Lookup(type).metric; }

int ImperialUnitIndex(TUnitsType type) { return Lookup(type).imperial; }

// Two passes, so an exact match anywhere wins over an earlier entry that matches only when case is
// ignored; "pa" in kAirPressDropUnits finds "Pa" at index 1 on the second pass.
std::optional<int> FindUnitLabel(TUnitsType type, std::string_view label)
{
    const auto units = Lookup(type).units;
    for (size_t i = 0; i < units.size(); ++i)
        if (label == units[i].label)
            return static_cast<int>(i);
    for (size_t i = 0; i < units.size(); ++i)
        if (SameText(label, units[i].label))
            return static_cast<int>(i);
    return std::nullopt;
}

std::string_view UnitsTypeName(TUnitsType type) { return Lookup(type).name; }

// Same two-pass search over the type names; "uttemperature" is found on the second pass.
std::optional<TUnitsType> UnitsTypeFromName(std::string_view name)
{
    for (int i = 0; i < kUnitsTypeCount; ++i)
        if (name == kTypes[i].name)
            return static_cast<TUnitsType>(i);
    for (int i = 0; i < kUnitsTypeCount; ++i)
        if (SameText(name, kTypes[i].name))
            return static_cast<TUnitsType>(i);
    return std::nullopt;
}

// Multiplies and adds in long double and rounds once to double; 20 x 1.8 + 32 gives 68.
double ToDisplay(double x, double factor, double offset)
{
    return static_cast<double>(static_cast<long double>(x) * factor + offset);
}

// Undoes ToDisplay: 68 gives (68 - 32) / 1.8 = 20; factor must be non-zero, which every catalogue
// entry and the TUnitInfo default are.
double FromDisplay(double y, double factor, double offset)
{
    return static_cast<double>((static_cast<long double>(y) - offset) / factor);
}

} // namespace pelkaron

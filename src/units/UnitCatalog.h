#pragma once
// The unit catalogue: for every unit type the ordered list of display units
// with label, factor, offset and default number format, and the unit chosen by
// the "Metric" and "Imperial" presets. The catalogue is constant data compiled
// into the program.
//
// A value is held in the type's internal unit (index 0 of its list) and shown
// as display = internal x factor + offset. Every operation masks the type with
// 0x7F; ordinals 54 to 127 behave like utNone. Labels are UTF-8.

#include "units/UnitsType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// What a control needs to show a value in one unit.
struct TUnitInfo {
    std::string format = "%0.1f"; ///< the unit's default number format
    double offset = 0.0;          ///< display = internal x factor + offset
    double factor = 1.0;          ///< display units per base unit
    std::string label;            ///< "°C", "kPa" ... (empty for utNone)
};

/// Format, factor, offset and label of `unit` relative to `base` (both
/// indexes into type's list): factor = factor[unit] / factor[base]; offset =
/// offset[unit] for utTemperature and 0 for every other type (a temperature
/// change of 1 K is 1.8 °F). utNone gives "%0.1f", factor 1, offset 0 and no
/// label. Indexes outside the list are clamped into it.
TUnitInfo GetUnitInfo(TUnitsType type, int unit, int base);

/// Number of units in type's list (0 for utNone).
int UnitCount(TUnitsType type);

/// The labels of type's units in index order (empty for utNone).
std::vector<std::string> UnitLabels(TUnitsType type);

/// index clamped into 0 .. count - 1; for utNone the index is returned unchanged.
int ClampUnitIndex(TUnitsType type, int index);

/// The unit index the "Metric" / "Imperial" preset chooses for type (0 for utNone).
int MetricUnitIndex(TUnitsType type);
int ImperialUnitIndex(TUnitsType type);

/// Index of the unit whose label is `label` (exact match first, then ignoring
/// ASCII case), or nothing.
std::optional<int> FindUnitLabel(TUnitsType type, std::string_view label);

/// The catalogue name of a type ("utTemperature"); "utNone" for ordinals
/// beyond the catalogue.
std::string_view UnitsTypeName(TUnitsType type);

/// The type named `name` ("utTemperature", exact spelling first, then
/// ignoring ASCII case), or nothing.
std::optional<TUnitsType> UnitsTypeFromName(std::string_view name);

/// display = x x factor + offset, computed in extended precision.
double ToDisplay(double x, double factor, double offset);

/// x = (y - offset) / factor, computed in extended precision; the inverse of ToDisplay.
double FromDisplay(double y, double factor, double offset);

} // namespace pelkaron

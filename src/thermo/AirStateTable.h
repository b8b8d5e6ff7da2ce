#pragma once
// The rows of the moist-air state window: what each property row shows, the
// bounds its values must keep, the one-letter code of the input combination
// and the code of the XML copy. The window's grid, the ".psx" reader and the
// XML copy all take them from here.

#include "persist/TableXml.h"
#include "thermo/AirState.h"
#include "units/UnitsType.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// One property row of the state window (rows 2 ... 12; row 1 is the name).
struct TAirStateRow {
    std::string_view caption; ///< "Dry Bulb"
    std::string_view format;  ///< number format of the value, "%0.1f"
    std::string_view units;   ///< the units text before a unit type is bound, "°C"
    double lo;                ///< lowest acceptable value, base units
    double hi;                ///< highest acceptable value, base units (lo == hi: no bounds)
    TUnitsType unitsType;
    int unitChoice;           ///< the unit shown in a new window
    char letter;              ///< code of the input combination (TAirCombin::kCodes)
    std::string_view xmlCode; ///< "db"
    int field;                ///< the TAirState field the row shows
};

/// Rows 2 ... 12 in grid order: pressure, dry bulb, wet bulb, enthalpy,
/// humidity ratio, relative humidity, dew point, vapour pressure, saturation
/// pressure, density, specific heat.
extern const std::array<TAirStateRow, 11> kAirStateRows;

/// The grid's definition lines: the header, "Name; %S", then one line per
/// row of kAirStateRows with its bounds ("Pressure; %0.3f; kPa;; 60; 130");
/// the specific heat is read-only.
std::vector<std::string> AirStateFieldLines();

/// The state's moist-air XML text, one line each ending with CR LF:
///   <?xml version="1.0" encoding="UTF-8"?>
///   <?xml-stylesheet type="text/xsl" href="airstate.xsl"?>
///   <airstate>
///     <properties name="Moist Air">
///       <item code="pa" caption="Pressure" units="kPa">101.325</item>  (one per row)
///     </properties>
///   </airstate>
/// rows are the grid's rows 2 ... 12 (caption, value text, units text); names,
/// texts and attributes are escaped.
std::string AirStateXml(std::string_view name, const std::vector<TTableRow>& rows);

} // namespace pelkaron

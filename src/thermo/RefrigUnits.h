#pragma once
// The display units of refrigerant quantities in coil reports: one unit index
// (into the unit list of its unit type) per quantity, kept in the settings
// section "Coils".

#include "units/UnitsType.h"

#include <span>

namespace pelkaron {

class TSettingsStore;

/// The nine unit choices of refrigerant quantities. The program keeps one,
/// which the coil dialog reads and writes and the coil reports format with.
struct RefrigUnits {
    int Temp = 0;      // utTemperature
    int TempDiff = 0;  // utTemperatureChange
    int Press = 0;     // utPressure
    int Density = 0;   // utDensity
    int Enthalpy = 0;  // utEnthalpy
    int Massflow = 2;  // utMassFlowGas
    int dPRate = 1;    // utPressureRateLiquid
    int PipeConn = 2;  // utLengthMeasure
    int PressDrop = 0; // utPressure

    /// One settings key: its name, the unit type of its quantity and the field.
    struct Key {
        const char* name;
        TUnitsType type;
        int RefrigUnits::*index;
    };
    /// The keys in the order they are stored.
    static std::span<const Key> Keys();

    /// Reads every key of section "Coils" as an integer, the current index as
    /// default.
    void Read(const TSettingsStore& store);
    /// Writes all nine keys to section "Coils".
    void Write(TSettingsStore& store) const;

    bool operator==(const RefrigUnits&) const = default;
};

} // namespace pelkaron

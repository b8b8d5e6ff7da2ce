#pragma once
// The unit choices of the coil windows: one unit index per kind of value they
// show (barometer, altitude, entering air, air volume and velocity, design
// duty, air pressure drop, mass, lengths and face area of the fin-and-tube
// editor), with the refrigerant choices of the coil reports, all kept in
// section "Coils" of the shared settings store. "Metric" and "Imperial" give
// every choice its unit type's preset.

#include "thermo/RefrigUnits.h"
#include "units/UnitsType.h"

#include <span>

namespace pelkaron {

class TSettingsStore;

/// The coil windows' unit choices (indexes into each unit type's list).
struct TCoilUnitChoices {
    int Pressure = 0;    ///< "UnitsPressure", utPressureBar
    int Altitude = 0;    ///< "UnitsAltitude", utAltitude
    int AirOn = 0;       ///< "UnitsAirOn", utTemperature
    int AirVol = 0;      ///< "UnitsAirVol", utAirFlowPrim
    int AirVel = 0;      ///< "UnitsAirVel", utVelocity
    int DesDuty = 0;     ///< "UnitsDesDuty", utDutyPrim
    int PressDrop = 1;   ///< "UnitsPressDrop", utAirPressDrop (Pa)
    int Mass = 0;        ///< "UnitsMass", utMass
    int FATLength = 0;   ///< "UnitsFATLength", utLengthMeasure
    int FATFaceArea = 0; ///< "UnitsFATFaceArea", utArea
    RefrigUnits Refrig;  ///< "UnitsRefrig..." of the refrigerant reports

    /// One settings key: its name, the unit type of its values and the field.
    struct Key {
        const char* name;
        TUnitsType type;
        int TCoilUnitChoices::*index;
    };
    /// The keys of the coil windows (the refrigerant keys are RefrigUnits').
    static std::span<const Key> Keys();

    /// Reads every key of section "Coils", the current choice as default; an
    /// index outside its unit list is brought into it.
    void Read(const TSettingsStore& store);
    /// Writes every key; throws EFileWriteError.
    void Write(TSettingsStore& store) const;
    /// Every choice, the refrigerant ones too, takes its type's metric
    /// (imperial false) or imperial preset.
    void ApplyPreset(bool imperial);

    bool operator==(const TCoilUnitChoices&) const = default;
};

} // namespace pelkaron

/*
 * Reads, writes and presets the coil windows' unit choices through one table of keys. Each key
 * pairs a settings name and unit type with a pointer to the member it fills. Read, Write and
 * ApplyPreset each loop over that table, then handle the refrigerant choices through RefrigUnits'
 * own keys and members.
 */
#include "simulation/CoilUnitChoices.h"

#include "persist/SettingsStore.h"
#include "units/UnitCatalog.h"

namespace pelkaron {

namespace {

constexpr const char* kSection = "Coils";

// A member left out of this table is neither read, written nor preset. The table's order is the
// order Keys() returns and Write follows.
constexpr TCoilUnitChoices::Key kKeys[] = {
    {"UnitsPressure", utPressureBar, &TCoilUnitChoices::Pressure},
    {"UnitsAltitude", utAltitude, &TCoilUnitChoices::Altitude},
    {"UnitsAirOn", utTemperature, &TCoilUnitChoices::AirOn},
    {"UnitsAirVol", utAirFlowPrim, &TCoilUnitChoices::AirVol},
    {"UnitsAirVel", utVelocity, &TCoilUnitChoices::AirVel},
    {"UnitsDesDuty", utDutyPrim, &TCoilUnitChoices::DesDuty},
    {"UnitsPressDrop", utAirPressDrop, &TCoilUnitChoices::PressDrop},
    {"UnitsMass", utMass, &TCoilUnitChoices::Mass},
    {"UnitsFATLength", utLengthMeasure, &TCoilUnitChoices::FATLength},
    {"UnitsFATFaceArea", utArea, &TCoilUnitChoices::FATFaceArea},
};

} // namespace

std::span<const TCoilUnitChoices::Key> TCoilUnitChoices::Keys() { return kKeys; }

void TCoilUnitChoices::Read(const TSettingsStore& store)
{
    // The current value is the default, so a missing key keeps the choice. The stored index is
    // clamped into its unit type's list.
    for (const Key& k : kKeys)
        this->*k.index = ClampUnitIndex(k.type, store.ReadInteger(kSection, k.name, this->*k.index));
    Refrig.Read(store);
    // After Refrig reads its own keys, each of its indexes is clamped here by the same rule as the
    // coil keys.
    for (const RefrigUnits::Key& k : RefrigUnits::Keys())
        Refrig.*k.index = ClampUnitIndex(k.type, Refrig.*k.index);
}

void TCoilUnitChoices::Write(TSettingsStore& store) const
{
    for (const Key& k : kKeys)
        store.WriteInteger(kSection, k.name, this->*k.index);
    Refrig.Write(store);
}

void TCoilUnitChoices::ApplyPreset(bool imperial)
{
    // One lambda picks the metric or imperial preset, so both loops apply the same rule.
    auto preset = [imperial](TUnitsType type) { return imperial ? ImperialUnitIndex(type) : MetricUnitIndex(type); };
    for (const Key& k : kKeys)
        this->*k.index = preset(k.type);
    for (const RefrigUnits::Key& k : RefrigUnits::Keys())
        Refrig.*k.index = preset(k.type);
}

} // namespace pelkaron

/*
 * Builds the nine standard unit choices in a fixed order, switches them all to the "Metric" or
 * "Imperial" preset, and copies each choice's unit index to and from section "Units" of a value
 * store, keyed by the choice's name. The positional accessors in the header depend on the order of
 * registration in the constructor. The presets and SetIndexOf find choices by name. Loading uses
 * each choice's current index as the default.
 */
#include "units/UnitSettings.h"

#include "base/ValueStore.h"

namespace pelkaron {

namespace {

// Load and save both use this section name, so changing it leaves earlier stored choices unread.
const char* const kSection = "Units";

// Unit indexes within the lists of utLengthMeasure and utDutyPrim.
constexpr int kMillimetre = 2;
constexpr int kInch = 3;
// This indexes utDutyPrim's unit list, not the length list that kMillimetre and kInch index.
constexpr int kWatt = 1;

} // namespace

// The order here must match the indexes used by Pressure() … Power() (items_[0] to items_[8]).
// Inserting a choice in the middle shifts every later accessor.
TUnitSettings::TUnitSettings()
{
    // Only the barometric pressure uses its unit's fixed default format. Every other choice uses
    // the magnitude rule.
    RegisterUnitsCtrl("Barometer", "Pressure", utPressureBar, 0, 0, true);
    RegisterUnitsCtrl("Air", "Volume flow", utAirFlowPrim, 0, 0, false);
    RegisterUnitsCtrl("Air", "Velocity", utVelocity, 0, 0, false);
    RegisterUnitsCtrl("Coil model", "Length", utLengthMeasure, kMillimetre, 0, false);
    RegisterUnitsCtrl("Coil model", "Height", utLengthMeasure, kMillimetre, 0, false);
    RegisterUnitsCtrl("Thermo", "Temperature", utTemperature, 0, 0, false);
    RegisterUnitsCtrl("Thermo", "Temperature change", utTemperatureChange, 0, 0, false);
    RegisterUnitsCtrl("Duty", "Cooling", utDutyPrim, 0, 0, false);
    RegisterUnitsCtrl("Duty", "Power", utPower, 0, 0, false);
}

// The deque keeps references to earlier elements valid across emplace_back, which the returned
// reference relies on. TUnitsCtrl takes (category, name, fixed, unit, base, type), an order that
// differs from this method's parameters.
TUnitsCtrl& TUnitSettings::RegisterUnitsCtrl(std::string category, std::string name, TUnitsType type, int unit,
                                             int base, bool fixedFormat)
{
    return items_.emplace_back(std::move(category), std::move(name), fixedFormat, unit, base, type);
}

// Linear scan. With duplicate names, the first registered choice wins; an unknown name gives
// nullptr.
TUnitsCtrl* TUnitSettings::Find(std::string_view name)
{
    for (TUnitsCtrl& item : items_)
        if (item.Name() == name)
            return &item;
    return nullptr;
}

const TUnitsCtrl* TUnitSettings::Find(std::string_view name) const
{
    for (const TUnitsCtrl& item : items_)
        if (item.Name() == name)
            return &item;
    return nullptr;
}

// Does nothing for an unknown name.
void TUnitSettings::SetIndexOf(std::string_view name, int index)
{
    if (TUnitsCtrl* item = Find(name))
        item->SetUnitIndex(index);
}

// The per-item preset runs first and the overrides by name run after it; in the reverse order the
// preset would undo the overrides.
void TUnitSettings::ApplyMetric()
{
    for (TUnitsCtrl& item : items_)
        item.ApplyMetric();
    // Coil dimensions read best in mm and unit duties in W.
    SetIndexOf("Length", kMillimetre);
    SetIndexOf("Height", kMillimetre);
    SetIndexOf("Cooling", kWatt);
}

// "Cooling" has no override here, so it keeps utDutyPrim's imperial unit.
void TUnitSettings::ApplyImperial()
{
    for (TUnitsCtrl& item : items_)
        item.ApplyImperial();
    SetIndexOf("Length", kInch);
    SetIndexOf("Height", kInch);
}

// The default passed to ReadInteger is the current index, so a missing key leaves the choice
// unchanged. SetUnitIndex clamps a stored index that is outside the list.
void TUnitSettings::LoadUnitSettings(const TValueStore& store)
{
    for (TUnitsCtrl& item : items_)
        item.SetUnitIndex(store.ReadInteger(kSection, item.Name(), item.UnitIndex()));
}

// Writes every choice, whether or not it changed since loading.
void TUnitSettings::SaveUnitSettings(TValueStore& store) const
{
    for (const TUnitsCtrl& item : items_)
        store.WriteInteger(kSection, item.Name(), item.UnitIndex());
}

} // namespace pelkaron

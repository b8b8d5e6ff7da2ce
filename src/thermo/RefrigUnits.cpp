/*
 * Reads and writes the nine refrigerant display-unit indices as integers in settings section
 * "Coils", driven by a single table of key names and member pointers.
 */
#include "thermo/RefrigUnits.h"

#include "persist/SettingsStore.h"

namespace pelkaron {

namespace {

constexpr const char* kSection = "Coils";

// Each entry ties a key to its field through a member pointer, so Read, Write and Keys share one
// order; Press and PressDrop use the same unit type.
constexpr RefrigUnits::Key kKeys[] = {
    {"UnitsRefrigTemp", utTemperature, &RefrigUnits::Temp},
    {"UnitsRefrigTempDiff", utTemperatureChange, &RefrigUnits::TempDiff},
    {"UnitsRefrigPress", utPressure, &RefrigUnits::Press},
    {"UnitsRefrigDensity", utDensity, &RefrigUnits::Density},
    {"UnitsRefrigEnthalpy", utEnthalpy, &RefrigUnits::Enthalpy},
    {"UnitsRefrigMassflow", utMassFlowGas, &RefrigUnits::Massflow},
    {"UnitsRefrigdPRate", utPressureRateLiquid, &RefrigUnits::dPRate},
    {"UnitsRefrigPipeConn", utLengthMeasure, &RefrigUnits::PipeConn},
    {"UnitsRefrigPressDrop", utPressure, &RefrigUnits::PressDrop},
};

} // namespace

std::span<const RefrigUnits::Key> RefrigUnits::Keys() { return kKeys; }

void RefrigUnits::Read(const TSettingsStore& store)
{
    // The field's current value is the default, so a missing key leaves it unchanged.
    for (const Key& k : kKeys)
        this->*k.index = store.ReadInteger(kSection, k.name, this->*k.index);
}

void RefrigUnits::Write(TSettingsStore& store) const
{
    for (const Key& k : kKeys)
        store.WriteInteger(kSection, k.name, this->*k.index);
}

} // namespace pelkaron

#pragma once
// The application-wide unit choices: one TUnitsCtrl per kind of value the main
// window shows (barometric pressure, air flow, temperatures, duties ...), in a
// fixed order, with the "Metric" and "Imperial" commands and their load and
// save in section "Units" of the per-user settings store. The program creates
// one TUnitSettings and hands it to whoever shows values; tests make their own.

#include "units/UnitsCtrl.h"

#include <deque>
#include <string>
#include <string_view>

namespace pelkaron {

class TValueStore;

/// The registry of application-wide unit choices, in registration order.
class TUnitSettings {
public:
    /// The nine standard choices, in this order: "Pressure" (barometer),
    /// "Volume flow", "Velocity", "Length", "Height", "Temperature",
    /// "Temperature change", "Cooling", "Power"; all in their internal units
    /// except Length and Height, which show mm.
    TUnitSettings();

    /// Appends a choice; the reference stays valid while this object lives.
    TUnitsCtrl& RegisterUnitsCtrl(std::string category, std::string name, TUnitsType type, int unit, int base,
                                  bool fixedFormat);

    /// The choices in registration order.
    const std::deque<TUnitsCtrl>& Items() const { return items_; }
    std::deque<TUnitsCtrl>& Items() { return items_; }

    /// The choice with settings key `name`, or null.
    TUnitsCtrl* Find(std::string_view name);
    const TUnitsCtrl* Find(std::string_view name) const;

    /// The nine standard choices (valid for an object built by the default
    /// constructor): barometric pressure (kPa), air volume flow (m³/s), face
    /// velocity (m/s), coil length and height (m), all temperatures (°C),
    /// temperature steps (K), cooling and heat rejection (kW), compressor power (kW).
    TUnitsCtrl& Pressure() { return items_[0]; }
    TUnitsCtrl& VolumeFlow() { return items_[1]; }
    TUnitsCtrl& Velocity() { return items_[2]; }
    TUnitsCtrl& Length() { return items_[3]; }
    TUnitsCtrl& Height() { return items_[4]; }
    TUnitsCtrl& Temperature() { return items_[5]; }
    TUnitsCtrl& TemperatureChange() { return items_[6]; }
    TUnitsCtrl& Cooling() { return items_[7]; }
    TUnitsCtrl& Power() { return items_[8]; }
    const TUnitsCtrl& Pressure() const { return items_[0]; }
    const TUnitsCtrl& VolumeFlow() const { return items_[1]; }
    const TUnitsCtrl& Velocity() const { return items_[2]; }
    const TUnitsCtrl& Length() const { return items_[3]; }
    const TUnitsCtrl& Height() const { return items_[4]; }
    const TUnitsCtrl& Temperature() const { return items_[5]; }
    const TUnitsCtrl& TemperatureChange() const { return items_[6]; }
    const TUnitsCtrl& Cooling() const { return items_[7]; }
    const TUnitsCtrl& Power() const { return items_[8]; }

    /// "Metric": every choice takes its type's metric unit, then "Length" and
    /// "Height" show mm and "Cooling" shows W.
    void ApplyMetric();
    /// "Imperial": every choice takes its type's imperial unit, then "Length"
    /// and "Height" show inch.
    void ApplyImperial();

    /// Reads every choice's unit index from key Name of section "Units"
    /// (missing keys keep the current unit; indexes outside the list are clamped).
    void LoadUnitSettings(const TValueStore& store);
    /// Writes every choice's unit index to key Name of section "Units".
    /// Throws EFileWriteError when the store cannot be written.
    void SaveUnitSettings(TValueStore& store) const;

private:
    void SetIndexOf(std::string_view name, int index);

    std::deque<TUnitsCtrl> items_;
};

} // namespace pelkaron

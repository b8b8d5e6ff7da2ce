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

/// The registry of application-wide unit choices, in registration order.
class TUnitSettings {
public:
    /// The nine standard choices, in this order: "Pressure" (barometer),
    /// "Volume flow", "Velocity", "Length", "Height", "Temperature",
    /// "Temperature change", "Cooling", "Power"; all in their internal units.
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

    /// The nine standard choices (valid for an object built by the default constructor).
    TUnitsCtrl& Pressure() { return items_[0]; }          ///< barometric pressure, kPa
    TUnitsCtrl& VolumeFlow() { return items_[1]; }        ///< air volume flow, m³/s
    TUnitsCtrl& Velocity() { return items_[2]; }          ///< face velocity, m/s
    TUnitsCtrl& Length() { return items_[3]; }            ///< coil length, m
    TUnitsCtrl& Height() { return items_[4]; }            ///< coil height, m
    TUnitsCtrl& Temperature() { return items_[5]; }       ///< all temperatures, °C
    TUnitsCtrl& TemperatureChange() { return items_[6]; } ///< temperature steps, K
    TUnitsCtrl& Cooling() { return items_[7]; }           ///< cooling, heat rejection, kW
    TUnitsCtrl& Power() { return items_[8]; }             ///< compressor power, kW

    /// "Metric": every choice takes its type's metric unit, then "Length" and
    /// "Height" show mm and "Cooling" shows W.
    void ApplyMetric();
    /// "Imperial": every choice takes its type's imperial unit, then "Length"
    /// and "Height" show inch.
    void ApplyImperial();

private:
    void SetIndexOf(std::string_view name, int index);

    std::deque<TUnitsCtrl> items_;
};

} // namespace pelkaron

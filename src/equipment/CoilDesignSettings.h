#pragma once
// The design values a coil's auto-sizing works with (aspect ratio, design
// face velocity, rows and fin density, fouling), with the typical entering
// conditions, as the design settings window keeps them per user: their
// limits, their settings section and how they reach the coil.

#include "persist/SettingsStore.h"

#include <string>
#include <string_view>

namespace pelkaron {

class TCoil;

/// The values of the design settings window.
struct TCoilDesignSettings {
    double Aspect = 1.4;             ///< finned length over fin height
    double Vf = 2.5;                 ///< design face velocity, m/s
    int Rows = 4;                    ///< design rows deep
    int Fins = 10;                   ///< design fin density, fins per inch
    std::string AirOn = "25.0/17.0"; ///< typical entering air "db/wb", °C
    double FluidIn = 6.0;            ///< typical fluid inlet temperature, °C
    bool UseFouling = true;          ///< include fouling factors

    bool operator==(const TCoilDesignSettings&) const = default;
};

/// The settings section of the window.
inline constexpr const char* kCoilSettingsSection = "CoilSettingsForm";

/// The limits the window's edits keep when they are left.
double LimitAspect(double aspect); ///< 0.5 ... 5
double LimitDesignVf(double vf);   ///< 1 ... 5 m/s
int LimitDesignRows(double rows);  ///< a whole number, 1 ... 6
int LimitDesignFins(double fins);  ///< a whole number, 8 ... 12 per inch
int LimitFluidIn(double t);        ///< a whole number, −60 ... 250 °C
/// The entering air text as "%0.1f/%0.1f" at pressure P (kPa): "db/wb", or a
/// lone dry bulb at 45 % relative humidity. A text that holds no air state
/// gives fallback.
std::string NormalizeDesignAirOn(std::string_view text, double P, std::string_view fallback);

/// The coil's defaults ("Restore Defaults"): its default aspect ratio, face
/// velocity, rows, fins and entering air, its design fluid inlet temperature
/// and its fouling switch.
TCoilDesignSettings CoilDefaultSettings(const TCoil& coil);

/// The settings stored in section "CoilSettingsForm", each missing (or
/// unreadable) value taken from CoilDefaultSettings, every value within the
/// limits above.
TCoilDesignSettings ReadCoilDesignSettings(const TSettingsStore& store, const TCoil& coil);
/// Stores the settings; throws EFileWriteError.
void WriteCoilDesignSettings(TSettingsStore& store, const TCoilDesignSettings& s);

/// Aspect ratio, design face velocity, rows, fins and the fouling switch go
/// to the coil (the entering air and fluid temperature are only stored).
void ApplyDesignSettings(TCoil& coil, const TCoilDesignSettings& s);

} // namespace pelkaron

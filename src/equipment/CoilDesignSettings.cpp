/*
 * Keeps the per-user design values for coil auto-sizing within fixed limits, and moves them
 * between the settings store, a coil's defaults and the coil itself. ReadCoilDesignSettings starts
 * from CoilDefaultSettings, so any key the store lacks takes the coil's own value, and every value
 * it reads goes through the Limit functions. WriteCoilDesignSettings stores the values unchanged.
 * ApplyDesignSettings clamps them again and passes on only the sizing values.
 */
#include "equipment/CoilDesignSettings.h"

#include "base/Format.h"
#include "equipment/Coil.h"
#include "thermo/AirStateText.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

// Used by NormalizeDesignAirOn when the text gives a dry bulb alone.
constexpr double kDesignAirRh = 0.45; // relative humidity of a lone dry bulb

// Rounds to the nearest whole number, then clamps to [lo, hi]. For 1 ... 6, a value of 2.6 gives 3
// and 7.4 gives 6. NaN or an infinity gives lo.
int WholeWithin(double v, int lo, int hi)
{
    if (!std::isfinite(v))
        return lo;
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(lo), static_cast<double>(hi)));
}

// Clamps to [lo, hi]; a non-finite value gives lo, so a NaN aspect becomes 0.5.
double Within(double v, double lo, double hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

} // namespace

double LimitAspect(double aspect) { return Within(aspect, 0.5, 5.0); }
double LimitDesignVf(double vf) { return Within(vf, 1.0, 5.0); }
int LimitDesignRows(double rows) { return WholeWithin(rows, 1, 6); }
int LimitDesignFins(double fins) { return WholeWithin(fins, 8, 12); }
// A non-finite temperature gives 0 here, not the lower limit of −60 that WholeWithin alone would
// give.
int LimitFluidIn(double t) { return std::isfinite(t) ? WholeWithin(t, -60, 250) : 0; }

std::string NormalizeDesignAirOn(std::string_view text, double P, std::string_view fallback)
{
    // Only EAirStateError is turned into fallback; any other exception reaches the caller.
    TPsychrometrics psy;
    try {
        return NormalizeAirState(text, P, kDesignAirRh, psy);
    } catch (const EAirStateError&) {
        return std::string(fallback);
    }
}

TCoilDesignSettings CoilDefaultSettings(const TCoil& coil)
{
    TCoilDesignSettings s;
    s.Aspect = coil.DefaultAspect;
    s.Vf = coil.DefaultVf;
    s.Rows = coil.DefaultRows;
    // The coil's fin density is rounded half away from zero, so 9.5 gives 10. Unlike the read
    // path, it is not clamped to 8 ... 12.
    s.Fins = static_cast<int>(std::lround(coil.DefaultFins));
    // An empty default keeps the struct's own "25.0/17.0".
    s.AirOn = coil.DefaultAirOn.empty() ? s.AirOn : coil.DefaultAirOn;
    s.FluidIn = coil.DesignFluidIn;
    s.UseFouling = coil.UseFouling;
    return s;
}

TCoilDesignSettings ReadCoilDesignSettings(const TSettingsStore& store, const TCoil& coil)
{
    const TCoilDesignSettings d = CoilDefaultSettings(coil);
    const std::string section = kCoilSettingsSection;
    TCoilDesignSettings s;
    // Each read passes the coil default as the store default, so a missing key falls back to it
    // before clamping.
    s.Aspect = LimitAspect(store.ReadFloat(section, "DesignAspect", d.Aspect));
    s.Vf = LimitDesignVf(store.ReadFloat(section, "DesignVf", d.Vf));
    s.Rows = LimitDesignRows(store.ReadFloat(section, "DesignRows", d.Rows));
    s.Fins = LimitDesignFins(store.ReadFloat(section, "DesignFins", d.Fins));
    // A stored text that holds no air state falls back to the coil's default text, not to the
    // struct default.
    s.AirOn = NormalizeDesignAirOn(store.ReadString(section, "DesignAirOn", d.AirOn), coil.MeanPressure(), d.AirOn);
    s.FluidIn = LimitFluidIn(store.ReadFloat(section, "DesignFluidIn", d.FluidIn));
    s.UseFouling = store.ReadBool(section, "UseFouling", d.UseFouling);
    return s;
}

void WriteCoilDesignSettings(TSettingsStore& store, const TCoilDesignSettings& s)
{
    const std::string section = kCoilSettingsSection;
    store.WriteFloat(section, "DesignAspect", s.Aspect);
    store.WriteFloat(section, "DesignVf", s.Vf);
    store.WriteFloat(section, "DesignRows", s.Rows);
    store.WriteFloat(section, "DesignFins", s.Fins);
    store.WriteString(section, "DesignAirOn", s.AirOn);
    store.WriteFloat(section, "DesignFluidIn", s.FluidIn);
    store.WriteBool(section, "UseFouling", s.UseFouling);
}

// The values are clamped again because s may come straight from the window. AirOn and FluidIn are
// not copied to the coil.
void ApplyDesignSettings(TCoil& coil, const TCoilDesignSettings& s)
{
    coil.DesignAspect = LimitAspect(s.Aspect);
    coil.DesignVf = LimitDesignVf(s.Vf);
    coil.DesignRows = LimitDesignRows(s.Rows);
    coil.DesignFins = LimitDesignFins(s.Fins);
    coil.UseFouling = s.UseFouling;
}

} // namespace pelkaron

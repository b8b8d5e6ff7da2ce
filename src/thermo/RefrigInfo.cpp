/*
 * Builds the refrigerant information text from the library's current record by reading its
 * critical point, boiling point, glide and saturated state at T_C; the result is either all nine
 * lines or the single error line.
 */
#include "thermo/RefrigInfo.h"

#include "base/Format.h"
#include "thermo/RefrigLib.h"

#include <cmath>
#include <initializer_list>

namespace pelkaron {

std::vector<std::string> RefrigInfoLines(const TRefrigLib& lib, double T_C, double pressure_kPa)
{
    const double tCrit = lib.CriticalTemperature();
    // CriticalPressure gives Pa and Glide takes Pa, so kPa is converted in both directions here,
    // and LatentHeat's J/kg becomes kJ/kg.
    const double pCrit_kPa = lib.CriticalPressure() * 0.001;
    const double tBoil = lib.BoilingPoint();
    const double glide = lib.Glide(pressure_kPa * 1000.0);
    const double vapourVolume = lib.VaporVolume(T_C);
    const double liquidVolume = lib.LiquidVolume(T_C);
    const double latent_kJ = lib.LatentHeat(T_C) * 0.001;
    // The inputs are checked as well, so a NaN temperature or pressure gives the error line rather
    // than a line showing nan.
    for (double v : {T_C, pressure_kPa, tCrit, pCrit_kPa, tBoil, glide, vapourVolume, liquidVolume, latent_kJ})
        if (!std::isfinite(v))
            return {kRefrigInfoError};
    // Above the critical point there is no saturated state (the fits give numbers all the same).
    if (!(T_C < tCrit && vapourVolume > 0.0 && liquidVolume > 0.0 && latent_kJ > 0.0))
        return {kRefrigInfoError};
    // Density is shown as 1/liquidVolume, which the check above keeps positive.
    return {
        lib.Description(),
        "",
        FormatValue("Critical Temperature = %0.1f °C", tCrit),
        FormatValue("Critical Pressure = %0.0f kPa", pCrit_kPa),
        FormatValue("Boiling Point (at 1atm) = %0.1f °C", tBoil),
        FormatValue("Temperature Glide = %0.1f °C", glide),
        FormatValue("Vapor Specific Volume = %0.4f m³/kg", vapourVolume),
        FormatValue("Liquid Density = %0.1f kg/m³", 1.0 / liquidVolume),
        FormatValue("Latent Heat = %0.1f kJ/kg", latent_kJ),
    };
}

} // namespace pelkaron

#pragma once
// The refrigerant window's information text: what the refrigerant is, its
// critical point and boiling point, and its saturated state at a temperature.

#include <string>
#include <vector>

namespace pelkaron {

class TRefrigLib;

/// The line shown instead when a value of the text cannot be had.
inline constexpr const char* kRefrigInfoError = "Error reading this refrigerant...";

/// The information lines of the library's current refrigerant: its
/// description, a blank line, "Critical Temperature = %0.1f °C", "Critical
/// Pressure = %0.0f kPa", "Boiling Point (at 1atm) = %0.1f °C", "Temperature
/// Glide = %0.1f °C" at pressure_kPa, and at T_C (°C) on the saturation line
/// "Vapor Specific Volume = %0.4f m³/kg", "Liquid Density = %0.1f kg/m³" and
/// "Latent Heat = %0.1f kJ/kg". When a value is not a finite number, or the
/// saturated state does not exist there (T_C at or above the critical
/// temperature, a latent heat or a volume not above zero), the one line
/// kRefrigInfoError.
std::vector<std::string> RefrigInfoLines(const TRefrigLib& lib, double T_C, double pressure_kPa);

} // namespace pelkaron

#pragma once
// The moist-air equations behind TPsychrometrics: the SI equations of the
// ASHRAE Handbook - Fundamentals (2017), chapter 1. Pure functions of their
// arguments (no state), in the units of the TAirState record: kPa, °C,
// kJ/kg dry air, kg/kg dry air. They do not check their arguments beyond
// keeping the results finite; TPsychrometrics decides what is physical.

#include <functional>

namespace pelkaron::psy {

/// Range of the saturation equations, °C.
constexpr double kTMin = -100.0;
constexpr double kTMax = 200.0;
/// Ratio of the molar masses of water vapour and dry air.
constexpr double kMassRatio = 0.621945;
/// The humidity ratios the library computes with, kg/kg; beyond them the
/// state is not physical and the value is clamped.
constexpr double kWMin = -0.5;
constexpr double kWMax = 1.0e4;

/// Saturation pressure of water vapour, kPa: over ice below 0.01 °C, over liquid water above.
double SatPressure(double t);
/// Saturation pressure, kPa, and its slope dpws/dt, kPa/K.
double SatPressure(double t, double& slope);
/// The temperature at which the saturation pressure is pv (dew or frost point), °C.
/// Gives kTMin for pv at or below pws(kTMin) (also for pv <= 0) and kTMax above pws(kTMax).
double SatTemperature(double pv);

/// Humidity ratio of air with vapour pressure pv at pressure p, kg/kg (kWMax when pv >= p).
double HumRatioFromVapPres(double p, double pv);
/// Vapour pressure of air with humidity ratio W at pressure p, kPa.
double VapPresFromHumRatio(double p, double W);
/// Saturation humidity ratio at t, kg/kg (kWMax at or above the boiling point of p).
double SatHumRatio(double p, double t);

/// Enthalpy, kJ/kg dry air.
double Enthalpy(double t, double W);
/// Dry bulb of air with enthalpy h and humidity ratio W, °C.
double DryBulbFromEnthalpy(double h, double W);
/// Humidity ratio of air with dry bulb t and enthalpy h, kg/kg.
double HumRatioFromEnthalpy(double t, double h);

/// Specific volume, m³/kg dry air.
double SpecificVolume(double p, double t, double W);
/// Density of the moist air, kg/m³.
double Density(double p, double t, double W);
/// Humidity ratio of air with dry bulb t and density ro, kg/kg; kWMax when ro
/// is at or below the density of pure vapour.
double HumRatioFromDensity(double p, double t, double ro);

/// Humidity ratio from dry bulb t and wet bulb tw, kg/kg.
double HumRatioFromWetBulb(double p, double t, double tw);
/// Dry bulb of air with wet bulb tw and humidity ratio W, °C (the same equation solved for t).
double DryBulbFromWetBulb(double p, double tw, double W);
/// Humidity ratio of air with wet bulb tw and enthalpy h, kg/kg. False when the
/// pair does not fix the state (tw = 0 °C, where enthalpy is constant along the wet-bulb line).
bool HumRatioFromWetBulbEnthalpy(double p, double tw, double h, double& W);
/// Wet bulb of air with dry bulb t and humidity ratio W, °C, searched upwards
/// from tLow (the dew point). Where two wet bulbs satisfy the equations (just
/// around 0 °C, where the equation changes from ice to water) the one at or
/// above 0 °C is taken. False when there is no wet bulb; tw is then the nearest bound.
bool WetBulbFromHumRatio(double p, double t, double W, double tLow, double& tw);
/// The highest wet bulb the equations allow at pressure p (just below the boiling point), °C.
double MaxWetBulb(double p);

/// The root of f on [a, b], where fa = f(a) and fb = f(b) differ in sign (Brent's
/// method: inverse quadratic interpolation kept safe by bisection), to 1e-12 absolute.
double SolveBracketed(const std::function<double(double)>& f, double a, double b, double fa, double fb);

/// Dynamic viscosity of the air, Pa·s.
double Viscosity(double t);
/// Thermal conductivity of the air, W/(m·K).
double Conductivity(double t);

/// Standard barometric pressure at altitude z (m), kPa; 0 above the top of the model.
double AtmPressure(double z);
/// Altitude of the standard atmosphere at pressure p (kPa), m.
double Altitude(double p);

} // namespace pelkaron::psy

#pragma once
// The Darcy friction factor of flow in a round pipe, laminar to fully rough,
// as the refrigerant pressure drop and the liquid-line sizing use it.

namespace pelkaron {

/// How a friction factor was found.
enum TFrictionRegime : int {
    frFallback = -1,  ///< no flow (or no usable Reynolds number): the fallback value
    frSmooth = 0,     ///< turbulent, smooth pipe
    frColebrook = 1,  ///< turbulent, the Colebrook equation
    frFullyRough = 2, ///< turbulent, fully rough
    frLaminar = 3,    ///< laminar, 64 / Re
};

/// The friction factor and how it was found.
struct TFriction {
    double f = 0.0; ///< Darcy friction factor
    int regime = frFallback;
};

/// The Darcy friction factor at Reynolds number Re in a pipe of inside
/// diameter D (m) with wall roughness eps (m). f0 is the starting value of the
/// iterations and the fallback without flow (a value outside 0 ... 1 falls
/// back to 0.02). With turbulentOnly set every flow above Re 10 is taken as
/// turbulent (Colebrook); otherwise flow below Re 2300 is laminar.
TFriction FrictionFactor(bool turbulentOnly, double Re, double D, double eps, double f0);

/// Friction factor of the fully rough regime at relative roughness r = eps / D.
double FullyRoughFriction(double r);
/// Friction factor of a smooth pipe at Re, iterated from f0 (0: from 1/√f = 7).
double SmoothFriction(double Re, double f0);
/// Colebrook friction factor at Re and relative roughness r, iterated from f0.
double ColebrookFriction(double Re, double r, double f0);

} // namespace pelkaron

/*
 * Ties a condenser coil's refrigerant state to its condensing fluid: the condensing temperature is
 * that fluid's temperature, and a heat rejection becomes the fluid's dh and mass flow.
 */
#include "thermo/CondRefrigState.h"

#include "thermo/CondensingRefrig.h"
#include "thermo/RefrigLib.h"

#include <cmath>

namespace pelkaron {

void TCondRefrigState::SetFluid(TCondensingRefrig* fluid)
{
    Fluid = fluid;
    condFluid_ = fluid;
}

double TCondRefrigState::GetTc() const { return RequireFluid().GetT(); }

void TCondRefrigState::SetTc(double x) { RequireFluid().SetT(x); }

void TCondRefrigState::SetDuty(double Q_kW)
{
    TRefrigFluid& fluid = RequireFluid();
    TRefrigLib& lib = Lib();
    const double tc = GetTc();
    const double h1 = lib.SuperheatEnthalpy(te, te + sh); // suction gas, J/kg
    const double W = lib.IsentropicWork(te, tc, te + sh); // J/kg
    const double h3 = lib.LiquidEnthalpy(tc - sc);        // subcooled liquid, J/kg
    // Example: if W/Ie + h1 - h3 is 180000 J/kg, dh is 180 kJ/kg, and Q_kW = 90 then gives m = 0.5
    // kg/s.
    fluid.dh = std::fabs(W / Ie + h1 - h3) * 0.001;       // discharge minus liquid, kJ/kg
    fluid.m = std::fabs(Q_kW / fluid.dh);
}

} // namespace pelkaron

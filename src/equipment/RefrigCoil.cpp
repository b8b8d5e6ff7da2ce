/*
 * Builds a refrigerant coil on TCoil that refers to its refrigerant library by pointer and owns
 * its refrigerant state. Both the velocity and the pressure drop start from the mass flux RefRatio
 * × m divided by the total flow area of the tubes.
 */
#include "equipment/RefrigCoil.h"

#include "equipment/FrictionFactor.h"
#include "thermo/RefrigFluid.h"
#include "thermo/RefrigState.h"

namespace pelkaron {

TRefrigCoil::TRefrigCoil(TRefrigLib& lib, std::unique_ptr<TRefrigState> state, TCoilMakers* makers,
                         std::string_view maker, std::string_view modelText, int applicationCode, int tubeCode)
    : TCoil(makers, maker, modelText, applicationCode, tubeCode), lib_(&lib), state_(std::move(state))
{
    TypeName = "Refrigerant Coil";
    MaxFluidDP = 80.0;
}

TRefrigCoil::~TRefrigCoil() = default;

double TRefrigCoil::MassFlux(const TRefrigFluid& fluid) const
{
    // The fluid's mass flow m is scaled by the state's RefRatio and spread over TotalFlowArea of
    // the tube-side geometry.
    return state_->RefRatio * fluid.m / TubeGeom().TotalFlowArea;
}

void TRefrigCoil::UpdateVelocity()
{
    if (const TRefrigFluid* fluid = state_->Fluid)
        state_->Vr = MassFlux(*fluid) / fluid->ro;
}

double TRefrigCoil::FluidPressureDrop()
{
    TRefrigState& state = *state_;
    const TRefrigFluid* fluid = state.Fluid;
    // Without a fluid the state's Vr is left unchanged.
    if (fluid == nullptr)
        return 0.0;
    const TTubeSideGeometry& tube = TubeGeom();
    const double G = MassFlux(*fluid);
    state.Vr = G / fluid->ro;
    // The Reynolds number uses the tube inside diameter; the Darcy-style drop below then scales
    // with EqCircuitLength / ID and with the square of Vr.
    const double Re = G * tube.ID / fluid->mu;
    const double f = FrictionFactor(false, Re, tube.ID, kTubeRoughness, 0.02).f;
    // The drop is scaled by the state's FPhase and the coil's FluidDPFactor.
    return 0.0005 * state.FPhase * FluidDPFactor * fluid->ro * f * (tube.EqCircuitLength / tube.ID) * state.Vr *
        state.Vr;
}

} // namespace pelkaron

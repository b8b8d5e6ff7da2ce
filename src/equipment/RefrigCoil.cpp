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

double TRefrigCoil::FluidPressureDrop()
{
    TRefrigState& state = *state_;
    const TRefrigFluid* fluid = state.Fluid;
    if (fluid == nullptr)
        return 0.0;
    const TTubeSideGeometry& tube = TubeGeom();
    const double G = state.RefRatio * fluid->m / tube.TotalFlowArea; // kg/(m²·s)
    state.Vr = G / fluid->ro;
    const double Re = G * tube.ID / fluid->mu;
    const double f = FrictionFactor(false, Re, tube.ID, kTubeRoughness, 0.02).f;
    return 0.0005 * state.FPhase * FluidDPFactor * fluid->ro * f * (tube.EqCircuitLength / tube.ID) * state.Vr
           * state.Vr;
}

} // namespace pelkaron

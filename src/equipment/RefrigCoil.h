#pragma once
// TRefrigCoil: a finned coil whose tubes carry refrigerant, described by a
// refrigerant state it owns; it adds the refrigerant pressure drop.

#include <memory>

#include "equipment/Coil.h"

namespace pelkaron {

class TRefrigFluid;
class TRefrigLib;
class TRefrigState;

/// A refrigerant coil. Pressure drops kPa, velocities m/s.
class TRefrigCoil : public TCoil {
public:
    /// Wall roughness of the tubes, m.
    static constexpr double kTubeRoughness = 1.5e-6;

    /// A coil (see TCoil) owning state; MaxFluidDP 80 kPa.
    TRefrigCoil(TRefrigLib& lib, std::unique_ptr<TRefrigState> state, TCoilMakers* makers, std::string_view maker,
                std::string_view modelText, int applicationCode, int tubeCode);
    ~TRefrigCoil() override;

    TRefrigLib& Lib() const { return *lib_; }
    /// The refrigerant state (owned by the coil).
    TRefrigState& State() const { return *state_; }

    /// Refrigerant pressure drop through one circuit, kPa; sets the state's
    /// velocity Vr. 0 without a fluid.
    double FluidPressureDrop() override;
    /// Sets the state's velocity Vr, m/s, as FluidPressureDrop does, without
    /// working out the drop (nothing without a fluid).
    void UpdateVelocity();

private:
    // The refrigerant's mass flux through the circuits, kg/(m²·s).
    double MassFlux(const TRefrigFluid& fluid) const;

    TRefrigLib* lib_;
    std::unique_ptr<TRefrigState> state_;
};

} // namespace pelkaron

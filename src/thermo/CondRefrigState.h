#pragma once
// The refrigerant state of a condensing coil.

#include "thermo/RefrigState.h"

namespace pelkaron {

class TCondensingRefrig;

/// The state of a condenser coil: the condensing temperature is the
/// condensing fluid's temperature; the evaporating temperature is kept here.
class TCondRefrigState : public TRefrigState {
public:
    using TRefrigState::TRefrigState;

    double te = 5.5; // evaporating temperature, °C

    /// Sets both references to the coil's condensing fluid (not owned).
    void SetFluid(TCondensingRefrig* fluid);
    TCondensingRefrig* CondFluid() const { return condFluid_; }

    /// The fluid's temperature, °C.
    double GetTc() const override;
    double GetTe() const override { return te; }
    /// The fluid's SetT (which updates its properties).
    void SetTc(double x) override;
    void SetTe(double x) override { te = x; }
    /// For a heat rejection Q_kW (kW): suction gas h1 at te + sh, isentropic
    /// work W from te to tc, liquid h3 at tc - sc; the fluid's dh = |W/Ie +
    /// h1 - h3| (kJ/kg) and m = |Q/dh| (kg/s). Uses the library's current
    /// refrigerant.
    void SetDuty(double Q_kW) override;

private:
    TCondensingRefrig* condFluid_ = nullptr;
};

} // namespace pelkaron

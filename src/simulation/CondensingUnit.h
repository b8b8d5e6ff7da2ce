#pragma once
// The air-cooled condensing unit: a compressor and an air-cooled condenser
// coil. Its evaporating temperature is given, so only the condenser balance is
// solved and only the condensing temperature moves.

#include "simulation/CycleModel.h"

namespace pelkaron {

class CondenserPort;
struct TAirState;

/// A condensing unit of one compressor and one condenser coil. It refers to
/// the compressor, the coil, the refrigerant library and the ambient air state
/// and owns none of them. Temperatures °C, duties and power kW.
class TCondensingUnit : public TCycleModel {
public:
    /// Limits of the starting values; beyond them Solve starts from 5 °C and
    /// 50 °C, and the exception path limits Te and Tc to them.
    static constexpr double kMinTe = -60.0;
    static constexpr double kMaxTe = 20.0;
    static constexpr double kMinTc = 35.0;
    static constexpr double kMaxTc = 90.0;
    /// RangeFlags bits: Te below kMinTe, Te above kMaxTe, Tc below kMinTc, Tc
    /// above kMaxTc (the values the failed iteration left).
    static constexpr std::uint8_t kTeLow = 1;
    static constexpr std::uint8_t kTeHigh = 2;
    static constexpr std::uint8_t kTcLow = 4;
    static constexpr std::uint8_t kTcHigh = 8;

    /// Name "Condensing Unit"; the coil's refrigerant state takes the unit's
    /// Tc (45 °C). The ambient air state starts as the coil's air-on record.
    TCondensingUnit(TRefrigLib& lib, TComp& compressor, CondenserPort& coil, HeatExchangerPort* evaporator = nullptr);

    /// Compressor capacity at (Te, Tc) without line drops; Qe and CompCapacity
    /// take it; the residual is 0 (the evaporating temperature is given).
    double EvapResidual(double Te, double Tc) override;

    /// Stream form: the cycle's values, the coil's form, then four zero bytes.
    void ReadData(TStreamReader& in) override;
    void WriteData(TStreamWriter& out) const override;

    /// The ambient air state: the record the coil calculates with, which the
    /// grid loop rebuilds at every point (first value the barometric pressure
    /// in kPa, second the dry bulb in °C).
    void AttachAir(TAirState& air) { air_ = &air; }
    TAirState& AirState() const { return *air_; }
    CondenserPort& Coil() const { return coil_; }

    /// Checks the starting values (Te outside −60 … 20 °C becomes 5 °C, Tc
    /// outside 35 … 90 °C becomes 50 °C), balances, and works out the cycle
    /// (also after status 2). Any failure on the way (an arithmetic fault, an
    /// exception of the coil or of the property code) gives status 5 with
    /// RangeFlags set, Te and Tc limited to the ranges above and Qe and Qc the
    /// compressor's values there; the other cycle values are left as they were.
    /// Returns Status: 0 converged, 2 not converged, 5 failed.
    std::uint8_t Solve();

private:
    CondenserPort& coil_;
    TAirState* air_;
};

} // namespace pelkaron

#pragma once
// The air-cooled condensing unit: a compressor and an air-cooled condenser
// coil. Its evaporating temperature is given, so only the condenser balance is
// solved and only the condensing temperature moves.

#include "simulation/CycleModel.h"

#include <optional>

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
    /// The safeguarded balance searches condensing temperatures from this far
    /// above the entering air (K; the coil's duty has a kink at the air
    /// temperature) up to the critical temperature or kMaxTc, whichever is
    /// lower. It looks for a sign change of the residual at the ends and at
    /// the points between that divide the interval into kScanParts equal
    /// parts, then closes in on the first with at most
    /// kMaxBracketEvaluations more evaluations.
    static constexpr double kAboveAir = 0.01;
    static constexpr int kScanParts = 5;
    static constexpr int kMaxBracketEvaluations = 100;
    /// The most Iterations a Solve can report: the secant iteration's, the
    /// scan's and the bracketed search's evaluations.
    static constexpr int kMaxSolveIterations = kMaxIterations + 1 + kScanParts + 1 + kMaxBracketEvaluations;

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

    /// The balance as Solve runs it. First the secant iteration of Balance,
    /// which gives the same values, bit for bit, wherever it converges. Where
    /// it cannot (it starts an iteration from exactly the values an earlier
    /// one started from, or it is about to give up with CountOut) a bracketed
    /// search takes over: it looks for a sign change of the condenser
    /// residual between kAboveAir above the entering air and the lower of
    /// the critical temperature and kMaxTc (see kScanParts) and closes in on
    /// it by Brent's method to the same tolerance. With a root it ends with
    /// Converged at that Tc, with Qe, Qc, CompCapacity and CompHeatRejection
    /// of that point, as if the iteration had found it; without one, with
    /// CountOut and everything as the iteration would have left it at its
    /// limit. A coil that reports a failed calculation at a trial point gives
    /// DataError there. Iterations counts the search's residual evaluations
    /// too. Whatever the outcome, the coil's next duty starts where the
    /// iteration would have left it (see HeatExchangerPort::DutyStart), so
    /// that later balances come out as without the search. Throws as Balance
    /// does.
    TCycleStatus SafeguardedBalance();

    /// Checks the starting values (Te outside −60 … 20 °C becomes 5 °C, Tc
    /// outside 35 … 90 °C becomes 50 °C), balances (SafeguardedBalance), and
    /// works out the cycle (also after CountOut). Any failure on the way (an
    /// arithmetic fault, an exception of the coil or of the property code,
    /// also at a trial point of the bracketed search) gives DataError with
    /// RangeFlags set, Te and Tc limited to the ranges above and Qe and Qc the
    /// compressor's values there; the other cycle values are left as they were.
    /// Returns Status.
    TCycleStatus Solve();

private:
    /// The bracketed search of SafeguardedBalance from the current Te.
    TCycleStatus BracketedBalance();
    /// One evaluation of the bracketed search at tc: both residuals, as an
    /// iteration evaluates them, and one more iteration. Returns the condenser
    /// residual, kW, or nothing when the coil reports a failed calculation.
    std::optional<double> BracketResidual(double tc);

    CondenserPort& coil_;
    TAirState* air_;
};

} // namespace pelkaron

/*
 * Solves an air-cooled condensing unit whose evaporating temperature is fixed: its evaporator
 * residual is 0, so the inherited secant iteration only ever moves Tc. Solve resets out-of-range
 * starting values and runs SafeguardedBalance. That balance falls back to a scan-and-bracket
 * search over Tc when the secant iteration ends in CountOut, and Solve then computes the cycle
 * values. Solve catches any exception on that path and turns it into DataError with flagged,
 * clamped temperatures.
 */
#include "simulation/CondensingUnit.h"

#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/ComponentStream.h"
#include "simulation/BracketedRoot.h"
#include "thermo/AirState.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

TCondensingUnit::TCondensingUnit(TRefrigLib& lib, TComp& compressor, CondenserPort& coil, HeatExchangerPort* evaporator)
    : TCycleModel(lib, compressor, coil, evaporator), coil_(coil), air_(&coil.AirOn())
{
    Name = "Condensing Unit";
    // Tc is still the base default of 45 °C here, since nothing has been solved yet.
    coil_.SetStateTc(Tc);
}

double TCondensingUnit::EvapResidual(double te, double tc)
{
    // Unlike the base residual, no dts or dtd correction is applied. With a zero return, the
    // iteration's test |r0| > |r1| never picks Te.
    CompCapacity = Compressor().Capacity(te, tc);
    Qe = CompCapacity;
    return 0.0;
}

void TCondensingUnit::WriteData(TStreamWriter& out) const
{
    WriteOwnData(out);
    coil_.WriteData(out);
    // ReadData consumes these four bytes, so the stream position stays aligned. The evaporator's
    // form is not part of this stream, unlike the base WriteData.
    out.WriteRawInt32(0);
}

void TCondensingUnit::ReadData(TStreamReader& in)
{
    ReadOwnData(in);
    coil_.ReadData(in);
    in.ReadRawInt32();
}

TCycleStatus TCondensingUnit::SafeguardedBalance()
{
    // Held across the bracketed search as well, so the coil finishes its leaving air once, when
    // this function returns.
    const DeferredLeavingAir condenserAir(coil_);
    SecantEnd end;
    // Converged and DataError from the secant iteration are final. Only CountOut falls through,
    // with end holding what the iteration would have left at its limit.
    if (SecantIteration(&end) != TCycleStatus::CountOut)
        return Status;
    // The search's trial points must not change what comes after this
    // balance: the coil's next duty starts where the iteration left it.
    try {
        Status = BracketedBalance();
    } catch (...) {
        coil_.SetDutyStart(end.condenser);
        throw;
    }
    // Without a root, everything goes back to the secant iteration's limit. With a root, only the
    // coil's duty start is reset, so the found point's values stay.
    if (Status == TCycleStatus::CountOut)
        Restore(end);
    else
        coil_.SetDutyStart(end.condenser);
    return Status;
}

std::optional<double> TCondensingUnit::BracketResidual(double tc)
{
    ++Iterations;
    Tc = tc;
    // Called for its side effect: it sets Qe and CompCapacity at this Tc, as an iteration would.
    EvapResidual(Te, tc);
    const double r = CondResidual(Te, tc);
    if (!std::isfinite(r))
        throw EBalanceError("the condenser residual is not a finite number");
    if (coil_.Status() != TExchangerStatus::None)
        return std::nullopt;
    return r;
}

TCycleStatus TCondensingUnit::BracketedBalance()
{
    // Where a condenser can work: above the air it heats, below the critical
    // temperature and the solver's upper limit.
    const double lo = AirState().db + kAboveAir;
    // Example: air entering at 35 °C with a critical temperature above 90 °C gives lo = 35.01 and
    // hi = 90, so the scan points lie 10.998 K apart.
    const double hi = std::min(Lib().CriticalTemperature(), kMaxTc);
    if (!(lo < hi))
        return TCycleStatus::CountOut;
    // The first sign change, from the bottom up, over kScanParts equal parts.
    double a = 0.0, fa = 0.0;
    for (int k = 0; k <= kScanParts; ++k) {
        // The last point is hi itself, so rounding in the step cannot stop short of the end.
        const double b = k == kScanParts ? hi : lo + k * ((hi - lo) / kScanParts);
        const std::optional<double> fb = BracketResidual(b);
        if (!fb)
            return TCycleStatus::DataError;
        if (std::fabs(*fb) <= kTolerance)
            return TCycleStatus::Converged;
        // A residual of exactly zero counts with the negative side. The first neighbouring pair of
        // different sign goes to the root search with its residuals already known.
        if (k > 0 && (*fb > 0.0) != (fa > 0.0)) {
            const TBracketedRoot root = FindBracketedRoot([this](double tc) { return BracketResidual(tc); }, a, fa, b,
                                                          *fb, kTolerance, kMaxBracketEvaluations);
            switch (root.outcome) {
            case TBracketedRoot::Outcome::Found: return TCycleStatus::Converged;
            case TBracketedRoot::Outcome::Stopped: return TCycleStatus::DataError;
            default: return TCycleStatus::CountOut;
            }
        }
        a = b;
        fa = *fb;
    }
    return TCycleStatus::CountOut;
}

TCycleStatus TCondensingUnit::Solve()
{
    RangeFlags = 0;
    // Example: a starting Te of 25 °C or −70 °C becomes 5 °C.
    if (Te < kMinTe)
        Te = 5.0;
    if (Te > kMaxTe)
        Te = 5.0;
    if (Tc > kMaxTc)
        Tc = 50.0;
    if (Tc < kMinTc)
        Tc = 50.0;
    try {
        Status = SafeguardedBalance();
        CycleValues();
        return Status;
    } catch (...) {
        // Every failure of the balance or of the cycle values ends here.
    }
    // These test the values the failed balance or cycle computation left, since the starting
    // values were already inside the ranges.
    if (Te < kMinTe)
        RangeFlags |= kTeLow;
    if (Te > kMaxTe)
        RangeFlags |= kTeHigh;
    if (Tc < kMinTc)
        RangeFlags |= kTcLow;
    if (Tc > kMaxTc)
        RangeFlags |= kTcHigh;
    Te = std::clamp(Te, kMinTe, kMaxTe);
    Tc = std::clamp(Tc, kMinTc, kMaxTc);
    Qe = Compressor().Capacity(Te, Tc);
    Qc = Compressor().HeatRejection(Te, Tc);
    Status = TCycleStatus::DataError;
    return Status;
}

} // namespace pelkaron

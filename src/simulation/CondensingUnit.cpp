#include "simulation/CondensingUnit.h"

#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "persist/ComponentStream.h"

#include <algorithm>

namespace pelkaron {

TCondensingUnit::TCondensingUnit(TRefrigLib& lib, TComp& compressor, CondenserPort& coil,
                                 HeatExchangerPort* evaporator)
    : TCycleModel(lib, compressor, coil, evaporator), coil_(coil), air_(&coil.AirOn())
{
    Name = "Condensing Unit";
    coil_.SetStateTc(Tc);
}

double TCondensingUnit::EvapResidual(double te, double tc)
{
    CompCapacity = Compressor().Capacity(te, tc);
    Qe = CompCapacity;
    return 0.0;
}

void TCondensingUnit::WriteData(TStreamWriter& out) const
{
    WriteOwnData(out);
    coil_.WriteData(out);
    out.WriteRawInt32(0);
}

void TCondensingUnit::ReadData(TStreamReader& in)
{
    ReadOwnData(in);
    coil_.ReadData(in);
    in.ReadRawInt32();
}

std::uint8_t TCondensingUnit::Solve()
{
    RangeFlags = 0;
    if (Te < kMinTe)
        Te = 5.0;
    if (Te > kMaxTe)
        Te = 5.0;
    if (Tc > kMaxTc)
        Tc = 50.0;
    if (Tc < kMinTc)
        Tc = 50.0;
    try {
        Status = Balance();
        CycleValues();
        return Status;
    } catch (...) {
        // Every failure of the balance or of the cycle values ends here.
    }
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
    Status = kDataError;
    return Status;
}

} // namespace pelkaron

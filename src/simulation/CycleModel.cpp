/*
 * Balances a refrigeration cycle on two unknowns, Te and Tc, with a secant iteration that steps
 * the temperature of the larger residual. It then derives the pressures, mass flow, discharge
 * temperature and power from the balanced point. Balance wraps the iteration so the exchangers
 * finish their leaving air once. Given an end record, SecantIteration also detects repeated starts
 * and reports what the iteration would leave at its limit, which Restore puts back. Settings
 * travel in a binary stream form, read fully before anything is assigned, and in an XML
 * "compressor" element, each followed by the exchangers' own forms.
 */
#include "simulation/CycleModel.h"

#include "base/StringHelpers.h"
#include "equipment/Comp.h"
#include "equipment/HeatExchangerPort.h"
#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "thermo/RefrigLib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace pelkaron {

namespace {

/// A residual or a new temperature that is no longer a finite number means
/// the arithmetic of the balance has broken down.
double Finite(double x, const char* what)
{
    if (!std::isfinite(x))
        throw EBalanceError(std::string(what) + " is not a finite number");
    return x;
}

/// The secant zero through (x − h, r) and (x, rh), taken from x.
double SecantStep(double x, double h, double r, double rh)
{
    const double difference = r - rh;
    // Equal residuals give a flat secant line with no zero, so the step is refused instead of
    // dividing by zero.
    if (difference == 0.0)
        throw EBalanceError("equal residuals in a secant step");
    // Example: x = 5.01, h = 0.01, r = 2 and rh = 1 give 5.01 + 0.01 · 1 / 1 = 5.02, where the
    // line through (5.00, 2) and (5.01, 1) crosses zero.
    return Finite(x + h * rh / difference, "the secant step");
}

} // namespace

TCycleModel::TCycleModel(TRefrigLib& lib, TComp& compressor, HeatExchangerPort& condenser,
                         HeatExchangerPort* evaporator)
    : Superheat(compressor.UnitSuperheat()), Subcooling(compressor.UnitSubcooling()), lib_(lib),
      compressor_(compressor), condenser_(condenser), evaporator_(evaporator)
{}

double TCycleModel::EvapResidual(double te, double tc)
{
    // A cycle without an evaporator has no evaporator balance to close.
    Qe = evaporator_ != nullptr ? evaporator_->Duty(te, tc) : 0.0;
    // Example: te = 5 °C with dts = 1 K asks the compressor at 4 °C. The discharge drop dtd
    // likewise raises the compressor's condensing temperature above tc.
    CompCapacity = compressor_.Capacity(te - dts, tc + dtd);
    return Qe - CompCapacity;
}

double TCycleModel::CondResidual(double te, double tc)
{
    Qc = condenser_.Duty(te, tc);
    CompHeatRejection = compressor_.HeatRejection(te - dts, tc + dtd);
    return Qc - CompHeatRejection;
}

TCycleStatus TCycleModel::Balance()
{
    // Only the duties count until the balance ends: the exchangers finish
    // their leaving air once, when this scope ends.
    const DeferredLeavingAir condenserAir(condenser_);
    // This is optional because a cycle may have no evaporator. When emplaced, it lives until
    // return, like condenserAir.
    std::optional<DeferredLeavingAir> evaporatorAir;
    if (evaporator_ != nullptr)
        evaporatorAir.emplace(*evaporator_);
    return SecantIteration(nullptr);
}

TCycleStatus TCycleModel::SecantIteration(SecantEnd* end)
{
    using DutyStart = HeatExchangerPort::DutyStart;
    // A missing evaporator contributes a default DutyStart, so Start and SecantEnd compare and
    // copy the same way in both cases.
    auto dutyStart = [](const HeatExchangerPort* exchanger) {
        return exchanger != nullptr ? exchanger->GetDutyStart() : DutyStart{};
    };
    // What each iteration started from, once its residuals were evaluated:
    // everything the rest of the iteration depends on. And what it left.
    struct Start {
        double te, tc, r0, r1;
        DutyStart condenser, evaporator;
        bool operator==(const Start&) const = default;
    };
    // Indexed by iteration number 0 … kMaxIterations, the highest index the loop reaches before
    // CountOut.
    std::array<Start, kMaxIterations + 1> starts;
    std::array<SecantEnd, kMaxIterations + 1> ends;
    auto leaves = [&] {
        return SecantEnd{
            Te, Tc, Qe, Qc, CompCapacity, CompHeatRejection, dutyStart(&condenser_), dutyStart(evaporator_)};
    };
    Iterations = 0;
    do {
        const double r0 = Finite(EvapResidual(Te, Tc), "the evaporator residual");
        const double r1 = Finite(CondResidual(Te, Tc), "the condenser residual");
        const bool settled = std::fabs(r0) <= kTolerance && std::fabs(r1) <= kTolerance;
        Status = settled ? TCycleStatus::Converged : TCycleStatus::Iterating;
        if (evaporator_ != nullptr && evaporator_->Status() != TExchangerStatus::None)
            Status = TCycleStatus::DataError;
        if (condenser_.Status() != TExchangerStatus::None)
            Status = TCycleStatus::DataError;
        // Repeat detection runs only with an end record, so Balance never stops early. A repeat
        // needs every field, including the duty starts, to be equal.
        if (Status == TCycleStatus::Iterating && end != nullptr) {
            const Start start{Te, Tc, r0, r1, dutyStart(&condenser_), dutyStart(evaporator_)};
            const auto first = std::find(starts.begin(), starts.begin() + Iterations, start);
            if (first != starts.begin() + Iterations) {
                // The iterations from the first of the two on would come
                // round again and again; the last one (kMaxIterations,
                // counting from 0) would be the one of the same phase.
                const int from = static_cast<int>(first - starts.begin());
                // Example: a start at iteration 7 that equals iteration 3's gives a cycle of
                // length 4. (100 − 3) % 4 = 1, so iteration 100 would match iteration 4, and
                // ends[4] is what a full run would leave.
                const int samePhase = from + (kMaxIterations - from) % (Iterations - from);
                *end = ends[static_cast<std::size_t>(samePhase)];
                ++Iterations;
                Status = TCycleStatus::CountOut;
                return Status;
            }
            starts[static_cast<std::size_t>(Iterations)] = start;
        }
        if (Status == TCycleStatus::Iterating) {
            if (std::fabs(r0) > std::fabs(r1)) {
                // The perturbed evaluation overwrites Qe and CompCapacity (or Qc and
                // CompHeatRejection in the other branch) with values at the perturbed point, and
                // these are what the iteration leaves.
                Te += kPerturbation;
                const double r0h = EvapResidual(Te, Tc);
                // SecantStep receives the perturbed point as x, so its line runs through (Te, r0)
                // and (Te + h, r0h).
                Te = SecantStep(Te, kPerturbation, r0, r0h);
            } else {
                Tc += kPerturbation;
                const double r1h = CondResidual(Te, Tc);
                Tc = SecantStep(Tc, kPerturbation, r1, r1h);
            }
            if (end != nullptr)
                ends[static_cast<std::size_t>(Iterations)] = leaves();
        }
        ++Iterations;
        if (Iterations > kMaxIterations) {
            Status = TCycleStatus::CountOut;
            // After iteration kMaxIterations, end receives what that last iteration left, the same
            // as ends[kMaxIterations].
            if (end != nullptr)
                *end = leaves();
        }
    } while (Status == TCycleStatus::Iterating);
    return Status;
}

void TCycleModel::Restore(const SecantEnd& end)
{
    Te = end.Te;
    Tc = end.Tc;
    Qe = end.Qe;
    Qc = end.Qc;
    CompCapacity = end.CompCapacity;
    CompHeatRejection = end.CompHeatRejection;
    condenser_.SetDutyStart(end.condenser);
    if (evaporator_ != nullptr)
        evaporator_->SetDutyStart(end.evaporator);
}

void TCycleModel::CycleValues()
{
    Pe = lib_.SatPressure(Te);
    Pc = lib_.SatPressure(Tc);
    // The discharge enthalpy adds the isentropic work, divided by the compressor's isentropic
    // efficiency, to this suction enthalpy at Te plus Superheat.
    const double h1 = lib_.SuperheatEnthalpy(Te, Te + Superheat); // suction gas, J/kg
    const double w = lib_.IsentropicWork(Te, Tc, Te + Superheat); // J/kg
    const double eta = compressor_.IsentropicEfficiency;
    if (eta == 0.0)
        throw EBalanceError("isentropic efficiency of zero");
    const double hdis = h1 + w / eta;
    const double h4 = lib_.LiquidEnthalpy(lib_.BubbleTemperature(Pc) - Subcooling); // at the expansion valve
    if (h1 - h4 == 0.0)
        throw EBalanceError("no enthalpy difference across the evaporator");
    // Qe is in kW and the enthalpies are in J/kg, hence the factor 1000. Example: Qe = 10 kW with
    // h1 − h4 = 200 000 J/kg gives 0.05 kg/s.
    MassFlow = Finite(1000.0 * std::fabs(Qe / (h1 - h4)), "the mass flow");
    // The previous Tdis seeds the property search, kept between Tc + 20 and Tc + 80 °C. The
    // initial Tdis of 0 therefore starts at Tc + 20.
    const double guess = std::clamp(Tdis, Tc + 20.0, Tc + 80.0);
    Tdis = lib_.SuperheatTemperature(Pc, hdis, guess);
    // Power is taken at Te and Tc themselves, without the line drops the residuals use.
    Pw = compressor_.Power(Te, Tc);
}

void TCycleModel::WriteOwnData(TStreamWriter& out) const
{
    out.WriteString(lib_.Refrigerant());
    out.WriteString(compressor_.ModelName());
    out.WriteFloat(compressor_.DutyFactor());
    // This order (five floats, three integers, four floats) is the layout ReadOwnData reads back.
    for (double x : {dts, dtd, lSuc, lLiq, lDis})
        out.WriteFloat(x);
    for (std::int32_t d : {dSuc, dLiq, dDis})
        out.WriteInteger(d);
    for (double x : {Te, Tc, Superheat, Subcooling})
        out.WriteFloat(x);
}

void TCycleModel::ReadOwnData(TStreamReader& in)
{
    // Everything is read before anything changes, so a broken stream leaves
    // the model, the refrigerant and the compressor as they were.
    const std::string refrigerant = in.ReadString();
    const std::string model = in.ReadString();
    const double dutyFactor = in.ReadFloat();
    double lines[5];
    for (double& x : lines)
        x = in.ReadFloat();
    std::int32_t sizes[3];
    for (std::int32_t& d : sizes)
        d = in.ReadInteger();
    double state[4];
    for (double& x : state)
        x = in.ReadFloat();

    // The refrigerant is set before the compressor model is loaded by name.
    lib_.SetRefrigerant(refrigerant);
    compressor_.LoadByName(model);
    compressor_.SetDutyFactor(dutyFactor);
    dts = lines[0];
    dtd = lines[1];
    lSuc = lines[2];
    lLiq = lines[3];
    lDis = lines[4];
    dSuc = sizes[0];
    dLiq = sizes[1];
    dDis = sizes[2];
    Te = state[0];
    Tc = state[1];
    Superheat = state[2];
    Subcooling = state[3];
}

void TCycleModel::WriteData(TStreamWriter& out) const
{
    WriteOwnData(out);
    if (evaporator_ != nullptr)
        evaporator_->WriteData(out);
    condenser_.WriteData(out);
}

void TCycleModel::ReadData(TStreamReader& in)
{
    ReadOwnData(in);
    if (evaporator_ != nullptr)
        evaporator_->ReadData(in);
    condenser_.ReadData(in);
}

void TCycleModel::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "compressor");
    // Without a node nothing is saved, not even the exchangers' elements.
    if (!node)
        return;
    node.SaveText("rnum", lib_.Refrigerant());
    node.SaveText("model", compressor_.ModelName());
    node.SaveFloat("DutyFactor", "%0.3f", compressor_.DutyFactor());
    node.SaveFloat("dts", "%0.3f", dts);
    node.SaveFloat("dtd", "%0.3f", dtd);
    node.SaveFloat("lSuc", "%0.3f", lSuc);
    node.SaveFloat("lLiq", "%0.3f", lLiq);
    node.SaveFloat("lDis", "%0.3f", lDis);
    node.SaveInt("dSuc", dSuc);
    node.SaveInt("dLiq", dLiq);
    node.SaveInt("dDis", dDis);
    node.SaveFloat("te", "%0.3f", Te);
    node.SaveFloat("tc", "%0.3f", Tc);
    node.SaveFloat("sh", "%0.3f", Superheat);
    node.SaveFloat("sc", "%0.3f", Subcooling);
    if (evaporator_ != nullptr)
        evaporator_->SaveToXML(xml, parent);
    condenser_.SaveToXML(xml, parent);
}

void TCycleModel::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    if (const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, "compressor")) {
        // Each value is handed to the loader at its current value, and the setter then runs with
        // whatever it holds.
        std::string refrigerant = lib_.Refrigerant();
        node.LoadText("rnum", refrigerant);
        lib_.SetRefrigerant(refrigerant);
        std::string model = compressor_.ModelName();
        node.LoadText("model", model);
        compressor_.LoadByName(model);
        double dutyFactor = compressor_.DutyFactor();
        node.LoadFloat("DutyFactor", dutyFactor);
        compressor_.SetDutyFactor(dutyFactor);
        node.LoadFloat("dts", dts);
        node.LoadFloat("dtd", dtd);
        node.LoadFloat("lSuc", lSuc);
        node.LoadFloat("lLiq", lLiq);
        node.LoadFloat("lDis", lDis);
        // dSuc, dLiq and dDis are std::int32_t, so each passes through an int for LoadInt.
        int size = dSuc;
        node.LoadInt("dSuc", size);
        dSuc = size;
        size = dLiq;
        node.LoadInt("dLiq", size);
        dLiq = size;
        size = dDis;
        node.LoadInt("dDis", size);
        dDis = size;
        node.LoadFloat("te", Te);
        node.LoadFloat("tc", Tc);
        node.LoadFloat("sh", Superheat);
        node.LoadFloat("sc", Subcooling);
    }
    if (evaporator_ != nullptr)
        evaporator_->LoadFromXML(xml, parent);
    condenser_.LoadFromXML(xml, parent);
    // The same model may exist for several refrigerants: look again in the
    // files of the refrigerant now current.
    if (!compressor_.ModelName().empty() && !SameText(lib_.Refrigerant(), compressor_.RefrigerantName()))
        compressor_.LoadByName(compressor_.ModelName());
}

} // namespace pelkaron

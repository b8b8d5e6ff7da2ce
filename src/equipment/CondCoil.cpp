#include "equipment/CondCoil.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "equipment/FrictionFactor.h"
#include "equipment/MnfRec.h"
#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "thermo/AirStateText.h"
#include "thermo/RefrigLib.h"

namespace pelkaron {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFouling = 0.0048;     // fouling resistance with fouling on, m²·K/kW
constexpr double kDutyTolerance = 1e-5; // kW between passes
constexpr double kDefaultFlux = 10.0;   // kW/m²
constexpr double kPressure = 101.325;   // kPa of the coil's own air records
constexpr double kDesignFluidIn = 49.0; // °C

// Liquid lines: nominal size (mm, the code) and inside diameter (mm).
struct LineSize {
    int code;
    double id_mm;
};
constexpr LineSize kLineSizes[] = {
    {6, 4.93},    {10, 8.105},  {12, 11.18},  {15, 14.255}, {20, 17.27},  {22, 20.185}, {28, 26.535},
    {35, 32.485}, {42, 38.475}, {54, 50.675}, {67, 63.115}, {80, 75.315}, {92, 86.995}, {105, 99.195},
};
constexpr double kLineLength = 20.0;      // m
constexpr double kLineRoughness = 1.5e-6; // m
constexpr double kMaxLineDrop = 0.6;      // K of saturation temperature

constexpr int kProfileSteps = 100;
constexpr double kProfileInlet = 90.0; // °C: the refrigerant enters as superheated vapour

} // namespace

TCondCoil::TCondCoil(TRefrigLib& lib, TCoilMakers* makers, std::string_view maker, double sc,
                     std::string_view modelText, int tubeCode)
    : TRefrigCoil(lib, std::make_unique<TCondRefrigState>(lib), makers, maker, modelText, caCD, tubeCode),
      ownFluid_(lib, "Condensing Refrig", kDesignFluidIn, std::string(lib.Refrigerant())),
      condState_(static_cast<TCondRefrigState*>(&State())), condFluid_(&ownFluid_)
{
    TypeName = "Condenser Coil";
    condState_->SetFluid(&ownFluid_);
    SetFluidRef(&ownFluid_);
    condState_->sc = sc;
    condState_->FPhase = 5.0;
    QFactor = hoFactor = hiFactor = FluidDPFactor = AirDPFactor = 1.0;

    DesignVf = 2.75;
    DesignAspect = 1.4;
    DesignRows = 3;
    DesignFins = 10.0;
    DutyPerAirflow = 11.3;
    DefaultAirOn = "30.0/20.0";
    DesignFluidIn = kDesignFluidIn;
    DefaultVf = 2.8;
    DefaultAspect = 1.0;
    DefaultRows = 3;
    DefaultFins = 8.0;

    ParseAirState(DefaultAirOn, AirOn(), kPressure, 0.5, Psy());
    AirOff() = AirOn();
    OnDewPoint = AirOn().td;
    TCoil::SetFaceVelocity(DesignVf);
}

TCondCoil::~TCondCoil() = default;

void TCondCoil::Link(TAirState& airOn, TAirState& airOff, TCondensingRefrig& fluid)
{
    condFluid_ = &fluid;
    condState_->SetFluid(&fluid);
    SetFluidRef(&fluid);
    LinkAir(airOn, airOff);
}

// ------------------------------------------------------------------ solving

double TCondCoil::Duty(double te, double tc)
{
    condState_->SetTe(te);
    condState_->SetTc(tc);
    SolveCoil(true);
    return Qt;
}

TExchangerStatus TCondCoil::Solve() { return SolveCoil(false); }

void TCondCoil::NoAirFlow()
{
    FinishLeavingAir();
    SetStatus(TExchangerStatus::DataError);
    passes_ = 0;
    Qt = Qs = Qmax = 0.0;
    e = Ntu = 0.0;
    condState_->SetDuty(0.0);
    const double ma = AirOff().ma;
    AirOff() = AirOn();
    AirOff().ma = ma;
}

TExchangerStatus TCondCoil::SolveCoil(bool propertiesCurrent)
{
    TCondensingRefrig& fluid = *condFluid_;
    const TAirState& air = AirOn();
    Rf = UseFouling ? kFouling : 0.0;
    if (Qt <= 0.0)
        Qt = 1.0;
    if (fluid.Flux <= 0.0)
        fluid.Flux = kDefaultFlux;
    const double airCap = AirCap();
    const double tc = fluid.t;
    if (!(airCap > 0.0 && air.ma > 0.0) || !std::isfinite(airCap) || !std::isfinite(tc) ||
        !std::isfinite(condState_->te)) {
        NoAirFlow();
        return Status();
    }

    SetStatus(TExchangerStatus::Iterating);
    // The fluid's properties depend on its temperature only, which no pass
    // changes: they are brought up to date once; each pass then applies what
    // an update does to the heat flux. The air side is the same every pass.
    if (!propertiesCurrent)
        fluid.UpdateProperties();
    const double hoAir = AirCorrelation() * hoFactor * EtaO;
    // What the passes compute alike, computed once in the same way.
    const FilmTerms film = FilmTermsOf(fluid);
    const double airResistance = 1.01 / hoAir;
    const double qmax = (tc - air.db) * airCap;
    TExchangerStatus status = TExchangerStatus::Iterating;
    int pass = 0;
    for (;; ++pass) {
        const double Qprev = Qt;
        if (!(fluid.Flux > 0.0))
            fluid.Flux = kDefaultFlux;
        else if (fluid.Flux > 1e6)
            fluid.Flux = 100.0;
        hi = hiFactor * CondensingCoefficient(film);
        Ui = hi * kTube / (hi * tWall + kTube);
        ho = hoAir;
        Roi = ho * Ao / (Ui * Ai);
        Uo = 1.0 / (airResistance + AreaRatio / Ui + Rf);
        Ntu = Uo * Ao / airCap;
        Cr = 0.0;
        e = EffFunc(0.0, Ntu) * QFactor;
        Qmax = qmax;
        Qt = e * Qmax;
        fluid.Flux = std::fabs(Qt / Ai);
        if (std::fabs(Qt - Qprev) <= kDutyTolerance)
            status = TExchangerStatus::None;
        if (pass > kMaxPass)
            status = TExchangerStatus::CountOut;
        if (status != TExchangerStatus::Iterating)
            break;
    }
    passes_ = pass + 1;
    SetStatus(status);
    // The same for every duty at one air state: the last value serves again.
    BypassFactor = bypass_.Get({-ho * Ao / airCap}, [](const auto& exponent) { return std::exp(exponent[0]); });

    condState_->SetDuty(Qt);
    // Of the refrigerant pressure drop only the velocity it sets is kept; the
    // drop itself is worked out when it is asked for.
    UpdateVelocity();
    if (Qt <= 0.0)
        Qt = 0.0;
    Qs = Qt;

    SetLeavingAir(Qs / airCap + air.db, air.wa);
    OnDewPoint = air.td;
    return Status();
}

void TCondCoil::SetLeavingAir(double db, double wa)
{
    TAirState& off = AirOff();
    // A leaving air worked out from the pressure, dry bulb and humidity ratio
    // alone comes out the same whenever it is worked out, so a deferred one
    // waits (a later duty replacing it makes it unnecessary); any other keeps
    // fields of the record it replaces, which must then be finished first.
    const bool selfContained = TPsychrometrics::IsSelfContained(off.pa, db, wa);
    if (!selfContained)
        FinishLeavingAir();
    off.db = db;
    off.wa = wa;
    leavingAirPending_ = true;
    if (!deferLeavingAir_ || !selfContained || &off == &AirOn())
        FinishLeavingAir();
}

void TCondCoil::FinishLeavingAir()
{
    if (!leavingAirPending_)
        return;
    leavingAirPending_ = false;
    TAirState& off = AirOff();
    Psy().AirState(off, off, 2);
}

bool TCondCoil::DeferLeavingAir(bool deferred)
{
    const bool before = deferLeavingAir_;
    deferLeavingAir_ = deferred;
    if (!deferred)
        FinishLeavingAir();
    return before;
}

HeatExchangerPort::DutyStart TCondCoil::GetDutyStart() const { return {Qt, condFluid_->Flux}; }

void TCondCoil::SetDutyStart(const DutyStart& start)
{
    Qt = start.duty;
    condFluid_->Flux = start.flux;
}

double TCondCoil::CondensingCoefficient() { return CondensingCoefficient(FilmTermsOf(*condFluid_)); }

TCondCoil::FilmTerms TCondCoil::FilmTermsOf(const TCondensingRefrig& f)
{
    return {0.8 * 0.951 * f.Ko, 9.81 * f.ro * (f.ro - 1.0 / f.vv)};
}

double TCondCoil::CondensingCoefficient(const FilmTerms& film)
{
    // Film condensation inside horizontal tubes:
    // hc = 0.8 · 0.951 · k · ∛(g ρl (ρl − ρv) / (μ Γ)).
    TCondensingRefrig& f = *condFluid_;
    const double gamma = f.Flux * TubeGeom().Perimeter / f.hfg; // condensate per metre of tube, kg/(s·m)
    f.CondRate = gamma;
    return film.factor * std::cbrt(film.density / (f.mu * gamma));
}

int TCondCoil::PipeConnection()
{
    TRefrigLib& lib = Lib();
    const double tc = condFluid_->t;
    const double tl = tc - condState_->sc; // subcooled liquid
    const double rho = 1.0 / lib.LiquidVolume(tl);
    const double mu = lib.LiquidViscosity(tl);
    const double flow = 2.0 * condFluid_->m;       // design flow, kg/s
    const double Ps = lib.SatPressure(tc) * 0.001; // kPa
    for (const LineSize& size : kLineSizes) {
        const double D = size.id_mm * 0.001;
        const double V = (flow / rho) / (kPi * D * D / 4.0);
        condState_->Vr = V;
        const double Re = rho * V * D / mu;
        const double f = FrictionFactor(false, Re, D, kLineRoughness, 0.013).f;
        const double dp = rho * 0.5 * f * V * V / D * 0.001 * kLineLength; // kPa
        const double drop = Ps > dp ? tc - lib.DewTemperature((Ps - dp) * 1000.0) : -1.0;
        if (drop > 0.0 && drop <= kMaxLineDrop)
            return size.code;
    }
    return -1;
}

double TCondCoil::ComputeProfile(double& total)
{
    FinishLeavingAir();
    Profile.assign(4, std::vector<double>(kProfileSteps, 0.0));
    total = 0.0;
    TRefrigLib& lib = Lib();
    const double tc = condFluid_->t;
    const double mr = std::fabs(condFluid_->m);
    const double airCap = AirCap();
    if (!(mr > 0.0) || !(airCap > 0.0) || !std::isfinite(tc))
        return 0.0;
    const double dA = Ao / kProfileSteps;
    const double hfg = (lib.VaporEnthalpy(tc) - lib.LiquidEnthalpy(tc)) * 0.001;
    TAirState leaving = AirOff();
    TPsychrometrics& psy = Psy();

    for (int pass = 0;; ++pass) {
        double Tref = kProfileInlet;
        TAirState air = leaving;
        double condensed = 0.0; // kJ/kg
        total = 0.0;
        for (int step = 0; step < kProfileSteps; ++step) {
            const double Tair = air.db;
            const double Tw = (Roi * Tair + Tref) / (Roi + 1.0);
            const double dQ = ho * dA * (Tw - Tair);
            total += dQ;
            if (tc >= Tref) {
                if (condensed >= hfg) { // sub-cooling
                    const double cpl = (lib.LiquidEnthalpy(Tref) - lib.LiquidEnthalpy(Tref - 0.1)) * 0.001 / 0.1;
                    Tref -= dQ / (mr * cpl);
                } else { // condensing
                    condensed += dQ / mr;
                    Tref = tc;
                }
            }
            if (Tref > tc) { // de-superheating
                const double cpv = (lib.SuperheatEnthalpy(tc, Tref + 0.1) - lib.SuperheatEnthalpy(tc, Tref)) * 0.001 /
                    0.1;
                Tref -= dQ / (mr * cpv);
                if (Tref < tc)
                    Tref = tc;
            }
            air.db = Tair - dQ / airCap;
            psy.AirState(air, air, 2);
            Profile[0][step] = Tref;
            Profile[1][step] = air.db;
            Profile[2][step] = Tw;
            Profile[3][step] = air.td;
        }
        const double diff = air.db - AirOn().db;
        leaving.db -= 0.2 * diff;
        psy.AirState(leaving, leaving, 2);
        if (std::fabs(diff) <= 1e-5 || pass > kMaxPass)
            break;
    }
    return total;
}

void TCondCoil::ResetSerpentine() { TCoil::SetSerpentine(kDefaultSerpentine); }

// ------------------------------------------------------------------ identity

void TCondCoil::SetStateTc(double Tc) { condState_->SetTc(Tc); }

std::string TCondCoil::Designation() const { return Geometry().Description(); }

bool TCondCoil::SetDesignation(std::string_view text)
{
    SetModel(text);
    return ModelValid;
}

std::string TCondCoil::CoilMaker() const { return Geometry().Rec().Mnf; }

std::string TCondCoil::ModelRecText() const { return FormatModelLine(MakerModelOf(Geometry().Rec())); }

void TCondCoil::SetMakerModel(std::string_view maker, std::string_view modelText)
{
    AssignMakerModel(maker, modelText);
}

std::string TCondCoil::TakeMakerModel(std::string_view maker, std::string_view modelText)
{
    return AssignExactMakerModel(maker, modelText);
}

// ------------------------------------------------------------------ persistence

void TCondCoil::WriteStream(TStreamWriter& out) const
{
    TCoil::WriteStream(out);
    condFluid_->WriteStream(out);
    out.WriteFloat(condState_->sc);
}

void TCondCoil::ReadStream(TStreamReader& in)
{
    TCoilStreamPart part = ReadCoilPart(in);
    // The fluid reads all or nothing but selects its refrigerant in the
    // library; both are put back when the subcooling after it is missing.
    TCondensingRefrig& fluid = *condFluid_;
    const TCondensingRefrig before = fluid;
    const std::string refrigerant = Lib().Refrigerant();
    double sc;
    try {
        fluid.ReadStream(in);
        sc = ReadNumber(in, "the subcooling");
    } catch (...) {
        fluid = before;
        Lib().SetRefrigerant(refrigerant);
        throw;
    }
    ApplyCoilPart(part);
    condState_->sc = sc;
    condState_->SetTc(fluid.t);
}

void TCondCoil::Assign(const TCondCoil& source)
{
    if (&source == this)
        return;
    // The stream carries every value at full precision and reads all or
    // nothing; the refrigerant state's values it does not carry follow.
    TStreamWriter out;
    source.WriteStream(out);
    TStreamReader in(out.Data());
    ReadStream(in);
    e = source.e;
    Ntu = source.Ntu;
    Cr = source.Cr;
    Model = source.Model;
    ModelValid = source.ModelValid;
    const TCondRefrigState& from = source.CondState();
    TCondRefrigState& to = *condState_;
    to.te = from.te;
    to.Vr = from.Vr;
    to.FPhase = from.FPhase;
    to.RefRatio = from.RefRatio;
    to.sh = from.sh;
    to.Ie = from.Ie;
}

std::unique_ptr<TCondCoil> TCondCoil::Clone() const
{
    const TModelRec& rec = Geometry().Rec();
    auto copy = std::make_unique<TCondCoil>(Lib(), Geometry().Makers(), rec.Mnf, condState_->sc, Designation(),
                                            rec.Tube);
    copy->QFactor = QFactor;
    copy->hoFactor = hoFactor;
    copy->hiFactor = hiFactor;
    copy->FluidDPFactor = FluidDPFactor;
    copy->AirDPFactor = AirDPFactor;
    copy->UseFouling = UseFouling;
    copy->DesignVf = DesignVf;
    copy->DesignAspect = DesignAspect;
    copy->DesignRows = DesignRows;
    copy->DesignFins = DesignFins;
    copy->DutyPerAirflow = DutyPerAirflow;
    copy->Assign(*this);
    return copy;
}

void TCondCoil::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "condcoil");
    if (!node)
        return;
    TCoil::SaveToXML(xml, node.Node());
    condState_->SaveToXML(xml, node.Node());
}

void TCondCoil::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, "condcoil");
    if (!node)
        return;
    TCoil::LoadFromXML(xml, node.Node());
    condState_->LoadFromXML(xml, node.Node());
}

} // namespace pelkaron

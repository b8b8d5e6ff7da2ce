/*
 * Keeps a plate-fin coil's air side in step with its fin-and-tube geometry. Each geometry setter
 * hands the change to the owned geometry and then calls GeometryChanged, which refreshes the wall
 * values and the copied areas and clears the air-correlation memo. Each air-flow setter ends in
 * SetAirMass, which writes the mass into both linked air records and derives volume, face velocity
 * and capacity from the entering air. Stream reading fills a separate part and applies it only
 * after every check has passed, so a throw leaves the coil unchanged.
 */
#include "equipment/Coil.h"

#include <cmath>
#include <string>

#include "persist/ComponentStream.h"
#include "persist/XmlObjectNode.h"
#include "thermo/AirStateText.h"
#include "thermo/Fluid.h"

namespace pelkaron {

namespace {

// Pressure of the coil's own air records until others are linked.
constexpr double kStandardPressure = 101.325; // kPa

// One raw 120-byte air record of a stream; every value must be a number.
TAirState ReadAirRecord(TStreamReader& in, const char* what)
{
    // Taken before the fields are read so that an error points at the start of the record.
    const std::size_t at = in.Position();
    TAirState s;
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        s.field(i) = in.ReadRawDouble();
    for (int i = 0; i < TAirState::kFieldCount; ++i) {
        if (!std::isfinite(s.field(i)))
            throw EStreamError(std::string("the ") + what + " record holds a value that is not a number", at, -1);
    }
    // The flow setters divide by ro and multiply by cp, so a zero density would give an infinite
    // volume.
    if (!(s.pa > 0.0 && s.ro > 0.0 && s.cp > 0.0))
        throw EStreamError(std::string("the ") + what + " record describes no air", at, -1);
    return s;
}

// Fields go out in the same order ReadAirRecord reads them back.
void WriteAirRecord(TStreamWriter& out, const TAirState& s)
{
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        out.WriteRawDouble(s.field(i));
}

} // namespace

// Picks C and m by Reynolds band; the row factor tends to 1 as rows grow. For example tp 1, Re
// 500, 4 rows gives C 0.52, m 0.5, n = 4^1.36 ≈ 6.59 and a row factor (6.59+0.95)/(6.59+1.8) ≈
// 0.899.
double TubeBankNusselt(int tp, double Re, double Pr, int rows, double r)
{
    double C, m, F = 1.0, rowFactor;
    const double N = rows;
    // tp 1 is the in-line pattern; any other value takes the staggered branch.
    if (tp == 1) {
        if (Re <= 1000.0) {
            C = 0.52, m = 0.5;
        } else if (Re <= 200000.0) {
            C = 0.27, m = 0.63;
        } else {
            C = 0.033, m = 0.8;
        }
        const double n = std::pow(N, 1.36);
        rowFactor = (n + 0.95) / (n + 1.8);
    } else {
        if (Re <= 1000.0) {
            C = 0.71, m = 0.5;
        } else if (Re <= 200000.0) {
            if (r > 2.0) {
                C = 0.4, m = 0.6;
            } else {
                // For close spacing (r ≤ 2) the staggered value is scaled by r^0.2.
                C = 0.35, m = 0.6, F = std::pow(r, 0.2);
            }
        } else {
            C = 0.031, m = 0.8, F = std::pow(r, 0.2);
        }
        const double n = std::pow(N, 1.45);
        rowFactor = (n + 0.94) / (n + 2.0);
    }
    return C * std::pow(Re, m) * F * std::pow(Pr, 0.34) * rowFactor;
}

TCoil::TCoil(TCoilMakers* makers, std::string_view maker, std::string_view modelText, int applicationCode, int tubeCode)
    : TCustomHeatExchanger(std::string(modelText)), geometry_(makers, maker, modelText, applicationCode, tubeCode)
{
    TypeName = "Coil";
    // TakeError is read once; for a refused text the fallback size is applied and its error
    // discarded, so ModelValid stays false.
    ModelValid = geometry_.TakeError() == steNone;
    if (!ModelValid) {
        geometry_.SetSizeText(kFallbackModel);
        geometry_.TakeError();
    }
    // Own entering air at 25 °C dry bulb and 17 °C wet bulb.
    psy_.SetState(ownAirOn_, kStandardPressure, 25.0, 17.0, 0);
    ownAirOff_ = ownAirOn_;
    // Must come before SetFaceVelocity, which needs the face area from the refreshed copies.
    GeometryChanged();
    OnDewPoint = ownAirOn_.td;
    SetFaceVelocity(DesignVf);
}

TCoil::~TCoil() = default;

// ------------------------------------------------------------------ geometry

void TCoil::RefreshGeometry()
{
    tubeGeom_ = geometry_.TubeSideGeometry();
    Ao = geometry_.Ao();
    Ai = geometry_.Ai();
    AreaRatio = geometry_.AreaRatio();
    FinAreaCopy = geometry_.FinArea();
    Vi = geometry_.InternalVolume();
    airGeom_ = geometry_.AirSideGeometry();
    EtaO = airGeom_.SurfaceEfficiency;

    // The j constants depend only on the geometry, so they are computed here once per refresh
    // rather than on every correlation call.
    const double t = airGeom_.tf;
    const double th = t / airGeom_.FinHeight;
    airConst_.jFactor = 0.159 * std::pow(th, 0.141) * std::pow(airGeom_.Dh / t, 0.065);
    airConst_.jExponent = -0.323 * std::pow(th, 0.049) * std::pow((airGeom_.FinPitch - t) / t, 0.077);
    // Cached answers were made with the old geometry and constants.
    airCorrMemo_.Clear();
}

void TCoil::RefreshWall()
{
    // Reads the geometry directly because GeometryChanged calls this before RefreshGeometry has
    // updated tubeGeom_.
    const TTubeSideGeometry tube = geometry_.TubeSideGeometry();
    kTube = tube.kTube;
    tWall = tube.Wall;
}

void TCoil::GeometryChanged()
{
    RefreshWall();
    RefreshGeometry();
}

std::string TCoil::GetModel() const { return geometry_.Description(); }

void TCoil::SetModel(std::string_view text)
{
    Model = std::string(text);
    // Discards any earlier error so that the next TakeError reports only this text.
    geometry_.TakeError();
    geometry_.SetSizeText(text);
    ModelValid = geometry_.TakeError() == steNone;
    if (ModelValid)
        GeometryChanged();
}

void TCoil::SetHeight(double fHeight_m)
{
    geometry_.SetHeight(fHeight_m);
    GeometryChanged();
}

void TCoil::SetLength(double fLength_m)
{
    geometry_.SetLength(fLength_m);
    GeometryChanged();
}

void TCoil::SetRows(int rows)
{
    geometry_.SetRows(rows);
    GeometryChanged();
}

void TCoil::SetFpi(double fpi)
{
    geometry_.SetFpi(fpi);
    GeometryChanged();
}

void TCoil::SetCircuits(double circuits)
{
    geometry_.SetCircuits(circuits);
    GeometryChanged();
}

void TCoil::SetSerpentine(int index)
{
    geometry_.SetSerpentine(index);
    GeometryChanged();
}

void TCoil::SetFinMaterial(int index)
{
    geometry_.SetFinMaterial(index);
    GeometryChanged();
}

void TCoil::SetTubeMaterial(int index)
{
    geometry_.SetTubeMaterial(index);
    GeometryChanged();
}

void TCoil::SetCasingMaterial(int index)
{
    geometry_.SetCasingMaterial(index);
    GeometryChanged();
}

bool TCoil::AssignModel(const TModelRec& rec)
{
    // Refreshes even when refused, since the geometry may have changed in part.
    const bool ok = geometry_.AssignModel(rec);
    GeometryChanged();
    return ok;
}

void TCoil::AssignMakerModel(std::string_view maker, std::string_view modelText)
{
    geometry_.AssignMakerModel(maker, modelText);
    GeometryChanged();
}

std::string TCoil::AssignExactMakerModel(std::string_view maker, std::string_view modelText)
{
    std::string missing = geometry_.AssignExactMakerModel(maker, modelText);
    if (missing.empty())
        GeometryChanged();
    return missing;
}

// ------------------------------------------------------------------ air side

void TCoil::LinkAir(TAirState& airOn, TAirState& airOff)
{
    airOn_ = &airOn;
    airOff_ = &airOff;
    // Re-applies the face velocity, so the mass follows the new entering air's density: 2.5 m/s
    // over 0.5 m² at 1.2 kg/m³ gives 1.5 kg/s.
    SetFaceVelocity(faceVelocity_);
}

void TCoil::SetAirMass(double m_kg_s)
{
    airMass_ = m_kg_s;
    airOn_->ma = m_kg_s;
    airOff_->ma = m_kg_s;
    // Volume and capacity always use the entering record, even after the leaving record changes.
    airVolume_ = m_kg_s / airOn_->ro;
    faceVelocity_ = airVolume_ / airGeom_.FaceArea;
    airCap_ = m_kg_s * airOn_->cp;
}

void TCoil::SetAirVolume(double V_m3_s) { SetAirMass(V_m3_s * airOn_->ro); }

void TCoil::SetFaceVelocity(double v_m_s) { SetAirMass(v_m_s * airGeom_.FaceArea * airOn_->ro); }

void TCoil::SetPressure(double P_kPa)
{
    // Recomputes each state at the new pressure from its dry and wet bulb; the face velocity is
    // then re-applied because the density has changed.
    psy_.SetState(*airOn_, P_kPa, airOn_->db, airOn_->wb, 0);
    psy_.SetState(*airOff_, P_kPa, airOff_->db, airOff_->wb, 0);
    SetFaceVelocity(faceVelocity_);
}

double TCoil::MeanPressure() const { return (airOn_->pa + airOff_->pa) / 2.0; }

void TCoil::SetAirOnText(std::string_view text)
{
    // Parses into a copy so that a throw leaves AirOn as it was.
    TAirState s = *airOn_;
    ParseAirState(text, s, airOn_->pa, 0.5, psy_);
    *airOn_ = s;
    SetFaceVelocity(faceVelocity_);
}

std::string TCoil::AirOffText() const { return FormatAirState(*airOff_, "%0.1f"); }

double TCoil::AirCorrelation()
{
    const TAirSideGeometry& g = airGeom_;
    const TAirState& air = *airOn_;
    // Apart from the geometry the correlation reads these four values only.
    const AirCorrAnswer& answer = airCorrMemo_.Get({air.ma, air.mu, air.cp, air.k}, [&](const auto&) {
        const double coefficient = AirCorrelationOf(g, air);
        // AirCorrOut has just been filled by AirCorrelationOf and is stored with the answer, so a
        // memo hit can restore it.
        return AirCorrAnswer{coefficient, AirCorrOut};
    });
    AirCorrOut = answer.out;
    return answer.ho;
}

double TCoil::AirCorrelationOf(const TAirSideGeometry& g, const TAirState& air)
{
    TAirCorrOut& out = AirCorrOut;
    out.Dh = g.Dh;
    // Mass flux in the free-flow area: 1.5 kg/s with sigma 0.5 over 0.5 m² gives 6 kg/(m²·s).
    out.G = air.ma / g.Sigma / g.FaceArea;
    out.Re = out.G * g.Dh / air.mu;
    out.Pr = air.mu * air.cp / air.k;
    out.j = airConst_.jFactor * std::pow(out.Re, airConst_.jExponent);
    out.ho = 0.85 * out.j * out.G * air.cp * std::pow(out.Pr, -0.667);
    out.Nu = out.ho * g.Dh / air.k;
    // out.ho keeps the plate-fin value even when the returned coefficient is scaled.
    if (g.tp != 1)
        return out.ho;
    // In-line tubes: the plate-fin value scaled by how a bank of in-line
    // tubes compares with a staggered one.
    const double ReD = out.G * g.Dc / air.mu;
    const double r = g.Sy / g.Sx;
    const double inLine = TubeBankNusselt(1, ReD, out.Pr, g.Rows, r) * air.k / g.Dc;
    const double staggered = TubeBankNusselt(0, ReD, out.Pr, g.Rows, r) * air.k / g.Dc;
    // The k/Dc factors cancel, so the scale is just the ratio of the two Nusselt numbers.
    return out.ho * (inLine / staggered);
}

double TCoil::AirPressureDrop() const
{
    const TAirState& in = *airOn_;
    const TAirState& out = *airOff_;
    // Wet fins hold the air back more; a coil warmer than the dew point stays dry.
    double w = 1.0;
    if (const TFluid* fluid = Fluid()) {
        // The difference between the dew point and the fluid inlet temperature, in Fahrenheit
        // degrees. At 10 fpi, x well above 3 gives w near 1.85. When x is below 3, 1−b turns
        // negative and the clamp keeps w at 1.
        const double x = (in.td - fluid->tfi) * 1.8;
        const double b = std::exp((3.0 - x) / 16.457);
        w = 1.0 + (1.0 - b) * (0.107 * geometry_.Rec().fpi - 0.223);
        if (w < 1.0)
            w = 1.0;
    }
    const double sigma = airGeom_.Sigma;
    const double Vmax = faceVelocity_ / sigma;
    const double Re = in.ro * Vmax * airGeom_.Dh / in.mu;
    // Zero or non-finite flow gives no drop instead of a log of zero.
    if (!(Re > 0.0))
        return 0.0;
    const double f = std::exp(-1.2 - 0.3 * std::log(Re));
    const double rhoIn = in.ro;
    // A leaving record with no density yet falls back to the entering density.
    const double rhoOut = out.ro > 0.0 ? out.ro : in.ro;
    const double rhoM = (rhoIn + rhoOut) / 2.0;
    const double s2 = sigma * sigma;
    // Friction adds a term that grows with rows times the area per row over sigma; the other terms
    // depend only on sigma and the density ratio.
    const double dP = 0.5 * rhoIn * Vmax * Vmax *
        ((1.3 - s2) + 2.0 * (rhoIn / rhoOut - 1.0) +
         f * geometry_.Rec().Rows * geometry_.AreaPerRow() / sigma * rhoIn / rhoM - (1.0 - s2 - 0.1) * rhoIn / rhoOut);
    return AirDPFactor * w * dP;
}

// Positive when the air leaves drier than it entered.
double TCoil::CondensateRate() const { return (airOn_->wa - airOff_->wa) * airMass_; }

// ------------------------------------------------------------------ persistence

void TCoil::WriteStream(TStreamWriter& out) const
{
    // The order here must match ReadCoilPart: the base values, then the geometry, the two air
    // records and the mass.
    TCustomHeatExchanger::WriteStream(out);
    geometry_.WriteStream(out);
    WriteAirRecord(out, *airOn_);
    WriteAirRecord(out, *airOff_);
    out.WriteFloat(airMass_);
}

TCoil::TCoilStreamPart TCoil::ReadCoilPart(TStreamReader& in) const
{
    TCoilStreamPart part;
    ReadDuties(in, part.Qt, part.Qs);
    // Reads into a copy so that the coil's own geometry stays untouched until ApplyCoilPart.
    part.Geometry = geometry_;
    part.Geometry.ReadStream(in);
    part.AirOn = ReadAirRecord(in, "entering air");
    part.AirOff = ReadAirRecord(in, "leaving air");
    const std::size_t at = in.Position();
    part.AirMass = ReadNumber(in, "the air mass flow");
    if (part.AirMass < 0.0)
        throw EStreamError("the air mass flow is negative", at, -1);
    return part;
}

void TCoil::ApplyCoilPart(TCoilStreamPart& part)
{
    Qt = part.Qt;
    Qs = part.Qs;
    // The air records are assigned before SetAirMass so that volume and capacity use the density
    // just read.
    geometry_ = std::move(part.Geometry);
    *airOn_ = part.AirOn;
    *airOff_ = part.AirOff;
    Model = geometry_.Description();
    // A geometry taken from a stream counts as valid, whatever text came before.
    ModelValid = true;
    GeometryChanged();
    SetAirMass(part.AirMass);
}

void TCoil::ReadStream(TStreamReader& in)
{
    TCoilStreamPart part = ReadCoilPart(in);
    ApplyCoilPart(part);
}

void TCoil::SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
{
    if (!parent)
        return;
    TCustomHeatExchanger::SaveToXML(xml, parent);
    geometry_.SaveToXML(xml, parent);
    const TXmlObjectNode air = TXmlObjectNode::ForSave(xml, parent, "air");
    // Only the mean of the two records' pressures is stored.
    air.SaveFloat("Pa", "%0.3f", MeanPressure());
    air.SaveFloat("dbi", "%0.3f", airOn_->db);
    air.SaveFloat("wbi", "%0.3f", airOn_->wb);
    air.SaveFloat("dbo", "%0.3f", airOff_->db);
    air.SaveFloat("wbo", "%0.3f", airOff_->wb);
    air.SaveFloat("MassFlow", "%0.3f", airMass_);
}

void TCoil::LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
{
    if (!parent)
        return;
    TCustomHeatExchanger::LoadFromXML(xml, parent);
    geometry_.LoadFromXML(xml, parent);
    Model = geometry_.Description();
    // Refreshed before the air values because SetPressure and SetAirMass use the face area.
    GeometryChanged();

    const TXmlObjectNode air = TXmlObjectNode::ForLoad(xml, parent, "air");
    if (!air)
        return;
    // Start from the current values, so that any attribute missing from the file keeps them.
    double P = MeanPressure();
    double mass = airMass_;
    air.LoadFloat("Pa", P);
    air.LoadFloat("dbi", airOn_->db);
    air.LoadFloat("wbi", airOn_->wb);
    air.LoadFloat("dbo", airOff_->db);
    air.LoadFloat("wbo", airOff_->wb);
    air.LoadFloat("MassFlow", mass);
    // A pressure that is no pressure keeps the one the records had.
    SetPressure(P > 0.0 ? P : MeanPressure());
    // A negative mass keeps the flow that SetPressure derived from the face velocity.
    if (mass >= 0.0)
        SetAirMass(mass);
}

} // namespace pelkaron

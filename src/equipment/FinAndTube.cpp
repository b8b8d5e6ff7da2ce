/*
 * Keeps a plate-fin coil's construction record and its derived values in step. Each change is
 * built on a copy of the record and passed through Compute, and it is stored together with its
 * derived values only when every checked quantity comes out finite and positive. Setters limit
 * out-of-range inputs and refuse values that are not numbers, recording an error code that
 * TakeError returns once and then clears. Maker models come from the optional coil makers database
 * through TakeMakerModel, with fallbacks when the database does not list a model's geometry. The
 * tube-side and air-side views, the circuit lengths and the weight are read from the stored pair.
 */
#include "equipment/FinAndTube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "equipment/CoilMakers.h"
#include "equipment/CoilMaterials.h"
#include "equipment/ModelCode.h"

namespace pelkaron {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInch = 0.0254;        // m
constexpr double kBendDiameters = 40.0; // a return bend counts as 40 tube diameters

bool Finite(double x) { return std::isfinite(x); }

// A return bend's length along its centre line: half a circle across the
// diagonal of the row and tube pitches.
double BendLength(const TModelRec& r) { return std::sqrt(r.Sx * r.Sx + r.Sy * r.Sy) * kPi / 2.0; }

} // namespace

// Only value rows carry more than the caption, so a blank row gives an empty string. With HasUnit
// set, a value row ends in a tab and the unit even when the unit is empty; ValueOnly rows stop
// after the value.
std::string TReportRow::Text() const
{
    if (kind != Kind::Value)
        return Caption;
    std::string line = Caption + "\t" + Value;
    if (HasUnit)
        line += "\t" + Unit;
    return line;
}

TFinAndTube::TFinAndTube(TCoilMakers* makers, int applicationCode) : makers_(makers)
{
    rec_.Code = applicationCode;
    // The default record is checked with the given application code; if CheckModelRec reports
    // anything, the code falls back to 0.
    if (!CheckModelRec(rec_).empty())
        rec_.Code = 0;
    Derive();
}

TFinAndTube::TFinAndTube(TCoilMakers* makers, std::string_view maker, std::string_view sizeText, int applicationCode,
                         int tubeCode)
    : TFinAndTube(makers, applicationCode)
{
    // Size and maker model go into one copy so that a single Apply takes both or refuses both.
    TModelRec candidate = rec_;
    TSizeText size;
    const int code = ReadSizeText(sizeText, size);
    if (code == steNone) {
        candidate.fHeight = size.Height;
        candidate.fLength = size.Length;
        candidate.Rows = size.Rows;
        candidate.fpi = size.Fpi;
        candidate.Circ = size.Circ;
    } else {
        error_ = code;
    }
    if (makers_ != nullptr) {
        TakeMakerModel(candidate, makers_->FindModelByCode(maker, tubeCode));
    } else {
        candidate.Mnf = std::string(maker);
        candidate.Tube = tubeCode;
    }
    // The second attempt is made only when the size text was readable. rec_ is still unchanged
    // after the failed Apply, so this puts the size on the current model.
    if (!Apply(candidate) && code == steNone) {
        // The database model does not fit: keep the size at least.
        TModelRec sized = rec_;
        sized.fHeight = size.Height;
        sized.fLength = size.Length;
        sized.Rows = size.Rows;
        sized.fpi = size.Fpi;
        sized.Circ = size.Circ;
        Apply(sized);
    }
}

// Works on the caller's record: it may raise Circ, and once the check passes it always rewrites
// Serp, which is why Apply and Adopt hand it a copy.
bool TFinAndTube::Compute(TModelRec& r, Derived& d)
{
    if (!CheckModelRec(r).empty())
        return false;
    // Fewer than one circuit becomes one, which keeps the divisions by Circ further down away from
    // zero.
    if (r.Circ < 1.0)
        r.Circ = 1.0;

    d.FaceArea = r.fHeight * r.fLength;
    // A coil has at least one tube in its face, however low its fins are.
    d.TubesHigh = std::max(1, static_cast<int>(std::nearbyint(r.fHeight / r.Sy)));
    // Example: fHeight 0.6 m and Sy 0.025 m give 24 tubes high, and 4 rows give 96 tubes; a 0.01 m
    // face rounds to 0 tubes and is raised to 1.
    d.TubeCount = d.TubesHigh * r.Rows;
    // 12 fpi gives 0.0254 / 12 ≈ 0.00212 m. FinCount stays fractional: about 472.4 fins on a 1 m
    // length.
    d.FinPitch = kInch / r.fpi;
    d.FinCount = r.fLength / d.FinPitch;
    d.Depth = r.Rows * r.Sx;
    d.Dc = r.OD + 2.0 * r.tf;
    // Radius of a circle with the area of one Sx by Sy cell, less the collar radius. It turns
    // negative when the collar does not fit, and the positivity check below then refuses the coil.
    d.FinHeight = (std::sqrt(4.0 * r.Sx * r.Sy / kPi) - d.Dc) / 2.0;
    const double tubes = d.TubeCount;
    d.FinArea = 2.0 * d.FinCount *
        (r.Sx * r.Sy * tubes * r.fc + (r.fHeight + d.Depth) * r.tf - tubes * kPi * d.Dc * d.Dc / 4.0);
    d.Ao = d.Dc * kPi * tubes * (r.fLength - r.tf * d.FinCount) + d.FinArea;
    d.AreaPerRow = d.Ao / d.FaceArea / r.Rows;
    // Open fraction of the fin gap times the open fraction between collars; the coil is accepted
    // only while this stays below 1.
    d.Sigma = (d.FinPitch - r.tf) * (r.Sy - d.Dc) / (r.Sy * d.FinPitch);
    d.FreeFlowArea = d.FaceArea * d.Sigma;
    d.Dh = 4.0 * d.Sigma * r.Sx / d.AreaPerRow;
    d.TubeFlowArea = kPi * r.ID * r.ID / 4.0;
    // Each tube counts one BendLength beside its finned length, and ft scales the plain inside
    // area.
    d.Ai = (BendLength(r) + r.fLength) * kPi * r.ID * tubes * r.ft;
    d.AreaRatio = d.Ao / d.Ai;
    d.InternalVolume = tubes * d.TubeFlowArea * (r.fLength + kPi * r.Sy / 2.0);
    const double kFin = CoilMaterial(r.Mf).Conductivity;
    d.FinParam = std::sqrt(0.08 / (kFin * r.tf)) * d.FinHeight;
    d.FinEfficiency = std::tanh(d.FinParam) / d.FinParam;
    d.SurfaceEfficiency = 1.0 - (d.FinArea / d.Ao) * (1.0 - d.FinEfficiency);
    // Parity of the whole tubes per circuit. 24 tubes over 4 circuits give 6, which is even, so 0
    // (same end); over 8 circuits they give 3, which is odd, so 1 (opposite end).
    d.ConnOpposite = static_cast<int>(std::fmod(std::trunc(tubes / r.Circ), 2.0));

    // Serp is derived from the circuits per basis tube, with the same basis as BasisTubes; any
    // index stored before is replaced here.
    const int basis = r.cb == 1 ? r.Rows : d.TubesHigh;
    r.Serp = SerpentineIndexFor(r.Circ / basis);
    d.Description = FormatSizeText(r.fHeight, r.fLength, r.Rows, r.fpi, r.Circ);

    // TubesHigh, TubeCount and ConnOpposite are not in this list. A zero, a negative value, NaN or
    // infinity among the rest refuses the coil.
    for (double x :
         {d.FaceArea, d.FinPitch, d.FinCount, d.Depth, d.Dc, d.FinHeight, d.FinArea, d.Ao, d.AreaPerRow, d.Sigma,
          d.FreeFlowArea, d.Dh, d.TubeFlowArea, d.Ai, d.AreaRatio, d.InternalVolume, d.FinParam, d.FinEfficiency}) {
        if (!Finite(x) || x <= 0.0)
            return false;
    }
    const double weight = WeightOf(r, d);
    return Finite(d.SurfaceEfficiency) && d.SurfaceEfficiency > 0.0 && d.Sigma < 1.0 && Finite(weight) && weight > 0.0;
}

// The commit point for changes: rec_ and d_ are replaced together only when Compute succeeds on
// the copy. On failure both stay as they were and error_ becomes steMissing.
bool TFinAndTube::Apply(const TModelRec& candidate)
{
    TModelRec r = candidate;
    Derived d;
    if (!Compute(r, d)) {
        error_ = steMissing;
        return false;
    }
    rec_ = std::move(r);
    d_ = std::move(d);
    return true;
}

void TFinAndTube::Derive() { Apply(rec_); }

// Read and clear: a second call returns 0 until another operation fails.
int TFinAndTube::TakeError()
{
    const int code = error_;
    error_ = 0;
    return code;
}

void TFinAndTube::SetSizeText(std::string_view text)
{
    TSizeText size;
    const int code = ReadSizeText(text, size);
    if (code != steNone) {
        error_ = code;
        return;
    }
    TModelRec candidate = rec_;
    candidate.fHeight = size.Height;
    candidate.fLength = size.Length;
    candidate.Rows = size.Rows;
    candidate.fpi = size.Fpi;
    candidate.Circ = size.Circ;
    Apply(candidate);
}

void TFinAndTube::SetHeight(double fHeight_m)
{
    if (!Finite(fHeight_m)) {
        error_ = steMissing;
        return;
    }
    TModelRec candidate = rec_;
    // Out-of-range heights are limited, not refused, so 30 m becomes kMaxHeight; infinities were
    // already refused above.
    candidate.fHeight = std::clamp(fHeight_m, kMinHeight, kMaxHeight);
    Apply(candidate);
}

void TFinAndTube::SetLength(double fLength_m)
{
    if (!Finite(fLength_m)) {
        error_ = steMissing;
        return;
    }
    TModelRec candidate = rec_;
    candidate.fLength = std::clamp(fLength_m, kMinLength, kMaxLength);
    Apply(candidate);
}

void TFinAndTube::SetRows(int rows)
{
    TModelRec candidate = rec_;
    candidate.Rows = std::clamp(rows, kMinRows, kMaxRows);
    Apply(candidate);
}

void TFinAndTube::SetFpi(double fpi)
{
    if (!Finite(fpi) || fpi <= 0.0) {
        error_ = steFpi;
        return;
    }
    TModelRec candidate = rec_;
    candidate.fpi = std::min(fpi, kMaxFpi);
    Apply(candidate);
}

void TFinAndTube::SetCircuits(double circuits)
{
    // Only NaN is refused. An infinite count is clamped to kMaxCircuits and a negative one to
    // kMinCircuits.
    if (std::isnan(circuits)) {
        error_ = steMissing;
        return;
    }
    TModelRec candidate = rec_;
    candidate.Circ = std::clamp(circuits, kMinCircuits, kMaxCircuits);
    Apply(candidate);
}

void TFinAndTube::SetSerpentine(int index)
{
    // The index is clamped into the serpentine table before it is used; Compute then derives Serp
    // again from the resulting circuits.
    rec_.Serp = std::clamp(index, 0, kSerpentineCount - 1);
    SetCircuits(SerpentineValue(rec_.Serp) * BasisTubes());
}

void TFinAndTube::SetFinMaterial(int index)
{
    TModelRec candidate = rec_;
    candidate.Mf = index;
    if (!IsCoilMaterial(index) || !Apply(candidate))
        error_ = steMissing;
}

void TFinAndTube::SetTubeMaterial(int index)
{
    TModelRec candidate = rec_;
    candidate.Mt = index;
    if (!IsCoilMaterial(index) || !Apply(candidate))
        error_ = steMissing;
}

void TFinAndTube::SetCasingMaterial(int index)
{
    TModelRec candidate = rec_;
    candidate.Mc = index;
    if (!IsCoilMaterial(index) || !Apply(candidate))
        error_ = steMissing;
}

bool TFinAndTube::AssignModel(const TModelRec& rec) { return Apply(rec); }

// Without a database, only a fully readable line can be taken. With a database, an unreadable line
// falls back to the database model for its FallbackCode.
void TFinAndTube::AssignMakerModel(std::string_view maker, std::string_view modelText)
{
    const TModelLineRead line = ReadModelLine(maker, modelText);
    TModelRec candidate = rec_;
    if (makers_ == nullptr) {
        if (line.Ok) {
            TakeMakerModel(candidate, line.Rec);
            Apply(candidate);
        } else {
            error_ = steMissing;
        }
        return;
    }
    TMnfRec chosen = line.Ok ? line.Rec : makers_->FindModelByCode(maker, line.FallbackCode);
    const bool sameGeometry = makers_->MatchModel(maker, chosen);
    if (!sameGeometry && line.Ok) {
        // The line describes a whole model that the database does not list:
        // the coil keeps that geometry instead of taking another model's.
        TModelRec own = rec_;
        TakeMakerModel(own, line.Rec);
        Derived unused;
        // Compute on this copy is only a trial. If the line's own geometry cannot be derived, the
        // database's model is taken instead.
        if (Compute(own, unused)) {
            Apply(own);
            return;
        }
    }
    TakeMakerModel(candidate, chosen);
    Apply(candidate);
}

// Each early return leaves the coil untouched and names what failed. Only after every check passes
// does AssignMakerModel run, and it reads the line a second time.
std::string TFinAndTube::AssignExactMakerModel(std::string_view maker, std::string_view modelText)
{
    const std::string name(maker);
    if (makers_ != nullptr) {
        bool listed = false;
        for (const std::string& m : makers_->GetCoilMakers())
            listed = listed || SameText(m, maker);
        if (!listed)
            return "Coil maker " + name + " not found in " + makers_->DatabasePath();
    }
    const TModelLineRead line = ReadModelLine(maker, modelText);
    if (!line.Ok)
        return "Coil model \"" + std::string(modelText) + "\" of " + name + " cannot be read";
    // A geometry the database does not list must derive on its own here, because otherwise
    // AssignMakerModel would take the database's model in its place.
    if (makers_ != nullptr) {
        TMnfRec listed = line.Rec;
        if (!makers_->MatchModel(maker, listed)) {
            TModelRec own = rec_;
            TakeMakerModel(own, line.Rec);
            Derived unused;
            if (!Compute(own, unused))
                return "Coil model \"" + std::string(modelText) + "\" of " + name +
                    " describes no coil that can be built";
        }
    }
    AssignMakerModel(maker, modelText);
    return {};
}

// Changes rec only when MatchModel reports a database model of the same geometry for rec.Mnf; that
// model's data, as left in wanted, are then taken over.
void TFinAndTube::CompleteFromDatabase(TModelRec& rec) const
{
    if (makers_ == nullptr)
        return;
    TMnfRec wanted = MakerModelOf(rec);
    if (makers_->MatchModel(rec.Mnf, wanted))
        TakeMakerModel(rec, wanted);
}

int TFinAndTube::BasisTubes() const { return rec_.cb == 1 ? rec_.Rows : d_.TubesHigh; }

double TFinAndTube::EqCircuitLength() const
{
    const double tubes = d_.TubeCount;
    // All tubes but one are joined by bends of kBendDiameters inside diameters each, and the total
    // is shared by the circuits. Example: 24 tubes of 1 m, ID 0.0095 m and 4 circuits give (24 +
    // 40·23·0.0095) / 4 ≈ 8.19 m.
    return (tubes * rec_.fLength + kBendDiameters * (tubes - 1.0) * rec_.ID) / rec_.Circ;
}

TTubeSideGeometry TFinAndTube::TubeSideGeometry() const
{
    TTubeSideGeometry g;
    g.ID = rec_.ID;
    g.Wall = (rec_.OD - rec_.ID) / 2.0;
    g.kTube = CoilMaterial(rec_.Mt).Conductivity;
    g.AiPerCircuit = d_.Ai / rec_.Circ;
    g.FlowArea = d_.TubeFlowArea;
    g.TotalFlowArea = d_.TubeFlowArea * rec_.Circ;
    g.Perimeter = kPi * rec_.ID;
    g.EqCircuitLength = EqCircuitLength();
    g.CircuitLength = (BendLength(rec_) + rec_.fLength) * d_.TubeCount / rec_.Circ;
    return g;
}

TAirSideGeometry TFinAndTube::AirSideGeometry() const
{
    TAirSideGeometry g;
    g.Rows = rec_.Rows;
    g.Tube = rec_.Tube;
    g.Sx = rec_.Sx;
    g.Sy = rec_.Sy;
    g.tp = rec_.tp;
    g.OD = rec_.OD;
    g.FaceArea = d_.FaceArea;
    g.FinSpacing = d_.FinPitch - rec_.tf;
    g.FinHeight = d_.FinHeight;
    g.tf = rec_.tf;
    g.FinPitch = d_.FinPitch;
    g.Dc = d_.Dc;
    g.kFin = CoilMaterial(rec_.Mf).Conductivity;
    g.kTube = CoilMaterial(rec_.Mt).Conductivity;
    g.Sigma = d_.Sigma;
    g.Dh = d_.Dh;
    g.SurfaceEfficiency = d_.SurfaceEfficiency;
    return g;
}

double TFinAndTube::Weight() const { return WeightOf(rec_, d_); }

// Static so that Compute can weigh a candidate before it is stored.
double TFinAndTube::WeightOf(const TModelRec& r, const Derived& d)
{
    const double rhoTube = CoilMaterial(r.Mt).Density;
    const double rhoFin = CoilMaterial(r.Mf).Density;
    const double rhoCasing = CoilMaterial(r.Mc).Density;
    const double wallArea = kPi * (r.OD * r.OD - r.ID * r.ID) / 4.0; // tube cross-section, m²
    const double tubes = d.TubeCount * r.fLength * wallArea * rhoTube;
    // Fins are weighed as full plates of height by depth, with the tube holes not subtracted.
    const double fins = d.FinCount * r.tf * rhoFin * r.fHeight * d.Depth;
    const double casing = (r.fLength + r.fHeight) * 2.0 * (d.Depth + 0.05) * r.tc * rhoCasing;
    const double bends = d.TubeCount * wallArea * kPi * r.Sx / 2.0 * rhoTube;
    const double headerRadius = 0.05 * std::pow(r.fHeight, 0.75);
    const double headerWall = 0.08 * headerRadius;
    const double headers = 2.0 * kPi * headerRadius * r.fHeight * headerWall * rhoTube;
    return 1.05 * (tubes + fins + casing + bends + headers);
}

// Empty without a database; with one, the maker's code style formats the record.
std::string TFinAndTube::ModelCode() const
{
    if (makers_ == nullptr)
        return {};
    return FormatModelCode(makers_->ModelCodeStyle(rec_.Mnf), rec_);
}

} // namespace pelkaron

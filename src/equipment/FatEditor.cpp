/*
 * Implements the fin-and-tube editor's rules in two parts: free spin functions that compute a
 * candidate value (or nothing outside the edit's range), and TFatEditor, which applies values to
 * one coil. Spin reads the current values, asks the matching spin function, and passes any result
 * to the matching setter, which clamps it again. Setters that change the face area read the air
 * volume and face velocity first, then restore one of them through KeepAir. Cancel has an effect
 * only after Open.
 */
#include "equipment/FatEditor.h"

#include "base/Format.h"
#include "equipment/Coil.h"
#include "equipment/Serpentine.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

constexpr double kMmPerInch = 25.4;

bool Within(double x, double lo, double hi) { return x >= lo && x <= hi; }

std::optional<double> InRange(double x, double lo, double hi)
{
    // Non-finite values fail here, so a NaN or infinity never reaches the coil.
    if (!std::isfinite(x) || !Within(x, lo, hi))
        return std::nullopt;
    return x;
}

/// The circuits of totalTubes tubes with tubesPerCircuit tubes each, which
/// divides totalTubes, kept within the editor's range.
std::optional<double> WholeCircuits(int totalTubes, long tubesPerCircuit)
{
    // Integer division is exact because callers pass only divisors of totalTubes: 72 tubes at 8
    // per circuit give 9 circuits.
    const long circuits = totalTubes / tubesPerCircuit;
    return InRange(static_cast<double>(circuits), kFatMinCircuits, kFatMaxCircuits);
}

} // namespace

// ------------------------------------------------------------------ spins

std::optional<double> SpinFinHeight(double height_m, double step_m, bool up)
{
    // Zero, negative and NaN steps are refused before they can be divided by.
    if (!(step_m > 0.0))
        return std::nullopt;
    // A height of 0.5 m with a 0.0508 m step is 9.84 hairpins; up rounds 10.84 to 11 (0.5588 m),
    // and down rounds 8.84 to 9 (0.4572 m), so an off-grid height lands on a whole hairpin count.
    const double next = std::round(height_m / step_m + (up ? 1.0 : -1.0)) * step_m;
    return InRange(next, kFatMinHeight, kFatMaxHeight);
}

std::optional<double> SpinFinnedLength(double length_m, bool up)
{
    // Whole tenths: 1.0/0.1 is 9.999..., so the quotient is rounded first.
    const double next = std::round(length_m / kFatLengthStep + (up ? 1.0 : -1.0)) * kFatLengthStep;
    return InRange(next, kFatMinLength, kFatMaxLength);
}

std::optional<int> SpinRows(int rows, bool up)
{
    const bool odd = rows % 2 != 0;
    int next;
    if (up)
        next = rows < 6 || odd ? rows + 1 : rows + 2;
    else
        next = rows < 8 || odd ? rows - 1 : rows - 2;
    // At the ends, one row down gives 0 and twenty rows up gives 22; both are refused rather than
    // clamped.
    if (next < kFatMinRows || next > kFatMaxRows)
        return std::nullopt;
    return next;
}

std::optional<double> SpinFinDensity(double fpi, bool up)
{
    if (!std::isfinite(fpi))
        return std::nullopt;
    // An off-grid density first snaps to the even number on that side: 10.4 up gives floor(5.2)·2
    // + 2 = 12, and 10.4 down gives ceil(5.2)·2 − 2 = 10.
    const double next = up ? std::floor(fpi / 2.0) * 2.0 + 2.0 : std::ceil(fpi / 2.0) * 2.0 - 2.0;
    return InRange(next, kFatMinFpi, kFatMaxFpi);
}

std::optional<double> SpinFinPitch(double pitch_mm, bool up)
{
    if (!std::isfinite(pitch_mm))
        return std::nullopt;
    if (up) {
        if (!(pitch_mm < kFatMaxPitch))
            return std::nullopt;
        // 2.3 mm up gives 3 mm; 29.5 mm would give 30.5 truncated to 30, and the min keeps the
        // result at the upper bound.
        return std::min(std::trunc(pitch_mm + 1.0), kFatMaxPitch);
    }
    if (!(pitch_mm > kFatMinPitch + 1.0))
        return std::nullopt;
    const double whole = std::trunc(pitch_mm);
    return whole != pitch_mm ? whole : pitch_mm - 1.0;
}

std::optional<double> SpinCircuits(int totalTubes, double circuits, bool more)
{
    if (totalTubes < 1 || !(circuits > 0.0) || !std::isfinite(circuits))
        return std::nullopt;
    // n is tubes per circuit, and the loops search tube counts per circuit that divide the total;
    // 72 tubes in 12 circuits gives n = 6.
    const long n = std::lround(totalTubes / circuits);
    if (more) {
        for (long k = n - 1; k > 1; --k) {
            // The first divisor found decides: if its circuit count is outside the editor's range
            // the result is nothing, with no further search.
            if (totalTubes % k == 0)
                return WholeCircuits(totalTubes, k);
        }
        // The loop stops above k = 1, so one tube per circuit is never offered.
        return std::nullopt;
    }
    for (long k = std::max(n + 1, 1L); k <= totalTubes; ++k) {
        if (totalTubes % k == 0)
            return WholeCircuits(totalTubes, k);
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ editor

TFatEditor::TFatEditor(TCoil& coil) : coil_(&coil) {}

void TFatEditor::Open()
{
    // The record is stored by value, so later edits to the coil do not alter what Cancel restores.
    openedRec_ = coil_->Geometry().Rec();
    openedVolume_ = coil_->AirVolume();
    opened_ = true;
}

void TFatEditor::Cancel()
{
    // Cancel leaves opened_ set, so it can be repeated and restores the same state each time.
    if (!opened_)
        return;
    coil_->AssignModel(openedRec_);
    coil_->SetAirVolume(openedVolume_);
}

TFatValues TFatEditor::Values() const
{
    const TModelRec& r = coil_->Geometry().Rec();
    TFatValues v;
    v.TubeSize = r.Model;
    v.FinHeight = r.fHeight;
    v.FinnedLength = r.fLength;
    v.Rows = r.Rows;
    v.FinDensity = r.fpi;
    // A fin density of 12 shows a pitch of 2.117 mm; a zero density shows 0 instead of dividing by
    // zero.
    v.FinPitch = r.fpi > 0.0 ? kMmPerInch / r.fpi : 0.0;
    v.Circuits = r.Circ;
    v.SerpLabel = std::string(SerpentineLabel(r.Serp));
    v.TubeMaterial = r.Mt;
    v.FinMaterial = r.Mf;
    v.CasingMaterial = r.Mc;
    return v;
}

double TFatEditor::HeightStep() const { return 2.0 * coil_->Geometry().Rec().Sy; }

std::string TFatEditor::Caption() const
{
    const TFinAndTube& g = coil_->Geometry();
    // Falls back to the model text when the geometry has no size text.
    if (!g.Description().empty())
        return g.Rec().Mnf + ": " + g.Description();
    return coil_->GetModel();
}

void TFatEditor::KeepAir(double volume_m3_s, double velocity_m_s)
{
    if (KeepAirFlow)
        coil_->SetAirVolume(volume_m3_s);
    else
        coil_->SetFaceVelocity(velocity_m_s);
}

void TFatEditor::SetFinHeight(double height_m)
{
    const double step = HeightStep();
    double h = std::clamp(height_m, kFatMinHeight, kFatMaxHeight);
    if (h < step)
        h = step;
    // These are read before SetHeight changes the face area, so KeepAir restores the air volume or
    // velocity from before the edit.
    const double volume = coil_->AirVolume();
    const double velocity = coil_->FaceVelocity();
    // The circuits follow the arrangement the coil had before: its ratio of
    // circuits to the tubes of the basis, now with the new tubes high.
    const int arrangement = coil_->Geometry().Rec().Serp;
    coil_->SetHeight(h);
    KeepAir(volume, velocity);
    coil_->SetSerpentine(arrangement);
}

void TFatEditor::SetFinnedLength(double length_m)
{
    const double volume = coil_->AirVolume();
    const double velocity = coil_->FaceVelocity();
    coil_->SetLength(std::clamp(length_m, kFatMinLength, kFatMaxLength));
    KeepAir(volume, velocity);
}

void TFatEditor::SetRows(int rows) { coil_->SetRows(std::clamp(rows, kFatMinRows, kFatMaxRows)); }

void TFatEditor::SetFinDensity(double fpi) { coil_->SetFpi(std::clamp(fpi, kFatMinFpi, kFatMaxFpi)); }

void TFatEditor::SetFinPitch(double pitch_mm)
{
    // The pitch is clamped before the division, so a zero pitch cannot divide by zero: 2 mm gives
    // 12.7 fins per inch.
    SetFinDensity(kMmPerInch / std::clamp(pitch_mm, kFatMinPitch, kFatMaxPitch));
}

void TFatEditor::SetCircuits(double circuits)
{
    coil_->SetCircuits(std::clamp(circuits, kFatMinCircuits, kFatMaxCircuits));
}

void TFatEditor::SetTubeMaterial(int index) { coil_->SetTubeMaterial(index); }

void TFatEditor::SetFinMaterial(int index) { coil_->SetFinMaterial(index); }

void TFatEditor::SetCasingMaterial(int index) { coil_->SetCasingMaterial(index); }

bool TFatEditor::Spin(TFatEdit edit, bool up)
{
    // Values are read once; the circuits spin also needs the geometry's tube count, which Values
    // does not carry.
    const TFatValues v = Values();
    switch (edit) {
    case TFatEdit::FinHeight:
        if (const auto h = SpinFinHeight(v.FinHeight, HeightStep(), up)) {
            SetFinHeight(*h);
            return true;
        }
        return false;
    case TFatEdit::FinnedLength:
        if (const auto l = SpinFinnedLength(v.FinnedLength, up)) {
            SetFinnedLength(*l);
            return true;
        }
        return false;
    case TFatEdit::Rows:
        if (const auto r = SpinRows(v.Rows, up)) {
            SetRows(*r);
            return true;
        }
        return false;
    case TFatEdit::FinDensity:
        if (const auto f = SpinFinDensity(v.FinDensity, up)) {
            SetFinDensity(*f);
            return true;
        }
        return false;
    case TFatEdit::FinPitch:
        if (const auto p = SpinFinPitch(v.FinPitch, up)) {
            SetFinPitch(*p);
            return true;
        }
        return false;
    case TFatEdit::Circuits:
        if (const auto c = SpinCircuits(coil_->Geometry().TubeCount(), v.Circuits, up)) {
            SetCircuits(*c);
            return true;
        }
        return false;
    }
    // Reached only for a value outside the enum; the coil is untouched.
    return false;
}

TExchangerStatus TFatEditor::AutoSize(TFatAutoSize command)
{
    // kept stays empty unless KeepAirFlow is set, and is passed unchanged to whichever sizing call
    // runs.
    std::optional<double> kept;
    if (KeepAirFlow)
        kept = coil_->AirVolume();
    switch (command) {
    case TFatAutoSize::FaceArea: return coil_->SizeFaceArea(TargetDuty, kept);
    case TFatAutoSize::FinHeight: return coil_->SizeFinHeight(TargetDuty, kept);
    case TFatAutoSize::FinnedLength: return coil_->SizeFinnedLength(TargetDuty, kept);
    case TFatAutoSize::Rows: return coil_->ChooseRows(TargetDuty, kept);
    case TFatAutoSize::Fins: return coil_->ChooseFins(TargetDuty, kept);
    case TFatAutoSize::RowsAndFins: return coil_->ChooseRowsAndFins(TargetDuty, kept);
    }
    // A command outside the enum runs no sizing and returns the coil's current status.
    return coil_->Status();
}

void TFatEditor::TakeMakerModel(const TModelRec& rec)
{
    const double volume = coil_->AirVolume();
    const double velocity = coil_->FaceVelocity();
    coil_->AssignModel(rec);
    // The step is taken after AssignModel, so it uses the new record's tube pitch; a 0.5 m height
    // with a 0.0508 m step rounds to 10 hairpins, 0.508 m. A zero step leaves the record's height
    // as it is.
    const double step = HeightStep();
    if (step > 0.0) {
        const double hairpins = std::max(1.0, std::round(coil_->Geometry().Rec().fHeight / step));
        coil_->SetHeight(hairpins * step);
    }
    KeepAir(volume, velocity);
}

std::string TFatEditor::CircuitPictureName() const
{
    const TFinAndTube& g = coil_->Geometry();
    const double circuits = g.Rec().Circ;
    // Tubes per circuit are truncated: 72 tubes in 12 circuits with 4 rows give
    // "CoilCirc/Images/4r6t.png"; zero circuits give 0t.
    const int tubesPerCircuit = circuits > 0.0 ? static_cast<int>(g.TubeCount() / circuits) : 0;
    return Format("CoilCirc/Images/%dr%dt.png", {g.Rec().Rows, tubesPerCircuit});
}

} // namespace pelkaron

/*
 * Maps application codes to names, checks a coil construction record before its geometry is
 * derived, and converts between that record and a maker's database model. CheckModelRec runs its
 * tests in a fixed order and returns the message of the first one that fails, or an empty string
 * when all pass. MakerModelOf and TakeMakerModel copy the shared fields in opposite directions.
 * MakerModelOf writes materials as short names. TakeMakerModel turns the names back into indices
 * with fallbacks and forces pattern and basis to 0 or 1.
 */
#include "equipment/ModelRec.h"

#include <array>
#include <cmath>
#include <numbers>

#include "equipment/CoilMaterials.h"

namespace pelkaron {

namespace {

// Both tables are indexed by application code in the enum order caCW ... caHR, so their sizes
// follow kApplicationCount.
constexpr std::array<std::string_view, kApplicationCount> kShortNames = {"CW", "HW", "ST", "DX", "CD", "HR"};
constexpr std::array<std::string_view, kApplicationCount> kLongNames = {"CWC", "HWC", "ST", "DXC", "ACC", "HRC"};

// Limits of what a stored record may hold, far beyond any coil, so that tube
// counts stay well inside the integer range.
constexpr int kMaxStoredRows = 1000;
constexpr double kMaxStoredTubesHigh = 100000.0;
constexpr double kMaxStoredCircuits = 1.0e6;
constexpr double kMaxStoredFpi = 1000.0; // the raw record keeps fins per inch as a 32-bit integer

// NaN and infinities fail here as well as zero and negative values.
bool Positive(double x) { return std::isfinite(x) && x > 0.0; }

} // namespace

std::string_view ApplicationShortName(int code)
{
    // A code outside 0 ... kApplicationCount - 1 gives an empty view instead of an index outside
    // the table.
    return code >= 0 && code < kApplicationCount ? kShortNames[static_cast<std::size_t>(code)] : std::string_view();
}

std::string_view ApplicationLongName(int code)
{
    return code >= 0 && code < kApplicationCount ? kLongNames[static_cast<std::size_t>(code)] : std::string_view();
}

// Any value other than 1 reads as staggered; CheckModelRec is what refuses values other than 0 and
// 1.
std::string_view TubePatternName(int tp) { return tp == 1 ? "In-line" : "Staggered"; }

std::string_view CircuitBasisName(int cb) { return cb == 1 ? "Rows deep" : "Tubes high"; }

// The coil data file keeps lengths in metres to 7 decimals, fin density to 3
// and the area factors to 4: a record whose value rounds to zero there would
// be written into a file that can never be read back.
constexpr double kLeastLength = 1e-6;  // m
constexpr double kLeastFpi = 0.01;     // fins per inch
constexpr double kLeastFactor = 0.001; // area factor

// The order of the tests matters. fpi is checked before the fin pitch 0.0254 / fpi divides by it,
// Sy before fHeight / Sy, and OD and tf before the collar diameter is built from them.
std::string CheckModelRec(const TModelRec& r)
{
    if (r.Code < 0 || r.Code >= kApplicationCount)
        return "unknown application code";
    if (!Positive(r.fHeight) || r.fHeight < kLeastLength)
        return "finned height not above zero";
    if (!Positive(r.fLength) || r.fLength < kLeastLength)
        return "finned length not above zero";
    if (r.Rows < 1 || r.Rows > kMaxStoredRows)
        return "rows outside 1 ... 1000";
    if (!Positive(r.fpi) || r.fpi < kLeastFpi)
        return "fin density not above zero";
    if (r.fpi > kMaxStoredFpi)
        return "more than 1000 fins per inch";
    // Only a count that is not finite is refused here; the upper bound is tested after the
    // pitches.
    if (!std::isfinite(r.Circ))
        return "circuits not a number";
    if (r.cb != 0 && r.cb != 1)
        return "unknown circuit basis";
    if (r.tp != 0 && r.tp != 1)
        return "unknown tube pattern";
    if (!Positive(r.Sx) || !Positive(r.Sy) || r.Sx < kLeastLength || r.Sy < kLeastLength)
        return "tube pitch not above zero";
    if (r.fHeight / r.Sy > kMaxStoredTubesHigh)
        return "more than 100000 tubes high";
    if (r.Circ > kMaxStoredCircuits)
        return "more than 1000000 circuits";
    if (!Positive(r.ID) || r.ID < kLeastLength)
        return "tube inside diameter not above zero";
    if (!std::isfinite(r.OD) || r.OD <= r.ID)
        return "tube outside diameter not above the inside diameter";
    if (!Positive(r.tf) || r.tf < kLeastLength)
        return "fin thickness not above zero";
    // The fin pitch in metres is 0.0254 / fpi; at the default 10 fpi it is 0.00254 m, so the fin
    // must be thinner than that.
    if (r.tf >= 0.0254 / r.fpi)
        return "fin thickness not below the fin pitch";
    // The collar diameter is the tube plus a fin thickness on each side; for the defaults it is
    // 0.013335 + 2 × 0.0001524 = 0.0136398 m, against Sy 0.0381.
    const double dc = r.OD + 2.0 * r.tf;
    if (dc >= r.Sy)
        return "tube collar wider than the tube pitch";
    // This is the diameter of a circle whose area equals one tube's fin cell Sx × Sy. For the
    // defaults it is sqrt(4 × 0.0012573 / π) ≈ 0.0400 m, well above the collar.
    if (std::sqrt(4.0 * r.Sx * r.Sy / std::numbers::pi) <= dc)
        return "no fin left around the tubes";
    if (!Positive(r.fc) || !Positive(r.ft) || r.fc < kLeastFactor || r.ft < kLeastFactor)
        return "area factor not above zero";
    if (!IsCoilMaterial(r.Mf) || !IsCoilMaterial(r.Mt) || !IsCoilMaterial(r.Mc))
        return "unknown material";
    // A casing thickness of exactly 0 is accepted.
    if (!std::isfinite(r.tc) || r.tc < 0.0 || r.tc > 1.0)
        return "casing thickness outside 0 ... 1 m";
    return {};
}

TMnfRec MakerModelOf(const TModelRec& rec)
{
    // Only the maker's model fields are carried over; sizes, circuits, serpentine, casing and fin
    // material factors beyond fc and ft stay behind.
    TMnfRec m;
    m.Maker = rec.Mnf;
    m.Name = rec.Model;
    m.Code = rec.Tube;
    m.ID = rec.ID;
    m.OD = rec.OD;
    m.Sx = rec.Sx;
    m.Sy = rec.Sy;
    m.t = rec.tf;
    m.Pattern = rec.tp;
    m.TubeMaterial = std::string(CoilMaterial(rec.Mt).Short);
    m.FinMaterial = std::string(CoilMaterial(rec.Mf).Short);
    m.FinFactor = rec.fc;
    m.TubeFactor = rec.ft;
    m.CircuitBasis = rec.cb;
    return m;
}

void TakeMakerModel(TModelRec& rec, const TMnfRec& model)
{
    // Height, length, rows, fpi, circuits, serpentine, casing and rifling of rec are left as they
    // were.
    rec.Mnf = model.Maker;
    rec.Model = model.Name;
    rec.Tube = model.Code;
    rec.ID = model.ID;
    rec.OD = model.OD;
    rec.Sx = model.Sx;
    rec.Sy = model.Sy;
    rec.tf = model.t;
    // Pattern and basis become 1 only for exactly 1, so a stray database value lands on 0 and
    // passes CheckModelRec.
    rec.tp = model.Pattern == 1 ? 1 : 0;
    rec.Mt = CoilMaterialIndexOf(model.TubeMaterial, kCopper);
    rec.Mf = CoilMaterialIndexOf(model.FinMaterial, kAluminium);
    rec.fc = model.FinFactor;
    rec.ft = model.TubeFactor;
    rec.cb = model.CircuitBasis == 1 ? 1 : 0;
}

} // namespace pelkaron

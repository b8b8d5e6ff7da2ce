#include "equipment/MnfRec.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/StringHelpers.h"

namespace pelkaron {

namespace {

constexpr double kMmPerM = 1000.0;

// Leading decimal digits of text as an integer; false when there are none
// (or too many to be a code).
bool LeadingDigits(std::string_view text, int& value, std::size_t& used)
{
    used = 0;
    while (used < text.size() && text[used] >= '0' && text[used] <= '9')
        ++used;
    if (used == 0 || used > 9)
        return false;
    return TryStrToInt(text.substr(0, used), value);
}

bool ReadMm(const std::string& field, double& metres)
{
    double mm = 0.0;
    if (!TryStrToFloat(field, mm))
        return false;
    metres = mm / kMmPerM;
    return true;
}

// The current layout: twelve fields, the first the model name.
TModelLineRead ReadCurrentLayout(std::string_view maker, const std::vector<std::string>& f)
{
    TModelLineRead out;
    out.FallbackCode = 0;
    out.Rec.Maker = std::string(maker);
    out.Rec.Code = 0;
    if (f.size() < 12)
        return out;
    TMnfRec& r = out.Rec;
    r.Name = f[0];
    if (!ReadMm(f[1], r.ID) || !ReadMm(f[2], r.OD) || !ReadMm(f[3], r.Sx) || !ReadMm(f[4], r.Sy) || !ReadMm(f[5], r.t))
        return out;
    if (SameText(f[6], MnfPatternName(0)))
        r.Pattern = 0;
    else if (SameText(f[6], MnfPatternName(1)))
        r.Pattern = 1;
    else
        return out;
    r.TubeMaterial = f[7];
    r.FinMaterial = f[8];
    if (!TryStrToFloat(f[9], r.FinFactor) || !TryStrToFloat(f[10], r.TubeFactor))
        return out;
    int basis = 0;
    if (!TryStrToInt(f[11], basis) || (basis != 0 && basis != 1))
        return out;
    r.CircuitBasis = basis;
    out.Ok = true;
    return out;
}

// The older layout: up to ten fields, starting with the code field ("4" or
// "4i"); missing trailing fields read as "0".
TModelLineRead ReadOlderLayout(std::string_view maker, std::vector<std::string> f)
{
    TModelLineRead out;
    out.FallbackCode = 4;
    f.resize(10, "0");
    TMnfRec& r = out.Rec;
    r.Maker = std::string(maker);
    r.Name.clear();
    r.TubeFactor = 1.0;
    std::size_t used = 0;
    if (!LeadingDigits(f[0], r.Code, used))
        return out;
    out.FallbackCode = r.Code;
    r.Pattern = (used < f[0].size() && f[0][used] == 'i') ? 1 : 0;
    if (!ReadMm(f[1], r.ID) || !ReadMm(f[2], r.OD) || !ReadMm(f[3], r.Sx) || !ReadMm(f[4], r.Sy) || !ReadMm(f[5], r.t))
        return out;
    r.TubeMaterial = f[6];
    r.FinMaterial = f[7];
    if (!TryStrToFloat(f[8], r.FinFactor))
        return out;
    // As in the current layout, a basis is 0 (height) or 1 (depth): any other
    // value would be written back as a line that no longer reads.
    int basis = 0;
    if (!LeadingDigits(f[9], basis, used) || (basis != 0 && basis != 1))
        return out;
    r.CircuitBasis = basis;
    out.Ok = true;
    return out;
}

} // namespace

std::string_view MnfPatternName(int pattern) { return pattern == 1 ? "In-line" : "Staggered"; }

std::string_view MnfBasisName(int basis) { return basis == 1 ? "depth" : "height"; }

std::string FormatModelLine(const TMnfRec& rec)
{
    return Format("%S, %0.4f, %0.4f, %0.4f, %0.4f, %0.4f, %S, %S, %S, %0.4f, %0.4f, %d",
                  {rec.Name, rec.ID * kMmPerM, rec.OD * kMmPerM, rec.Sx * kMmPerM, rec.Sy * kMmPerM, rec.t * kMmPerM,
                   MnfPatternName(rec.Pattern), rec.TubeMaterial, rec.FinMaterial, rec.FinFactor, rec.TubeFactor,
                   rec.CircuitBasis});
}

TModelLineRead ReadModelLine(std::string_view maker, std::string_view line)
{
    // Fields trimmed of spaces; an empty last field is dropped.
    std::vector<std::string> fields = SplitTrimmed(line, ',');
    if (fields.size() > 10)
        return ReadCurrentLayout(maker, fields);
    return ReadOlderLayout(maker, std::move(fields));
}

bool SameValue(double a, double b)
{
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= tolerance;
}

} // namespace pelkaron

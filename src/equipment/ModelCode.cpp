#include "equipment/ModelCode.h"

#include <cmath>

#include "base/Format.h"
#include "equipment/CoilMaterials.h"

namespace pelkaron {

namespace {

constexpr double kInch = 0.0254; // m

// The tube code as a size number: codes from 100 on count millimetres above 100.
int TubeNumber(int tube) { return tube < 100 ? tube : tube - 100; }

// Tube size in tenths of a millimetre: eighths of an inch below 100 (to the
// nearest tenth, halves to even), else millimetres.
long long TubeSizeTenthsMm(int tube)
{
    if (tube < 100)
        return std::llrint(tube * 254.0 / 8.0);
    return (static_cast<long long>(tube) - 100) * 10;
}

} // namespace

std::string FormatModelCode(int style, const TModelRec& r)
{
    const double high = r.fHeight / r.Sy;
    const double pitchMm = 25.4 / r.fpi;
    const double lengthMm = r.fLength * 1000.0;
    const double heightIn = r.fHeight / kInch;
    switch (style) {
    case 1: return Format("%0.0fT %dNR %0.0fA %0.0fP %0.0fNC", {high, r.Rows, lengthMm, pitchMm, r.Circ});
    case 2: return Format("%0.0f - %0.0f - %d / %0.4g - %0.0fc", {high, r.fLength * 100.0, r.Rows, pitchMm, r.Circ});
    case 3:
        return Format("%d %s %0.0f x %0.0f x %dr x %0.2ff - %0.4gc (%s/%s/%s)",
                      {TubeNumber(r.Tube), ApplicationLongName(r.Code), heightIn, lengthMm, r.Rows, r.fpi, r.Circ,
                       CoilMaterial(r.Mt).Short, CoilMaterial(r.Mf).Short, CoilMaterial(r.Mc).Short});
    case 4:
        return Format("%s  %3.3d%2.0f / %0.0f / %2.2d / %2.2f / %4.0f %s/%s (%0.4g)",
                      {ApplicationShortName(r.Code), TubeSizeTenthsMm(r.Tube), r.Sx * 1000.0, high, r.Rows, r.fpi,
                       lengthMm, CoilMaterial(r.Mf).Short, CoilMaterial(r.Mc).Short, r.Circ});
    case 5:
        return Format("QNT%d  %0.0f\" x %0.0fmm x %dr x %0.2ff - %0.4gc",
                      {TubeNumber(r.Tube), heightIn, lengthMm, r.Rows, r.fpi, r.Circ});
    default: return {};
    }
}

} // namespace pelkaron

#pragma once
// The fits of superheated vapour and of isentropic compression. Each takes a
// refrigerant library whose current record holds the saturation fits, so the
// saturated values it builds on are the ones the program will compute.

#include "FitDomain.h"
#include "thermo/RefrigData.h"
#include "thermo/RefrigLib.h"

#include <vector>

namespace pelkaron::reffit {

/// Chooses the offset vh4 and fits sh, so that SuperheatEnthalpy matches the
/// rows with the least largest relative error. lib's record has vh4 = 0 (its
/// VaporEnthalpy is the whole cubic). Sets r.vh (vh0 and vh4) and r.sh.
void FitSuperheatEnthalpy(TRefrigLib& lib, const std::vector<SuperheatRow>& rows, const FitDomain& d, TRefrigData& r);

/// Fits sv so that SuperheatVolume(SatPressure(Ts), T), the volume of
/// suction gas as the program asks for it, matches the rows with the least
/// largest relative error (saturated volume from lib).
void FitSuperheatVolume(TRefrigLib& lib, const std::vector<SuperheatRow>& rows, TRefrigData& r);

/// Fits ic and sc so that IsentropicWork matches the points with the least
/// largest relative error (pressures and suction volume from lib, which must hold the
/// final dp, vv and sv).
void FitIsentropic(TRefrigLib& lib, const std::vector<WorkPoint>& points, TRefrigData& r);

} // namespace pelkaron::reffit

#pragma once
// The grid loop of one condensing-unit model: the unit balanced at every pair
// of an evaporating temperature (columns) and an ambient temperature (rows).

#include "simulation/CUData.h"
#include "simulation/CycleStatus.h"
#include "simulation/GridSettings.h"

namespace pelkaron {

class TCondensingUnit;

/// How the solve of each grid point ended, [ambient row][evaporating column].
/// Diagnostics only: the range file does not keep them.
struct TGridDiagnostics {
    TCycleStatusMat Status; ///< the unit's Solve status
    TIntMat Iterations;     ///< iterations of the balance
    /// Condensing temperature of each balance found at its column's
    /// evaporating temperature, °C, valid or not (where the compressor's
    /// envelope refused it, for example); NaN where no balance was found.
    TFloatMat Tc;
};

/// Solves unit over the grid and replaces num with the results.
///
/// The temperatures advance by repeated addition from their starting values;
/// the ambient sequence restarts for every column and the Ta vector is written
/// during the first column. At each point the ambient air state is rebuilt at
/// the pressure it holds, the ambient dry bulb and 50 % relative humidity; the
/// unit starts from a condensing temperature 15 K above that dry bulb; the
/// coil's air flow follows the face velocity (m/s); then the unit is solved.
/// A point is valid when the solve converged at the column's evaporating
/// temperature (the unit replaces one outside −60 … 20 °C by 5 °C, whose
/// balance belongs to no column), the compressor's envelope holds
/// the unit's Te and Tc, and the refrigerant condenses there: Tc does not
/// exceed the refrigerant's critical temperature and lies above both the
/// ambient dry bulb and the unit's Te; and the unit cools, takes power and
/// rejects heat: Qe, the compressor power and Qc are all above zero. Valid
/// points store Qe, Qc, the Valid flag 0, the compressor power and Tc, in
/// this order; others store zeros and the flag 1. With diagnostics, each
/// point's solve status and iterations are kept there too. Nothing allocates after the first resize.
/// The ambient states of the first column serve the later ones when they
/// were worked out from the same pressure and dry bulb, and the coil's leaving
/// air is finished once, for the last point.
void SolveUnitGrid(TCondensingUnit& unit, const TGridSettings& grid, double faceVelocity, TCUDataNum& num,
                   TGridDiagnostics* diagnostics = nullptr);

} // namespace pelkaron

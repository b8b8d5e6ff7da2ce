#include "simulation/UnitGrid.h"

#include "base/PropertyMemo.h"
#include "equipment/Comp.h"
#include "equipment/CondenserPort.h"
#include "simulation/CondensingUnit.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"
#include "thermo/RefrigLib.h"

#include <array>
#include <cstdint>
#include <limits>

namespace pelkaron {

namespace {

/// Relative humidity of the ambient air at every grid point (fraction).
constexpr double kAmbientHumidity = 0.5;
/// Input mode of the psychrometric library: dry bulb and relative humidity.
constexpr int kModeDryBulbHumidity = 3;
/// The condensing temperature the unit starts from, K above the ambient.
constexpr double kStartLift = 15.0;

/// The ambient air of one row, by barometric pressure (kPa) and dry bulb
/// (°C), as the first column worked it out: the same rows come back in every
/// column, and a state worked out from the pressure, dry bulb and humidity
/// alone is the same whenever it is worked out.
using AmbientRow = PropertyMemo<2, TAirState, 1>;

} // namespace

void SolveUnitGrid(TCondensingUnit& unit, const TGridSettings& grid, double faceVelocity, TCUDataNum& num,
                   TGridDiagnostics* diagnostics)
{
    const std::size_t nTe = static_cast<std::size_t>(GridPointCount(grid.NTe));
    const std::size_t nTa = static_cast<std::size_t>(GridPointCount(grid.NTa));
    num.Te.assign(nTe, 0.0);
    num.Ta.assign(nTa, 0.0);
    ResizeResults(num, nTa, nTe);
    if (diagnostics != nullptr) {
        diagnostics->Status.assign(nTa, std::vector<TCycleStatus>(nTe, TCycleStatus::Converged));
        diagnostics->Iterations.assign(nTa, std::vector<std::int32_t>(nTe, 0));
        diagnostics->Tc.assign(nTa, std::vector<double>(nTe, std::numeric_limits<double>::quiet_NaN()));
    }

    TComp& compressor = unit.Compressor();
    CondenserPort& coil = unit.Coil();
    TAirState& air = unit.AirState();
    const double criticalTemperature = unit.Lib().CriticalTemperature();
    TPsychrometrics psychrometrics;
    // Each point replaces the coil's leaving air; it is finished once, for
    // the last point, when the loop ends.
    const DeferredLeavingAir deferral(coil);
    std::array<AmbientRow, kMaxGridPoints> ambient;

    double te = grid.StartTe;
    for (std::size_t j = 0; j < nTe; ++j) {
        num.Te[j] = te;
        double ta = grid.StartTa;
        for (std::size_t i = 0; i < nTa; ++i) {
            if (j == 0)
                num.Ta[i] = ta;
            unit.Te = te;
            AmbientRow& row = ambient[i];
            const double pa = air.pa;
            if (const TAirState* known = row.Find({pa, ta})) {
                const double airMass = air.ma; // the state keeps the record's air mass flow
                air = *known;
                air.ma = airMass;
            } else {
                psychrometrics.SetState(air, pa, ta, kAmbientHumidity, kModeDryBulbHumidity);
                if (TPsychrometrics::IsSelfContained(pa, ta, kAmbientHumidity))
                    row.Remember({pa, ta}, air);
            }
            unit.Tc = air.db + kStartLift;
            coil.SetFaceVelocity(faceVelocity);
            const TCycleStatus status = unit.Solve();
            if (diagnostics != nullptr) {
                diagnostics->Status[i][j] = status;
                diagnostics->Iterations[i][j] = unit.Iterations;
            }
            const bool solved = status == TCycleStatus::Converged;
            // The unit starts from 5 °C instead of an evaporating temperature
            // outside the range it solves; that balance is not the column's.
            const bool atColumn = unit.Te == te;
            if (diagnostics != nullptr && solved && atColumn)
                diagnostics->Tc[i][j] = unit.Tc;
            const bool inside = compressor.InEnvelope(unit.Te, unit.Tc);
            // A balance the secant found where nothing condenses is no
            // operating point: above the critical temperature, or at or below
            // the ambient air or the evaporating temperature (where an
            // extrapolated compressor polynomial can balance a coil that
            // rejects nothing).
            const bool condenses = unit.Tc <= criticalTemperature && unit.Tc > ta && unit.Tc > unit.Te;
            bool valid = solved && atColumn && inside && condenses;
            double pw = 0.0;
            if (valid) {
                // A unit cools, takes power and rejects heat: a compressor
                // polynomial extrapolated far from its rating points can
                // balance with a capacity or a power of zero or below.
                pw = compressor.Power(unit.Te, unit.Tc);
                valid = unit.Qe > 0.0 && pw > 0.0 && unit.Qc > 0.0;
            }
            if (valid) {
                num.Qe[i][j] = unit.Qe;
                num.Qc[i][j] = unit.Qc;
                num.Valid[i][j] = 0;
                num.Pw[i][j] = pw;
                num.Tc[i][j] = unit.Tc;
            } else {
                num.Qc[i][j] = 0.0;
                num.Pw[i][j] = 0.0;
                num.Qe[i][j] = 0.0;
                num.Tc[i][j] = 0.0;
                num.Valid[i][j] = 1;
            }
            ta += grid.IncTa;
        }
        te += grid.IncTe;
    }
}

} // namespace pelkaron

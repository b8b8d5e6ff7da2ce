// The property calls of one condenser duty: the condensing refrigerant's
// properties and the refrigerant state's enthalpies, the leaving air, and the
// ambient air state the grid loop builds at every point.

#include "BenchSupport.h"

#include "equipment/CondCoil.h"
#include "thermo/Psychrometrics.h"
#include "thermo/RefrigLib.h"

#include <benchmark/benchmark.h>

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

/// What a duty asks of the refrigerant library: the fluid's properties at
/// the condensing temperature (SetTc), then the enthalpies and the
/// compression work of the refrigerant state for the mass flow (SetDuty).
void BM_CoilRefrigerantProperties(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-08");
    TCondRefrigState& refrigState = program.Equipment().Coil().CondState();
    refrigState.SetTe(0.0);
    double tc = 50.0;
    for (auto _ : state) {
        tc = tc == 50.0 ? 50.01 : 50.0;
        refrigState.SetTc(tc);
        refrigState.SetDuty(20.0);
        benchmark::DoNotOptimize(program.Equipment().Coil().CondFluid().m);
    }
}
BENCHMARK(BM_CoilRefrigerantProperties);

/// The leaving air of a duty: the state from its dry bulb and humidity ratio
/// (mode 2, with the search for the wet bulb).
void BM_LeavingAirState(benchmark::State& state)
{
    TPsychrometrics psy;
    TAirState air;
    psy.SetState(air, 101.325, 35.0, 0.5, 3);
    const double wa = air.wa;
    double db = 45.0;
    for (auto _ : state) {
        db = db == 45.0 ? 45.01 : 45.0;
        air.db = db;
        air.wa = wa;
        benchmark::DoNotOptimize(psy.AirState(air, air, 2));
    }
}
BENCHMARK(BM_LeavingAirState);

/// The ambient air of a grid point: dry bulb and 50 % relative humidity.
void BM_SetState(benchmark::State& state)
{
    TPsychrometrics psy;
    TAirState air;
    double ta = 35.0;
    for (auto _ : state) {
        ta = ta == 35.0 ? 36.5 : 35.0;
        benchmark::DoNotOptimize(psy.SetState(air, 101.325, ta, 0.5, 3));
    }
}
BENCHMARK(BM_SetState);

} // namespace

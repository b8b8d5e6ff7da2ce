// The shipped data: reading the data folder as a program starts (refrigerant
// data file, compressor files, coil makers database), and the capacity of a
// sample compressor given by rating tables.

#include "BenchSupport.h"

#include "equipment/Comp.h"

#include <benchmark/benchmark.h>

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

/// The coil makers database and a unit's equipment over data/: RefLib8.rdf
/// read, the compressor files listed, the default compressor and coil loaded.
void BM_ReadDataFolder(benchmark::State& state)
{
    SilentMessages messages;
    for (auto _ : state) {
        TCoilMakers makers((DataDir() / "CoilMakers.xml").string(), messages);
        TUnitEquipment equipment(DataDir().string(), makers, messages);
        benchmark::DoNotOptimize(equipment.Comp().Files().size());
    }
}
BENCHMARK(BM_ReadDataFolder)->Unit(benchmark::kMicrosecond);

/// Capacity of the sample table model SAMPLE-R22-T10 at a new point every
/// call (no cached answer): correction factors, cell search, interpolation.
void BM_SampleTableCapacity(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-T10");
    TComp& comp = program.Equipment().Comp();
    double te = -20.0, sum = 0.0;
    for (auto _ : state) {
        te = te > 5.0 ? -20.0 : te + 0.37;
        sum += comp.Capacity(te, 45.0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SampleTableCapacity);

/// Power of the same model at a new point every call.
void BM_SampleTablePower(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-T10");
    TComp& comp = program.Equipment().Comp();
    double te = -20.0, sum = 0.0;
    for (auto _ : state) {
        te = te > 5.0 ? -20.0 : te + 0.37;
        sum += comp.Power(te, 45.0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SampleTablePower);

} // namespace

// The solve: a 21 × 21 grid of every sample model, "Solve Range" of each
// sample range and of a range of every sample compressor, one balance and one
// condenser duty at a typical point.

#include "BenchSupport.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "simulation/UnitGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include <unistd.h>

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

namespace fs = std::filesystem;

/// The grid loop over kBenchGrid, as "Solve unit" runs it (with diagnostics).
void BM_Grid21x21(benchmark::State& state, const SampleModel& sample)
{
    Program program(sample.range, sample.model);
    TCUDataNum num;
    TGridDiagnostics diagnostics;
    std::int64_t iterations = 0;
    for (auto _ : state) {
        SolveUnitGrid(program.Equipment().Unit(), kBenchGrid, program.Session().Velocity(), num, &diagnostics);
        benchmark::DoNotOptimize(num.Qc.data());
    }
    for (const auto& row : diagnostics.Iterations)
        for (std::int32_t n : row)
            iterations += n;
    state.counters["points"] = 441;
    state.counters["balance_iterations"] = static_cast<double>(iterations);
}

/// "Solve Range" of a scratch copy of a sample range: every model loaded,
/// solved over its own grid and written back, then the shown model loaded.
void BM_SolveRange(benchmark::State& state, const std::string& range)
{
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-range-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string copy = (dir / range).string();
    fs::copy_file(SampleRange(range), copy, fs::copy_options::overwrite_existing);
    {
        Program program(range, "");
        TRangeSession& session = program.Session();
        if (!session.OpenRange(copy))
            state.SkipWithError("cannot open the range copy");
        for (auto _ : state)
            benchmark::DoNotOptimize(session.SolveRange());
        state.counters["models"] = static_cast<double>(session.ModelList().size());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

/// "Solve Range" as the command line runs it (every model on equipment of
/// its own) on a scratch copy of a sample range, on state.range(0) threads;
/// with largest, every model over kBenchGrid instead of its own grid.
void BM_SolveRangeApart(benchmark::State& state, const std::string& range, bool largest)
{
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-apart-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string copy = (dir / range).string();
    fs::copy_file(SampleRange(range), copy, fs::copy_options::overwrite_existing);
    {
        Program program(range, "");
        TRangeSession& session = program.Session();
        if (!session.OpenRange(copy))
            state.SkipWithError("cannot open the range copy");
        const int jobs = static_cast<int>(state.range(0));
        TRangeSession::ModelHook grid;
        if (largest)
            grid = [](TRangeSession& s, const std::string&) { s.SetGrid(kBenchGrid); };
        for (auto _ : state)
            benchmark::DoNotOptimize(session.SolveRangeIndependently(DataDir().string(), jobs, grid));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

/// "Solve Range" of the command line on one thread over every sample
/// compressor model on the sample coil of its size (bench/data/
/// AllSampleModels.qrd, made by bench/make-all-models-range): 21 × 21 points
/// each, Te 10 … −60 °C, Ta 20 … 50 °C, reaching far below the compressors'
/// rated ranges, where balances are hard to find and polynomials extrapolate.
/// The counters tell how the points of one solve ended.
void BM_SolveAllSampleModels(benchmark::State& state)
{
    const std::string name = "AllSampleModels.qrd";
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-all-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string copy = (dir / name).string();
    fs::copy_file(BenchRange(name), copy, fs::copy_options::overwrite_existing);
    {
        Program program("Sample.qrd", "");
        TRangeSession& session = program.Session();
        if (!session.OpenRange(copy))
            state.SkipWithError("cannot open the range copy");
        std::int64_t points = 0, valid = 0, iterations = 0, byStatus[6] = {};
        const TRangeSession::ModelHook count = [&](TRangeSession& s, const std::string&) {
            for (std::size_t i = 0; i < s.Results().Valid.size(); ++i)
                for (std::size_t j = 0; j < s.Results().Valid[i].size(); ++j) {
                    ++points;
                    valid += s.Results().Valid[i][j] == 0;
                    iterations += s.Diagnostics().Iterations[i][j];
                    const int status = static_cast<int>(s.Diagnostics().Status[i][j]);
                    if (status >= 0 && status < 6)
                        ++byStatus[status];
                }
        };
        for (auto _ : state) {
            points = valid = iterations = 0;
            std::fill(std::begin(byStatus), std::end(byStatus), 0);
            benchmark::DoNotOptimize(session.SolveRangeIndependently(DataDir().string(), 1, {}, count));
        }
        state.counters["points"] = static_cast<double>(points);
        state.counters["valid"] = static_cast<double>(valid);
        state.counters["status0"] = static_cast<double>(byStatus[0]);
        state.counters["status2"] = static_cast<double>(byStatus[2]);
        state.counters["status5"] = static_cast<double>(byStatus[5]);
        state.counters["balance_iterations"] = static_cast<double>(iterations);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SolveAllSampleModels)->UseRealTime()->Unit(benchmark::kMillisecond);

/// One balance of the unit of CU-08 at Te 0 °C, Ta 35 °C from the grid
/// loop's starting value.
void BM_Balance(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-08");
    program.SetAmbient(35.0);
    TCondensingUnit& unit = program.Equipment().Unit();
    for (auto _ : state) {
        unit.Te = 0.0;
        unit.Tc = 35.0 + 15.0;
        benchmark::DoNotOptimize(unit.Balance());
    }
    state.counters["iterations"] = unit.Iterations;
}
BENCHMARK(BM_Balance);

/// One condenser duty of the coil of CU-08 at Te 0 °C, Ta 35 °C, Tc 50 °C
/// (alternating with 50.01 °C, as the secant steps do).
void BM_CondenserDuty(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-08");
    program.SetAmbient(35.0);
    TCondCoil& coil = program.Equipment().Coil();
    double tc = 50.0;
    for (auto _ : state) {
        tc = tc == 50.0 ? 50.01 : 50.0;
        benchmark::DoNotOptimize(coil.Duty(0.0, tc));
    }
    state.counters["passes"] = coil.Passes();
}
BENCHMARK(BM_CondenserDuty);

/// The refrigerant pressure drop of the coil (its Colebrook friction factor)
/// after a duty, as every duty ends.
void BM_FluidPressureDrop(benchmark::State& state)
{
    Program program("Sample.qrd", "CU-08");
    program.SetAmbient(35.0);
    TCondCoil& coil = program.Equipment().Coil();
    coil.Duty(0.0, 50.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(coil.FluidPressureDrop());
}
BENCHMARK(BM_FluidPressureDrop);

/// Registers the benchmarks that run once per sample model or range.
const int kRegistered = [] {
    for (const SampleModel& m : SampleModels())
        benchmark::RegisterBenchmark(("BM_Grid21x21/" + m.model).c_str(), BM_Grid21x21, m)
            ->Unit(benchmark::kMillisecond);
    for (const char* range : {"Sample.qrd", "SampleR448A.qrd"}) {
        benchmark::RegisterBenchmark((std::string("BM_SolveRange/") + range).c_str(), BM_SolveRange, std::string(range))
            ->Unit(benchmark::kMillisecond);
        for (const bool largest : {false, true})
            benchmark::RegisterBenchmark(
                (std::string(largest ? "BM_SolveRangeApart21x21/" : "BM_SolveRangeApart/") + range).c_str(),
                BM_SolveRangeApart, std::string(range), largest)
                ->ArgName("jobs")
                ->Arg(1)
                ->Arg(2)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace

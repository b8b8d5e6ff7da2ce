// The main window's commands through the core they run: "Solve unit" of a
// 21 × 21 grid followed by the result pages' tables and chart series, and
// "Solve Range" of a 50-model range of 21 × 21 grids as the window runs it
// (equipment of its own per model) on one worker and on every core.

#include "BenchSupport.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "output/ResultView.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

namespace fs = std::filesystem;

constexpr TResultPage kGridPages[] = {TResultPage::Cooling, TResultPage::Power, TResultPage::Envelope, TResultPage::Qc,
                                      TResultPage::Tc};

/// F9 on the first sample model over kBenchGrid; with state.range(0) = 1
/// also what the window shows then: every result page's table and (but the
/// envelope's) chart series.
void BM_MainWindowSolveUnit(benchmark::State& state)
{
    Program program("Sample.qrd", "");
    TRangeSession& session = program.Session();
    session.SetGrid(kBenchGrid);
    const TUnitSettings units;
    for (auto _ : state) {
        session.SolveUnit();
        if (state.range(0) == 0)
            continue;
        for (TResultPage page : kGridPages) {
            benchmark::DoNotOptimize(ResultTable(page, session.ResultTexts()));
            if (page != TResultPage::Envelope)
                benchmark::DoNotOptimize(ResultChart(page, session.Results(), units));
        }
    }
    state.counters["points"] = 441;
}
BENCHMARK(BM_MainWindowSolveUnit)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The range of every sample model (bench/data/AllSampleModels.qrd, 21 × 21
/// points each) made up to 50 models with copies of its first sections.
std::string FiftyModelRange()
{
    std::ifstream in(BenchRange("AllSampleModels.qrd"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> sections;
    for (std::size_t at = all.find("\n[CU-"); at != std::string::npos;) {
        const std::size_t next = all.find("\n[", at + 1);
        sections.push_back(all.substr(at + 1, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    std::string range = all;
    if (!range.empty() && range.back() != '\n')
        range += '\n';
    for (std::size_t k = 0; sections.size() + k < 50 && k < sections.size(); ++k) {
        std::string copy = sections[k];
        const std::size_t close = copy.find(']');
        if (close == std::string::npos)
            continue;
        copy.insert(close, " copy");
        range += "\n" + copy;
    }
    return range;
}

/// "Solve Range" as the window runs it on its worker thread: equipment of
/// its own per model, state.range(0) models at once, the file written.
void BM_MainWindowSolveRange50(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-window-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string copy = (dir / "Fifty.qrd").string();
    WriteFileAtomic(copy, FiftyModelRange());
    {
        Program program("Sample.qrd", "");
        TRangeSession& session = program.Session();
        if (!session.OpenRange(copy))
            state.SkipWithError("cannot open the 50-model range");
        TRangeSession::SolveOptions options;
        options.equipment = TRangeSession::EquipmentOver(DataDir().string());
        options.jobs = static_cast<int>(state.range(0));
        std::size_t solved = 0;
        options.solved = [&](TRangeSession&, const std::string&) { ++solved; };
        for (auto _ : state) {
            solved = 0;
            benchmark::DoNotOptimize(session.SolveRange(options));
        }
        state.counters["models"] = static_cast<double>(session.ModelList().size());
        state.counters["solved"] = static_cast<double>(solved);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_MainWindowSolveRange50)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

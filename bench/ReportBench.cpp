// The printed report of the sample range (every model, one page each), as
// "pelkaron-cli report --pdf" makes it: the results read from the range file
// into the report's model blocks, then the pages composed and the PDF file
// written (into a scratch folder). Read and compose-and-write are timed apart.

#include "BenchSupport.h"

#include "base/Format.h"
#include "output/PdfCanvas.h"
#include "output/ReportInputs.h"
#include "output/ResultReport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace pelkaron;
using namespace pelkaron::bench;

namespace {

namespace fs = std::filesystem;

struct ReportProgram {
    SilentMessages messages;
    TCoilMakers makers{(DataDir() / TCoilMakers::kFileName).string(), messages};
    TUnitEquipment equipment{DataDir().string(), makers, messages};
    TUnitSettings units;

    TResultReport Read()
    {
        RecordingMessages problems;
        std::optional<TResultReport> r = ReadResultReport(SampleRange("Sample.qrd").string(), equipment, units,
                                                          TReportOptions{}, {}, problems);
        return r ? *r : TResultReport{};
    }
};

void BM_ReadSampleRangeReport(benchmark::State& state)
{
    ReportProgram program;
    for (auto _ : state) {
        TResultReport r = program.Read();
        benchmark::DoNotOptimize(r.models.data());
    }
}
BENCHMARK(BM_ReadSampleRangeReport)->Unit(benchmark::kMillisecond);

void BM_ComposeAndWriteSampleRangePdf(benchmark::State& state)
{
    ReportProgram program;
    const TResultReport content = program.Read();
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-report-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "Sample.pdf").string();
    int pages = 0;
    for (auto _ : state) {
        TStdReport report;
        InitResultReport(report, content);
        LoadLetterhead(report, "", TDataOverlay(DataDir().string(), ""));
        report.dateText = "13 December 2026";
        TPdfCanvas canvas;
        pages = report.Compose(canvas);
        canvas.Save(path, "Condensing Unit Design");
    }
    state.counters["pages"] = pages;
    state.counters["models"] = static_cast<double>(content.models.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_ComposeAndWriteSampleRangePdf)->Unit(benchmark::kMillisecond);

} // namespace

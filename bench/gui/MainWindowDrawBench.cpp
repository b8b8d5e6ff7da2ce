// The main window itself, drawn offscreen: "Solve unit" (F9) of a 21 × 21
// grid on the first sample model followed by the drawing of what it shows,
// and the start-up to the first main window drawn. bench/MainWindowBench.cpp
// measures the core part of the same command without any window.
//
// Each program run makes its own scratch account (home and settings in a
// temporary folder, the source tree's data folder), so the user's settings
// are neither read nor written.

#include "app/PelkaronForm.h"

#include "simulation/RangeSession.h"
#include "util/AppContext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace pelkaron;

namespace {

/// The largest grid (21 × 21 points) of bench/MainWindowBench.cpp:
/// Te 10 … −30 °C, Ta 20 … 50 °C.
constexpr TGridSettings kBenchGrid{10.0, -2.0, 20.0, 20.0, 1.5, 20.0};

QTemporaryDir* gScratch = nullptr;

TFolderInputs ScratchInputs()
{
    const std::string root = gScratch->path().toStdString();
    TFolderInputs inputs;
    inputs.environment = {{"HOME", root + "/home"},
                          {"XDG_CONFIG_HOME", root + "/config"},
                          {"XDG_DATA_HOME", root + "/data"},
                          {"PELKARON_DATA", PELKARON_SOURCE_DATA_DIR}};
    inputs.executablePath = root + "/bin/pelkaron";
    inputs.programName = "PelkaronBench";
    return inputs;
}

/// The window shown on the Unit page over a copy of the sample range, its
/// first model on kBenchGrid.
struct ShownWindow {
    TAppContext context{ScratchInputs()};
    TPelkaronForm form{context};

    explicit ShownWindow(benchmark::State& state)
    {
        form.Ask = [](const QString&, bool) { return int(QMessageBox::No); }; // nothing is saved
        form.resize(1100, 760);
        form.show();
        const QString range = gScratch->filePath(QStringLiteral("Sample.qrd"));
        QFile::remove(range);
        if (!QFile::copy(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/samples/Sample.qrd"), range) ||
            !form.OpenRange(range)) {
            state.SkipWithError("cannot open the sample range");
            return;
        }
        form.PageControl->setCurrentIndex(1);
        form.Session().SetGrid(kBenchGrid);
        form.ShowEntries(); // the command reads the grid back from its entries
        QApplication::processEvents();
    }
    bool Solved21x21()
    {
        const TGridSettings& g = form.Session().Grid();
        return form.Session().UnitSolved() && g.NTe == 20.0 && g.NTa == 20.0;
    }
};

/// F9, then the whole window drawn (grab renders every visible widget: the
/// entries, the shown result page's grid and chart, status bar). With
/// state.range(0) = 1 each of the six result pages is brought up and the
/// window drawn with it, as a user looking through the results would.
void BM_WindowSolveUnitDrawn(benchmark::State& state)
{
    ShownWindow w(state);
    if (state.error_occurred())
        return;
    const bool everyPage = state.range(0) == 1;
    for (auto _ : state) {
        w.form.SolveUpdateExecute();
        if (!everyPage) {
            benchmark::DoNotOptimize(w.form.grab());
            continue;
        }
        for (int page = 0; page < w.form.ResultPages->count(); ++page) {
            w.form.ResultPages->setCurrentIndex(page);
            benchmark::DoNotOptimize(w.form.grab());
        }
        w.form.ResultPages->setCurrentIndex(0);
    }
    if (!w.Solved21x21())
        state.SkipWithError("the window did not solve the 21 x 21 grid");
    state.counters["points"] = 441;
}
BENCHMARK(BM_WindowSolveUnitDrawn)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The drawing alone: the solved window drawn again (the shown result page).
void BM_WindowDrawSolved(benchmark::State& state)
{
    ShownWindow w(state);
    if (state.error_occurred())
        return;
    w.form.SolveUpdateExecute();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.form.grab());
}
BENCHMARK(BM_WindowDrawSolved)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Start-up inside a running application: the program's context (folders,
/// settings, refrigerants, equipment), the main window made, shown and
/// drawn once.
void BM_WindowStartupDrawn(benchmark::State& state)
{
    for (auto _ : state) {
        auto context = std::make_unique<TAppContext>(ScratchInputs());
        auto form = std::make_unique<TPelkaronForm>(*context);
        form->Ask = [](const QString&, bool) { return int(QMessageBox::No); };
        form->show();
        benchmark::DoNotOptimize(form->grab());
        state.PauseTiming();
        form.reset();
        context.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartupDrawn)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    gScratch = &scratch;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gScratch = nullptr;
    return 0;
}

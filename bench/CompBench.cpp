// The compressor: scanning a data folder of many compressor files, and
// evaluating the capacity of a table model.

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CompFile.h"
#include "thermo/RefrigLib.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace pelkaron;

namespace {

namespace fs = std::filesystem;

// Rows follow TcAxis and columns TeAxis: 10 condensing by 13 evaporating points, Tc 20 … 65 and Te
// −45 … 15 in steps of 5. A cell is flagged when tc > te + 85 or tc − te < 15; for example, te −40
// and tc 50 give 50 > 45, flagged. At te −10 and tc 45, capacity is 10000 − 4000 − 0 = 6000 and
// power is 4 + 0.05 × 55 = 6.75.
TCompData TableModel(const std::string& name)
{
    TCompData d;
    d.ModelName = name;
    d.HasTable = true;
    for (double te = -45; te <= 15; te += 5)
        d.TeAxis.push_back(te);
    for (double tc = 20; tc <= 65; tc += 5)
        d.TcAxis.push_back(tc);
    for (double tc : d.TcAxis) {
        std::vector<std::int32_t> flags;
        std::vector<double> cap, pow;
        for (double te : d.TeAxis) {
            flags.push_back(tc > 45 + (te + 40) || tc - te < 15 ? 1 : 0);
            cap.push_back(10000 + 400 * te - 100 * (tc - 45));
            pow.push_back(4 + 0.05 * (tc - te));
        }
        d.Flags.push_back(flags);
        d.CapTable.push_back(cap);
        d.PowTable.push_back(pow);
    }
    return d;
}

TCompData PolyModel(const std::string& name)
{
    TCompData d;
    d.ModelName = name;
    d.HasPolynomial = true;
    // Nine coefficients each, with fixed values; only HasPolynomial is set, not HasTable.
    d.CapCoef = {20, 0.6, 0.008, -0.2, 0, -0.002, 0, 0, 0};
    d.PowCoef = {3, 0.02, 0, 0.1, 0.0004, 0, 0, 0, 0};
    return d;
}

/// 1,000 compressor files in 10 × 10 nested folders, written once per run.
class DataFolder {
public:
    // n counts 0 … 999 over the folders. Every file has models P, T and Q named with n. The shared
    // header is overwritten per file: RefrigNumber is 1 for every fourth file, and TeMax is −15
    // for every third, else 10.
    DataFolder()
    {
        root_ = fs::temp_directory_path() / ("pelkaron-bench-" + IntToStr(::getpid()));
        TCompHeader h;
        h.Text = std::string(kCompFileText102);
        h.Title = "Benchmark";
        h.TeMin = -40;
        h.TeMax = 10;
        h.TcMin = 25;
        h.TcMax = 60;
        int n = 0;
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                const fs::path folder = root_ / ("maker" + IntToStr(a)) / ("range" + IntToStr(b));
                fs::create_directories(folder);
                for (int k = 0; k < 10; ++k, ++n) {
                    h.RefrigNumber = n % 4 == 0 ? 1 : 0;
                    h.TeMax = n % 3 == 0 ? -15 : 10;
                    const std::vector<TCompData> models = {PolyModel("P" + IntToStr(n)), TableModel("T" + IntToStr(n)),
                                                           PolyModel("Q" + IntToStr(n))};
                    WriteFileAtomic((folder / ("file" + IntToStr(k) + ".cmp")).string(), EncodeCompFile(h, models));
                }
            }
        }
    }
    // Errors are ignored, so a partly removed folder does not throw from the destructor.
    ~DataFolder()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string Path() const { return root_.string(); }

private:
    fs::path root_;
};

void BM_ScanAndFilterThousandFiles(benchmark::State& state)
{
    // Built on the first run and removed only at program exit.
    static DataFolder folder; // written once, outside the timing
    TRefrigLib lib((fs::path(PELKARON_SOURCE_DATA_DIR) / "RefLib8.rdf").string());
    SilentMessages messages;
    std::size_t kept = 0;
    for (auto _ : state) {
        // A new TComp each iteration, so each scan starts from a fresh object.
        TComp comp(lib, messages);
        comp.SetDataPath(folder.Path());
        // kept holds the last iteration's count.
        kept = comp.FilterFiles("R22", "", -10, 45).size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["files"] = 1000;
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ScanAndFilterThousandFiles)->Unit(benchmark::kMillisecond);

void BM_TableCapacity(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("pelkaron-bench-table-" + IntToStr(::getpid()));
    fs::create_directories(dir);
    TCompHeader h;
    h.Text = std::string(kCompFileText102);
    // The folder holds a single file with a single table model, loaded by name below.
    WriteFileAtomic((dir / "t.cmp").string(), EncodeCompFile(h, {TableModel("T")}));
    TRefrigLib lib((fs::path(PELKARON_SOURCE_DATA_DIR) / "RefLib8.rdf").string());
    SilentMessages messages;
    TComp comp(lib, messages);
    comp.SetDataPath(dir.string());
    comp.LoadByName("T");
    double te = -30, sum = 0;
    for (auto _ : state) {
        // For example, te goes −30, −29.63, … and wraps back to −30 once it passes 5, always at Tc
        // 45.
        te = te > 5 ? -30 : te + 0.37; // a new point every call: no cached answer
        sum += comp.Capacity(te, 45);
    }
    benchmark::DoNotOptimize(sum);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_TableCapacity);

} // namespace

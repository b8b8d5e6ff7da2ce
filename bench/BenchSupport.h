#pragma once
// What the solve benchmarks share: the program's objects over the shipped
// data folder, a sample model loaded, and the grid the grid benchmarks solve.

#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "simulation/GridSettings.h"
#include "simulation/RangeSession.h"
#include "simulation/UnitEquipment.h"
#include "units/UnitSettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pelkaron::bench {

/// The shipped data folder (data/ of the source tree).
std::filesystem::path DataDir();
/// A sample range file of data/samples.
std::filesystem::path SampleRange(const std::string& name);
/// A range file of bench/data (made by the scripts beside the benchmarks).
std::filesystem::path BenchRange(const std::string& name);

/// Every model of both sample ranges: range file name and model name.
struct SampleModel {
    std::string range;
    std::string model;
};
std::vector<SampleModel> SampleModels();

/// The largest grid (21 × 21 points) over the sample units' operating range:
/// Te 10 … −30 °C, Ta 20 … 50 °C.
inline constexpr TGridSettings kBenchGrid{10.0, -2.0, 20.0, 20.0, 1.5, 20.0};

/// The program's objects, as pelkaron-cli makes them, with a sample range
/// open and one of its models loaded (the first when model is empty); the
/// shipped file is read, never written.
class Program {
public:
    Program(const std::string& range, const std::string& model);

    TUnitEquipment& Equipment() { return equipment_; }
    TRangeSession& Session() { return session_; }
    /// Sets the ambient air at ta (°C, 50 % relative humidity, the range's
    /// barometric pressure) and the coil's air flow, as the grid loop does.
    void SetAmbient(double ta);

private:
    SilentMessages messages_;
    TCoilMakers makers_;
    TUnitEquipment equipment_;
    TUnitSettings units_;
    TRangeSession session_;
};

} // namespace pelkaron::bench

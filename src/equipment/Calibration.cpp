/*
 * Maps the five correction factors between a coil, an index and the 40-byte calibration file, and
 * steps them one click at a time. The by-index CalFactor is the single mapping that EncodeCalFile
 * and DecodeCalFile loop over, so the file order is the TCalFactor order. Decoding fills a scratch
 * set and copies it out only once all five values pass. Writing makes the folder first, then
 * writes atomically, and turns a write failure into a message.
 */
#include "equipment/Calibration.h"

#include "base/ByteOrder.h"
#include "base/FileUtil.h"
#include "equipment/CustomHeatExchanger.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace {

constexpr double kCoefficientStep = 1.0001;
constexpr double kPressureDropStep = 1.001;

} // namespace

// An index outside 0 ... 4 takes the default branch and gets Duty, the same factor as cfDuty.
double& CalFactor(TCalFactors& f, int index)
{
    switch (index) {
    case cfHo: return f.ho;
    case cfHi: return f.hi;
    case cfAirDP: return f.AirDP;
    case cfFluidDP: return f.FluidDP;
    default: return f.Duty;
    }
}

// The const cast only lets this overload share the switch above; the factor is returned by value
// and never written.
double CalFactor(const TCalFactors& f, int index) { return CalFactor(const_cast<TCalFactors&>(f), index); }

double CalStep(int index) { return index == cfAirDP || index == cfFluidDP ? kPressureDropStep : kCoefficientStep; }

// Steps are multiplicative, so one click changes a factor by the same ratio at any size: an
// air-drop factor of 2.0 goes up to 2.002, while a duty factor of 2.0 goes up to 2.0002.
double StepCalFactor(int index, double value, bool up) { return up ? value * CalStep(index) : value / CalStep(index); }

TCalFactors CalibrationOf(const TCustomHeatExchanger& coil)
{
    return {coil.QFactor, coil.hoFactor, coil.hiFactor, coil.AirDPFactor, coil.FluidDPFactor};
}

void ApplyCalibration(TCustomHeatExchanger& coil, const TCalFactors& f)
{
    coil.QFactor = f.Duty;
    coil.hoFactor = f.ho;
    coil.hiFactor = f.hi;
    coil.AirDPFactor = f.AirDP;
    coil.FluidDPFactor = f.FluidDP;
}

std::string EncodeCalFile(const TCalFactors& f)
{
    std::string bytes;
    for (int i = 0; i < kCalFactorCount; ++i)
        AppendDoubleLE(bytes, CalFactor(f, i));
    return bytes;
}

bool DecodeCalFile(std::string_view bytes, TCalFactors& f)
{
    if (bytes.size() != kCalFileSize)
        return false;
    TCalFactors read;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int i = 0; i < kCalFactorCount; ++i) {
        // Each factor takes 8 bytes, so factor i starts at byte 8 * i; five factors fill the 40
        // bytes checked above.
        const double v = LoadDoubleLE(p + std::ptrdiff_t{8} * i);
        // The not-above-zero test rejects zero and negative factors, as well as values that are
        // not finite.
        if (!std::isfinite(v) || !(v > 0.0))
            return false;
        CalFactor(read, i) = v;
    }
    f = read;
    return true;
}

std::string CalFileName(std::string_view folder, std::string_view program)
{
    return std::string(folder) + std::string(program) + ".cal";
}

std::string WriteCalibrationFile(const std::string& path, const TCalFactors& f)
{
    try {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // The error_code overload keeps a failed folder creation from throwing, so WriteFileAtomic
        // is still attempted.
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        WriteFileAtomic(path, EncodeCalFile(f));
        return {};
    } catch (const EFileWriteError& e) {
        return e.what();
    }
}

} // namespace pelkaron

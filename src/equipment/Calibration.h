#pragma once
// The five correction factors of a coil's model (duty, air-side and
// tube-side coefficients, air and fluid pressure drops) as the calibrator
// adjusts them, and the calibration file other tools read: 40 bytes, the
// five factors as little-endian doubles in that order. The program writes
// the file and never reads it back.

#include <string>
#include <string_view>

namespace pelkaron {

class TCustomHeatExchanger;

/// The five factors.
struct TCalFactors {
    double Duty = 1.0;    ///< duty factor
    double ho = 1.0;      ///< outside (air-side) coefficient factor
    double hi = 1.0;      ///< inside (tube-side) coefficient factor
    double AirDP = 1.0;   ///< air pressure-drop factor
    double FluidDP = 1.0; ///< fluid pressure-drop factor

    bool operator==(const TCalFactors&) const = default;
};

/// Indices of the factors, in file order.
enum TCalFactor : int { cfDuty, cfHo, cfHi, cfAirDP, cfFluidDP };
inline constexpr int kCalFactorCount = 5;

/// Factor by index (TCalFactor).
double& CalFactor(TCalFactors& f, int index);
double CalFactor(const TCalFactors& f, int index);

/// The multiplier of one up-down click: 1.0001 for the duty and coefficient
/// factors, 1.001 for the pressure-drop factors.
double CalStep(int index);
/// value multiplied (up) or divided (down) by the factor's step.
double StepCalFactor(int index, double value, bool up);

/// The factors a coil has, and giving a coil factors.
TCalFactors CalibrationOf(const TCustomHeatExchanger& coil);
void ApplyCalibration(TCustomHeatExchanger& coil, const TCalFactors& f);

/// Size of a calibration file, bytes.
inline constexpr std::size_t kCalFileSize = 40;
/// The calibration file's bytes.
std::string EncodeCalFile(const TCalFactors& f);
/// The factors of a calibration file's bytes; false (f unchanged) when the
/// size is not 40 bytes or a factor is not a finite number above 0.
bool DecodeCalFile(std::string_view bytes, TCalFactors& f);

/// The calibration file of a program in a folder: folder + program + ".cal"
/// (folder ending with "/").
std::string CalFileName(std::string_view folder, std::string_view program);

/// Writes the calibration file (WriteFileAtomic, making its folder when
/// missing). Returns "" or the message for the status bar ("Unable to write
/// to <path>").
std::string WriteCalibrationFile(const std::string& path, const TCalFactors& f);

} // namespace pelkaron

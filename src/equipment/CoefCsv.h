#pragma once
// The makers' published compressor ratings: a CSV file with one compressor
// model a row, each with the ten coefficients of its capacity and of its
// power polynomial
//   X = C1 + C2·S + C3·D + C4·S² + C5·S·D + C6·D² + C7·S³ + C8·S²·D + C9·S·D² + C10·D³
// (S suction, D discharge dew-point temperature), its rating superheat or
// suction gas temperature, its rating subcooling and its operating envelope.
//
// Columns, in any order (names ignore case): model, refrigerant, units (SI:
// °C, W, W; IP: °F, Btu/h, W), superheat or suction_gas, subcooling, C1 ...
// C10, P1 ... P10, envelope ("S D; S D; ..."), and optionally hrf (default
// 1.0), freq (Hz, default 50) and description. Blank lines, lines of empty
// fields and lines starting with "#" are skipped; fields may be quoted ("...",
// with "" for a quote); numbers use ".".

#include "equipment/CompEnvelope.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TRefrigLib;

/// The units of a coefficient file.
enum class TCoefUnits {
    SI, ///< temperatures °C, capacity W, power W
    IP  ///< temperatures °F, capacity Btu/h, power W
};

/// The ten-coefficient polynomial C1 + C2·S + C3·D + C4·S² + C5·S·D + C6·D²
/// + C7·S³ + C8·S²·D + C9·S·D² + C10·D³ (c[0] is C1).
double Polynomial10(const std::array<double, 10>& c, double S, double D);

/// One compressor model of a coefficient file, in the file's units.
struct TCoefModel {
    int Line = 0; ///< line of the file (1 is the first)
    std::string ModelName;
    std::string Refrigerant; ///< as the refrigerant library names it
    std::string Description;
    TCoefUnits Units = TCoefUnits::SI;
    std::optional<double> Superheat;  ///< rating superheat, K or °F difference
    std::optional<double> SuctionGas; ///< rating suction gas temperature, °C or °F
    double Subcooling = 0.0;          ///< rating subcooling, K or °F difference
    double hrf = 1.0;                 ///< share of the power input rejected as heat
    int Freq = 50;                    ///< supply frequency, Hz
    std::array<double, 10> Cap{};     ///< capacity coefficients (W or Btu/h)
    std::array<double, 10> Pow{};     ///< power coefficients (W)
    TCompEnvelope Envelope;           ///< in the file's temperature unit

    /// A temperature of the file's unit in °C, and a difference in K.
    double ToCelsius(double t) const;
    double ToKelvin(double dt) const;
    /// The envelope in °C.
    TCompEnvelope EnvelopeCelsius() const;
    /// Rated capacity and power input, W, at suction S and discharge D, °C.
    double CapacityW(double S, double D) const;
    double PowerW(double S, double D) const;
};

/// What the reader made of a coefficient file.
struct TCoefCsv {
    std::vector<TCoefModel> Models; ///< every row that was read without fault
    /// Every fault, each naming the line and the column ("Rates.csv, line 4,
    /// column 7 (C3): \"1,5\" is not a number"); the file is usable only
    /// when there is none.
    std::vector<std::string> Errors;
    /// Remarks that do not stop an import (columns that are not used).
    std::vector<std::string> Notes;
};

/// Reads a coefficient file's text (UTF-8, or Windows-1252 when it is not
/// valid UTF-8). fileName starts every message; refrigerants must be known
/// to lib. Never throws for bad input.
TCoefCsv ReadCoefCsv(std::string_view text, std::string_view fileName, const TRefrigLib& lib);

/// Lowest and highest temperature, °C, that an envelope may reach.
inline constexpr double kCoefTemperatureMin = -100.0;
inline constexpr double kCoefTemperatureMax = 150.0;

} // namespace pelkaron

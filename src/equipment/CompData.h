#pragma once
// One compressor model of a compressor data file: names, rating conditions and
// either two nine-term polynomials or rating tables over evaporating and
// condensing temperatures, with the stream form of the files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TStreamReader;
class TStreamWriter;

/// Growable vector of doubles.
using TDoubleDynArray = std::vector<double>;
/// Rows of doubles.
using TFloatMat = std::vector<std::vector<double>>;
/// Rows of 32-bit integers.
using TIntMat = std::vector<std::vector<std::int32_t>>;

/// Capacity table value that marks a missing rating point.
inline constexpr double kMissingPoint = -99.0;

/// One compressor model (temperatures °C, differences K).
struct TCompData {
    std::string ModelName;           ///< key by which the model is found, at most 255 characters
    std::string Description;         ///< at most 255 characters
    std::int32_t Freq = 50;          ///< supply frequency, Hz
    double hrf = 0.9;                ///< share of the power input rejected as heat
    double RatedSuperheat = 7.5;     ///< superheat of the rating conditions, K
    double RatedSuctionGas = -300.0; ///< rated suction gas temperature, °C; not above −100 means not used
    double RatedSubcooling = 5.0;    ///< subcooling of the rating conditions, K
    bool Flag1 = true;               ///< carried, not used
    bool Flag2 = true;               ///< carried, not used
    bool HasPolynomial = false;
    bool HasTable = false;
    std::array<double, 9> CapCoef{}; ///< capacity polynomial p0 ... p8, kW
    std::array<double, 9> PowCoef{}; ///< power polynomial p0 ... p8, kW
    TDoubleDynArray TeAxis;          ///< evaporating temperatures of the table columns, °C
    TDoubleDynArray TcAxis;          ///< condensing temperatures of the table rows, °C
    TIntMat Flags;                   ///< TcAxis × TeAxis; 0 a rated point, other values outside the envelope
    TFloatMat CapTable;              ///< rated capacity, W; −99 a missing point
    TFloatMat PowTable;              ///< rated power input, kW

    bool operator==(const TCompData&) const = default;

    /// Reads one model record of a file whose header text is versionText.
    /// Throws EStreamError for a fault of the encoding and
    /// std::runtime_error for a table that does not match its axes or an
    /// axis with fewer than two temperatures.
    void Read(TStreamReader& in, std::string_view versionText);

    /// Writes the record as a file with header text versionText holds it
    /// (floats as extended values); the inverse of Read.
    void Write(TStreamWriter& out, std::string_view versionText) const;

    /// True when the record carries its rated suction gas temperature, for
    /// a file with that header text (any text but the three version texts).
    static bool HasSuctionGasField(std::string_view versionText);
    /// True when the record carries Flag1 and Flag2 (every text but that of version 1.00).
    static bool HasFlagFields(std::string_view versionText);
};

/// The nine-term polynomial p0 + p1·Te + p2·Te² + p3·Tc + p4·Tc² + p5·Te·Tc
/// + p6·Te²·Tc + p7·Te·Tc² + p8·Te²·Tc².
double Polynomial9(const std::array<double, 9>& p, double Te, double Tc);

} // namespace pelkaron

#pragma once
// Locates an evaporating/condensing temperature pair in the rating tables of a
// compressor model, judges it against the tables' valid region and
// interpolates table values bilinearly in the located cell.

#include "equipment/CompData.h"

#include <cstdint>
#include <string>

namespace pelkaron {

/// The verdict of TInterpolator on the last point located. The numbers are
/// those the command line prints ("Code").
enum class TInterpolatorCode : std::int32_t { NoError = 0, InvalidData = 1, RangeWarning = 2, OutOfRange = 3 };

/// The located cell of the last point and the verdict on it.
class TInterpolator {
public:
    /// The values of Code, also as TInterpolator::NoError ...
    using enum TInterpolatorCode;

    std::int32_t IxTe = 0;            ///< column j of the cell (0 ... columns − 2)
    std::int32_t IxTc = 0;            ///< row i of the cell
    double FracTe = 0.0;              ///< position of Te in the cell: 0 at column j, 1 at j + 1 (−3 ... 3)
    double FracTc = 0.0;              ///< position of Tc in the cell (−3 ... 3)
    TInterpolatorCode Code = NoError; ///< NoError, InvalidData, RangeWarning or OutOfRange

    /// All fields 0 and no point held.
    void Reset();

    /// Locates Te, Tc (°C) in data's tables, which need at least two
    /// temperatures on each axis and matrices of TcAxis × TeAxis (as every
    /// record read from a file has); other records leave the interpolator reset.
    void Locate(const TCompData& data, double Te, double Tc);
    /// Locate for tables already known to have that shape (HasTableShape).
    void LocateInShapedTables(const TCompData& data, double Te, double Tc);
    /// True when data's tables can be located in: two or more temperatures on
    /// each axis, capacity and flag matrices of TcAxis × TeAxis.
    static bool HasTableShape(const TCompData& data);

    /// True when the last Locate was for exactly this point.
    bool Holds(double Te, double Tc) const { return holding_ && Te == te_ && Tc == tc_; }
    /// Forgets the point held (the tables it was located in changed).
    void Forget() { holding_ = false; }

    /// Bilinear interpolation of m in the located cell: the mean of
    /// interpolating first along Tc and first along Te.
    double Interpolate(const TFloatMat& m) const;

    /// "No error", "Invalid data", "Range warning" or "Out of range".
    static std::string CodeName(TInterpolatorCode code);

private:
    void JudgeBadCell(const TCompData& data);

    bool holding_ = false;
    double te_ = 0.0;
    double tc_ = 0.0;
};

} // namespace pelkaron

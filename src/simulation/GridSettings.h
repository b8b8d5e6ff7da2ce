#pragma once
// The temperature grid of a model: first value, step and number of steps of
// the evaporating and of the ambient temperatures, as the main window's six
// entries hold them, and the conversions between these entries and the Te and
// Ta vectors of the results.

#include "equipment/CompData.h"

namespace pelkaron {

/// The six grid entries (internal units). The counts are numbers of steps;
/// a grid has one point more than steps.
struct TGridSettings {
    double StartTe = 10.0; ///< first evaporating temperature, °C
    double IncTe = -5.0;   ///< evaporating temperature step, K (may be negative)
    double NTe = 7.0;      ///< evaporating steps
    double StartTa = 34.0; ///< first ambient temperature, °C
    double IncTa = 2.0;    ///< ambient temperature step, K
    double NTa = 4.0;      ///< ambient steps

    bool operator==(const TGridSettings&) const = default;
};

/// The largest number of points along one axis of a grid (20 steps).
inline constexpr int kMaxGridPoints = 21;

/// Points of an axis with `steps` steps: steps + 1 rounded to a whole number,
/// limited to 1 … kMaxGridPoints (a value that is not finite gives 1).
int GridPointCount(double steps);

/// The Te and Ta vectors of the entries: StartTe, StartTe + IncTe, … by
/// repeated addition, GridPointCount(NTe) values; the same for Ta.
void BuildGridVectors(const TGridSettings& grid, TDoubleDynArray& Te, TDoubleDynArray& Ta);

/// Sets the entries from vectors read from a range file: Start := first value,
/// Inc := second − first, N := (last − Start) / Inc. An axis with fewer than
/// two values, or with a step of 0, leaves its remaining entries as they are
/// (its Start is still taken when it has a value).
void GridFromVectors(const TDoubleDynArray& Te, const TDoubleDynArray& Ta, TGridSettings& grid);

} // namespace pelkaron

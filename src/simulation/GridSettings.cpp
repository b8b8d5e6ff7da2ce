/*
 * Turns the six grid entries into the Te and Ta axis vectors and back again. AxisValues fills
 * GridPointCount(steps) values by repeated addition from the start. AxisFromVector recovers start,
 * step and step count from a vector's first two values and its last value.
 */
#include "simulation/GridSettings.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

namespace {

TDoubleDynArray AxisValues(double start, double inc, double steps)
{
    TDoubleDynArray values(static_cast<std::size_t>(GridPointCount(steps)));
    double x = start;
    for (double& v : values) {
        v = x;
        x += inc;
    }
    return values;
}

void AxisFromVector(const TDoubleDynArray& v, double& start, double& inc, double& steps)
{
    if (v.empty())
        return;
    start = v.front();
    if (v.size() < 2 || v[1] - v[0] == 0.0)
        return;
    inc = v[1] - v[0];
    // Example: Te 10, 5, …, -20 gives inc -5 and steps (-20 - 10) / -5 = 6; unevenly spaced
    // vectors still give a step count from the ends only.
    steps = (v.back() - start) / inc;
}

} // namespace

int GridPointCount(double steps)
{
    // Example: steps 7 gives round(8) = 8 points and steps 2.4 gives 3. Steps -5 gives -4, which
    // becomes 1, and steps 30 is limited to 21.
    const double n = std::round(steps + 1.0);
    if (!std::isfinite(n) || n < 1.0)
        return 1;
    return static_cast<int>(std::min(n, static_cast<double>(kMaxGridPoints)));
}

void BuildGridVectors(const TGridSettings& grid, TDoubleDynArray& Te, TDoubleDynArray& Ta)
{
    Te = AxisValues(grid.StartTe, grid.IncTe, grid.NTe);
    Ta = AxisValues(grid.StartTa, grid.IncTa, grid.NTa);
}

void GridFromVectors(const TDoubleDynArray& Te, const TDoubleDynArray& Ta, TGridSettings& grid)
{
    AxisFromVector(Te, grid.StartTe, grid.IncTe, grid.NTe);
    AxisFromVector(Ta, grid.StartTa, grid.IncTa, grid.NTa);
}

} // namespace pelkaron

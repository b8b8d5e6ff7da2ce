#pragma once
// How a balance of the refrigeration cycle ended.

#include <cstdint>
#include <vector>

namespace pelkaron {

/// How a balance or a unit's solve ended. The numbers are those the outputs
/// show (the "status" of each grid point in the command line's CSV and JSON).
enum class TCycleStatus : std::uint8_t {
    Converged = 0, ///< both residuals within the tolerance
    Iterating = 1, ///< the iteration goes on (never returned)
    CountOut = 2,  ///< the iterations ran out first
    DataError = 5, ///< an exchanger reported a failed calculation, or the solve failed
};

/// A status per grid point, [ambient row][evaporating column].
using TCycleStatusMat = std::vector<std::vector<TCycleStatus>>;

} // namespace pelkaron

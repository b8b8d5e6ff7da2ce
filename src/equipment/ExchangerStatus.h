#pragma once
// How the last solve of a heat exchanger ended.

#include <optional>
#include <string_view>

namespace pelkaron {

/// Solve status of an exchanger. The numbers are those the command line's
/// JSON shows ("Status") beside the name ("StatusName").
enum class TExchangerStatus : int {
    None = 0,      ///< solved
    Iterating = 1, ///< a solve is running (left so when it was interrupted)
    CountOut = 2,  ///< the passes ran out before the duty settled
    Aborted = 3,   ///< an auto-size was stopped by its abort flag
    TimeOut = 4,
    DataError = 5, ///< the data do not allow a solve
};

/// "None", "Iterating", "CountOut", "Aborted", "TimeOut", "DataError"; empty
/// for a value that is none of them.
std::string_view ExchangerStatusName(TExchangerStatus status);

/// The status whose number is code; nothing for a number that is no status.
/// Use it wherever a status comes in as a number.
std::optional<TExchangerStatus> ExchangerStatusFromCode(int code);

} // namespace pelkaron

/*
 * Converts solve statuses to and from their names and numbers using one name table, whose order
 * must follow the enum's values.
 */
#include "equipment/ExchangerStatus.h"

#include <iterator>

namespace pelkaron {

namespace {
constexpr std::string_view kStatusNames[] = {"None", "Iterating", "CountOut", "Aborted", "TimeOut", "DataError"};
}

std::string_view ExchangerStatusName(TExchangerStatus status)
{
    const std::optional<TExchangerStatus> known = ExchangerStatusFromCode(static_cast<int>(status));
    // Going through ExchangerStatusFromCode bounds-checks the index, so a cast value such as 9
    // gives an empty name instead of a read past the table.
    return known ? kStatusNames[static_cast<int>(*known)] : std::string_view{};
}

std::optional<TExchangerStatus> ExchangerStatusFromCode(int code)
{
    // The valid range comes from the table size, so adding a status needs only a new name in the
    // table.
    if (code < 0 || code >= static_cast<int>(std::size(kStatusNames)))
        return std::nullopt;
    return static_cast<TExchangerStatus>(code);
}

} // namespace pelkaron

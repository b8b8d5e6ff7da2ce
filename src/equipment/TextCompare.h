#pragma once
// Small text helpers of the equipment models: comparisons that ignore the
// case of ASCII letters and trimming.

#include <string_view>

namespace pelkaron {

/// a equals b, ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

/// text without leading and trailing blanks (spaces, tabs, line breaks).
std::string_view TrimBlanks(std::string_view text);

} // namespace pelkaron

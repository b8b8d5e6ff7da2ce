#pragma once
// The serpentine table: the circuiting arrangements a coil can be built with,
// each a label ("1/2", "1-1/7") and its value, the number of circuits per tube
// of the circuit basis (per tube high, or per row deep).

#include <string_view>

namespace pelkaron {

/// Number of entries of the serpentine table.
inline constexpr int kSerpentineCount = 142;
/// Index of the entry "1": one circuit per tube of the basis.
inline constexpr int kDefaultSerpentine = 119;

/// Label of entry index ("3/40" ... "40"); the index is limited to the table.
std::string_view SerpentineLabel(int index);

/// Circuits per tube of the basis of entry index (0.075 ... 40); the index is
/// limited to the table.
double SerpentineValue(int index);

/// The largest index whose value does not exceed ratio (circuits per tube of
/// the basis); 0 when ratio is below the first value or not a number.
int SerpentineIndexFor(double ratio);

/// Index of the entry with this label, or -1.
int SerpentineIndexOf(std::string_view label);

} // namespace pelkaron

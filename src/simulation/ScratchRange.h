#pragma once
// The scratch file of an unnamed range. A new range lives in a range file of
// its own in the user's data folder, under a name no user picks, until it is
// saved under a name; the program writes the unsaved work of an unnamed range
// there as it goes. A scratch file that still holds work when the program
// starts was left by a run that did not end (a crash, a kill): the program
// offers to recover it instead of deleting it.

#include <string>

namespace pelkaron {

/// The scratch file's name (without folder).
inline constexpr const char* kScratchRangeName = ".pelkaron-unnamed-range~.qrd";

/// folder + kScratchRangeName (folder ends with a separator or is empty).
std::string ScratchRangeFile(const std::string& folder);

/// The path names a scratch file (its file name is kScratchRangeName).
bool IsScratchRangeFile(const std::string& path);

/// The scratch file exists and holds a section with at least one key (a
/// header or a model the user worked on).
bool ScratchHoldsWork(const std::string& path);

/// Removes the scratch file; false (and the file kept) when it cannot be removed.
bool RemoveScratchRange(const std::string& path);

} // namespace pelkaron

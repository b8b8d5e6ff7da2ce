#pragma once
// Finding data files by name pattern in a folder and its subfolders.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// True when name matches mask: "*" any run of characters, "?" one
/// character, other characters equal without regard to ASCII letter case.
/// "*.*" matches every name, with or without an extension.
bool MatchesMask(std::string_view name, std::string_view mask);

/// Appends folder + "/" + name for every file of folder whose name matches
/// mask (a folder that already ends in "/" gets no second one), in name order;
/// then, when recursive, does the same in every subfolder, depth first and in
/// name order. Symbolic links to folders are not followed (no loops); folders
/// that cannot be read are passed over. An empty folder finds nothing.
void FindFiles(const std::string& folder, std::string_view mask, std::vector<std::string>& list, bool recursive);

} // namespace pelkaron

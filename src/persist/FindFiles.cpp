/*
 * Lists the files of a folder whose names match a wildcard mask, and optionally those of all its
 * subfolders. FindFiles splits the entries of each folder into matching files and subfolder names
 * and sorts both lists. It appends the files, then recurses into each subfolder in turn, and every
 * file name is tested with MatchesMask.
 */
#include "persist/FindFiles.h"

#include "base/StringHelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

bool MatchesMask(std::string_view name, std::string_view mask)
{
    // Without this shortcut "*.*" would demand a dot and miss names that have none.
    if (mask == "*.*" || mask == "*")
        return true;
    // Greedy matching with one back-tracking point for the last "*".
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // When nothing matches after a star, the star takes one more character and matching
            // restarts behind it: "ab.txt" against "*.txt" retries from "b", then from ".".
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "a" matches "a*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

void FindFiles(const std::string& folder, std::string_view mask, std::vector<std::string>& list, bool recursive)
{
    if (folder.empty())
        return;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code ec;
    fs::directory_iterator it(prefix, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        // A link never counts as a folder, so linked folders are not entered; is_regular_file
        // follows links, so a link to a file can still be listed.
        if (it->is_symlink(typeEc) ? false : it->is_directory(typeEc)) {
            folders.push_back(name);
        } else if (it->is_regular_file(typeEc) && MatchesMask(name, mask)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        list.push_back(prefix + f);
    if (!recursive)
        return;
    std::sort(folders.begin(), folders.end());
    for (const std::string& sub : folders)
        FindFiles(prefix + sub, mask, list, true);
}

} // namespace pelkaron

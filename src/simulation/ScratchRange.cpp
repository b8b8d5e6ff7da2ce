/*
 * Builds, recognises, inspects and removes the unnamed range's scratch file; inspection decides
 * whether the file still holds work.
 */
#include "simulation/ScratchRange.h"

#include "persist/IniFile.h"

#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace fs = std::filesystem;

std::string ScratchRangeFile(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder + kScratchRangeName;
    return folder + "/" + kScratchRangeName;
}

bool IsScratchRangeFile(const std::string& path)
{
    return !path.empty() && fs::path(path).filename() == kScratchRangeName;
}

bool ScratchHoldsWork(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const TMemIniFile ini(path);
    if (ini.LoadFailed())
        return true; // cannot tell: never delete what might be work
    // A section with no keys counts as empty, so a file of bare section headers holds no work.
    for (const std::string& section : ini.ReadSections())
        if (!ini.ReadSection(section).empty())
            return true;
    return false;
}

bool RemoveScratchRange(const std::string& path)
{
    // Removing a file that does not exist sets no error, so that case returns true.
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

} // namespace pelkaron

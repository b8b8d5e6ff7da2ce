/*
 * Keeps the recent-file list in memory and syncs it with the settings store. Every change goes
 * through Add and Remove, which keep the list free of duplicates and at most kKept entries long.
 */
#include "persist/RecentFiles.h"

#include "persist/IniFile.h"
#include "persist/SettingsStore.h"

#include <algorithm>

namespace pelkaron {

void TRecentFiles::Load(const TSettingsStore& store)
{
    entries_.clear();
    // Reading the oldest key first and adding each value on top leaves key "0" first. Add skips
    // missing (empty) values and merges duplicates.
    for (int key = static_cast<int>(kKept) - 1; key >= 0; --key)
        Add(store.ReadString(kSection, std::to_string(key), ""));
}

void TRecentFiles::Save(TSettingsStore& store, std::string_view currentFile)
{
    Add(currentFile);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        lines.push_back(std::to_string(i) + "=" + entries_[i]);
    // The write goes through TIniFile on the store's file so the old section can be erased before
    // the new keys go in.
    TIniFile ini(store.FileName());
    ini.EraseSection(kSection);
    ini.WriteSectionValues(kSection, lines);
}

void TRecentFiles::Add(std::string_view path)
{
    if (path.empty())
        return;
    // Removing first turns a repeated path into a move to the top rather than a second entry.
    Remove(path);
    entries_.insert(entries_.begin(), std::string(path));
    if (entries_.size() > kKept)
        entries_.resize(kKept);
}

void TRecentFiles::Remove(std::string_view path) { std::erase(entries_, path); }

void TRecentFiles::CurrentFileChanged(std::string_view previous, std::string_view current)
{
    // Reopening the same file changes nothing; without this check the file would be added and then
    // at once removed.
    if (previous == current)
        return;
    Add(previous);
    Remove(current);
}

std::vector<std::string> TRecentFiles::Shown() const
{
    return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(std::min(entries_.size(), kShown))};
}

bool TRecentFiles::Contains(std::string_view path) const
{
    return std::find(entries_.begin(), entries_.end(), path) != entries_.end();
}

} // namespace pelkaron

#pragma once
// The list of recently opened range files behind "Open Re&cent Range...": at
// most six paths, newest first, of which the menu shows the first five. Paths
// are kept exactly as given and compared exactly (on Linux "Range.qrd" and
// "range.qrd" are two files). The list lives in the per-user store, section
// "MRU", keys "0" (newest) to "5".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TSettingsStore;

class TRecentFiles {
public:
    /// Entries kept, and entries shown in the menu.
    static constexpr std::size_t kKept = 6;
    static constexpr std::size_t kShown = 5;
    static constexpr const char* kSection = "MRU";

    /// Reads keys "5" down to "0" of section "MRU", adding each non-empty
    /// value, so that key "0" ends on top.
    void Load(const TSettingsStore& store);
    /// Adds path, then writes the list to section "MRU" as keys "0", "1", ...
    /// in list order (the section is rewritten, so no stale key comes back).
    /// Throws EFileWriteError when the store cannot be written.
    void Save(TSettingsStore& store, std::string_view currentFile);

    /// Puts path on top: an entry equal to it moves there, otherwise it is
    /// inserted; the seventh entry is dropped. Nothing for an empty path.
    void Add(std::string_view path);
    /// Removes the entry equal to path (nothing when there is none).
    void Remove(std::string_view path);
    /// The open range file changed: the previous one joins the list, the new
    /// one leaves it (the open file is never listed).
    void CurrentFileChanged(std::string_view previous, std::string_view current);

    /// Every entry kept, newest first.
    const std::vector<std::string>& Entries() const { return entries_; }
    /// The entries the menu shows (the first five).
    std::vector<std::string> Shown() const;
    bool Contains(std::string_view path) const;

private:
    std::vector<std::string> entries_;
};

} // namespace pelkaron

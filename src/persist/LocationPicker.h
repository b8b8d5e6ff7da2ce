#pragma once
// What the location picker shows, without the window: the databases of
// "Regions.idx", the places of the chosen database filtered by region or by
// a search text, and the text and record of the chosen place. The window
// only mirrors this object in its lists.

#include "persist/LocationDb.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

class TLocationPicker {
public:
    /// dataFolder: the folder of "Regions.idx" and the ".wdb" files.
    explicit TLocationPicker(std::string dataFolder);

    /// Reads "Regions.idx". Returns "" or the message for the user (a missing
    /// index is a database that has not been installed).
    std::string LoadIndex();
    /// Takes the index from its text instead of the file.
    void SetIndexText(std::string_view text);
    const TRegionIndex& Index() const { return index_; }

    /// The database names, sorted (ASCII letter case ignored).
    std::vector<std::string> Databases() const;
    /// Opens a database by name; a name the index does not hold (a stored
    /// choice that no longer exists, or "") opens the first database. Then
    /// the first region is chosen. Returns "" or the message for the user
    /// ("The <name> Database has not been installed..."); on failure the
    /// database, regions and places stay as they were.
    std::string OpenDatabase(std::string_view name);
    /// The open database ("" before one was opened).
    const std::string& Database() const { return database_; }
    bool IsAllDatabase() const;

    /// The region names of the open database, sorted.
    std::vector<std::string> Regions() const;
    /// Chooses a region by name (a name the database lacks chooses the first)
    /// and lists its places.
    void SelectRegion(std::string_view name);
    const std::string& Region() const { return region_; }

    /// A search text: while it is not empty the places are those of the whole
    /// database whose name holds it, whatever the region.
    void SetSearch(std::string_view text);
    const std::string& Search() const { return search_; }

    /// Record numbers of the places listed, in list order (by name).
    const std::vector<int>& Places() const { return places_; }
    /// The list text of a place: its name, and while searching ", region".
    std::string ListText(int number) const;
    /// Position in Places() of the first place with that name (letter case
    /// ignored), or -1.
    int FindPlace(std::string_view name) const;

    int RecordCount() const { return static_cast<int>(records_.size()); }
    /// The record of a record number (0-based; must be valid).
    const TLocRecord& Record(int number) const { return records_.at(static_cast<std::size_t>(number)); }
    /// "place, region" of a record.
    std::string LocationText(int number) const;
    /// "Record n of m".
    std::string RecordStatus(int number) const;

private:
    void FillPlaces();

    std::string folder_;
    TRegionIndex index_;
    std::string database_;
    std::string region_;
    std::string search_;
    std::vector<TLocRecord> records_;
    std::vector<int> places_;
};

} // namespace pelkaron

/*
 * Lets the user pick a place: loads the region index from the data folder, opens one database's
 * record file, and keeps places_, the record numbers on show, in step with the chosen region and
 * search text. OpenDatabase, SelectRegion and SetSearch each refill places_ through FillPlaces, so
 * callers never refill it themselves. The index must be loaded (LoadIndex or SetIndexText) before
 * OpenDatabase, which checks names against it. Failing calls return a message for the user and an
 * empty string on success.
 */
#include "persist/LocationPicker.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"

#include <algorithm>
#include <optional>

namespace pelkaron {

namespace {

void SortNames(std::vector<std::string>& names)
{
    // Only ASCII letters are folded and bytes compare unsigned; names differing only in case keep
    // their index order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
            return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
    });
}

std::string NotInstalled(std::string_view database)
{
    return "The " + std::string(database) +
        " Database has not been installed...\r\n"
        "Please install the Dorvaquinex Terravist Database.";
}

} // namespace

TLocationPicker::TLocationPicker(std::string dataFolder) : folder_(std::move(dataFolder))
{
    // An empty folder stays empty, so file names are used as they are.
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
}

std::string TLocationPicker::LoadIndex()
{
    const std::optional<std::string> text = ReadFileBytes(folder_ + std::string(kRegionIndexFile));
    if (!text) {
        // On a missing index the old one is dropped, so Databases then lists nothing.
        index_ = TRegionIndex();
        return NotInstalled(kRegionIndexFile);
    }
    index_ = TRegionIndex(*text);
    return {};
}

void TLocationPicker::SetIndexText(std::string_view text) { index_ = TRegionIndex(text); }

std::vector<std::string> TLocationPicker::Databases() const
{
    std::vector<std::string> names = index_.Databases();
    SortNames(names);
    return names;
}

bool TLocationPicker::IsAllDatabase() const { return SameText(database_, kAllLocations); }

std::string TLocationPicker::OpenDatabase(std::string_view name)
{
    std::string chosen(name);
    if (!index_.HasDatabase(chosen)) {
        const std::vector<std::string> names = Databases();
        if (names.empty())
            return NotInstalled(name);
        // An unknown name falls back to the first database in sorted order; the message above
        // names the requested one.
        chosen = names.front();
    }
    // A database name is a section name of the index, never a path.
    if (chosen.find('/') != std::string::npos || chosen == "." || chosen == "..")
        return NotInstalled(chosen);
    std::optional<std::string> bytes = ReadFileBytes(folder_ + chosen + std::string(kLocDataExtension));
    // Returning here leaves the previously opened database, records and region as they were.
    if (!bytes)
        return NotInstalled(chosen);
    database_ = chosen;
    records_ = DecodeLocRecords(*bytes);
    const std::vector<std::string> regions = Regions();
    // Opening starts at the first sorted region, or "" when the section lists none.
    region_ = regions.empty() ? std::string() : regions.front();
    FillPlaces();
    return {};
}

std::vector<std::string> TLocationPicker::Regions() const
{
    std::vector<std::string> names = index_.Regions(database_);
    SortNames(names);
    return names;
}

void TLocationPicker::SelectRegion(std::string_view name)
{
    const std::vector<std::string> regions = Regions();
    const auto found = std::find_if(regions.begin(), regions.end(),
                                    [name](const std::string& r) { return SameText(r, name); });
    // A name matched without regard to case picks that region; any other falls back to the first.
    region_ = found != regions.end() ? *found : regions.empty() ? std::string() : regions.front();
    FillPlaces();
}

void TLocationPicker::SetSearch(std::string_view text)
{
    search_ = std::string(Trim(text));
    FillPlaces();
}

void TLocationPicker::FillPlaces()
{
    // A search runs over all the database's records and ignores the region; a region with no
    // numeric code filters with 0, which keeps every place.
    if (!search_.empty())
        places_ = SearchPlaces(records_, search_);
    else
        places_ = FilterPlaces(records_, IsAllDatabase(), index_.RegionCode(database_, region_).value_or(0));
    SortByName(records_, places_);
}

std::string TLocationPicker::ListText(int number) const
{
    const TLocRecord& rec = Record(number);
    if (search_.empty())
        return rec.Name;
    // Search results span regions, so each line carries its region text.
    return rec.Name + ", " + PlaceRegionText(index_, database_, rec);
}

int TLocationPicker::FindPlace(std::string_view name) const
{
    // Returns the position in places_, not the record number, for the first name matching without
    // regard to case; -1 when none does.
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (SameText(Record(places_[i]).Name, name))
            return static_cast<int>(i);
    return -1;
}

std::string TLocationPicker::LocationText(int number) const
{
    const TLocRecord& rec = Record(number);
    // The "place, region" form that ParseLocationText splits again.
    return rec.Name + ", " + PlaceRegionText(index_, database_, rec);
}

std::string TLocationPicker::RecordStatus(int number) const
{
    // number counts from 0 and is shown from 1: 0 of 120 reads "Record 1 of 120".
    return Format("Record %d of %d", {number + 1, RecordCount()});
}

} // namespace pelkaron

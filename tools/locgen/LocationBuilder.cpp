/*
 * Turns place rows into the text of a region index and the bytes of one record file per area, plus
 * a combined file. BuildLocationFiles first numbers areas and countries by sorted name, then
 * counts places per area, country and city so that PlaceName knows when a city has several places.
 * It then groups the places by area, sorts each group and makes names unique within a country
 * before encoding the records. The records of every area are gathered in area order into one list,
 * which becomes the last data file.
 */
#include "LocationBuilder.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "persist/LocationDb.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace pelkaron::locgen {

namespace {

// Each comma becomes " -", with a space added only when the next character is not already a space:
// "Praia, Santiago" gives "Praia - Santiago" and "a,b" gives "a - b".
std::string NoCommas(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != ',') {
            out.push_back(s[i]);
            continue;
        }
        out += " -";
        if (i + 1 < s.size() && s[i + 1] != ' ')
            out.push_back(' ');
    }
    return out;
}

// base cut so that base + suffix fits a record's name.
std::string WithSuffix(const std::string& base, const std::string& suffix)
{
    // When the suffix is as long as the byte limit or longer, the base is cut to zero bytes and
    // only the suffix is returned.
    return CutUtf8(base, kLocNameBytes > suffix.size() ? kLocNameBytes - suffix.size() : 0) + suffix;
}

// row points into the caller's vector, so that vector must outlive the build; region is the
// country's code.
struct Place {
    const TPlaceRow* row;
    int region;
    std::string name;
};

} // namespace

std::string PlaceName(const TPlaceRow& place, bool cityHasSeveral)
{
    // A place alone in its city, or one without a site name, is named by its city.
    if (!cityHasSeveral || place.Site.empty())
        return NoCommas(place.City);
    // A site name that already holds the city is used alone, so "Denver International Airport"
    // does not become "Denver - Denver International Airport".
    if (ContainsText(place.Site, place.City))
        return NoCommas(place.Site);
    return NoCommas(place.City + " - " + place.Site);
}

TLocationFiles BuildLocationFiles(const std::vector<TPlaceRow>& places)
{
    // Codes: areas and countries numbered from 1 in sorted order.
    std::map<std::string, int> areaCode, countryCode;
    for (const TPlaceRow& p : places) {
        areaCode[p.Area] = 0;
        countryCode[p.Country] = 0;
    }
    // std::map iterates in key order, so ++n numbers the names alphabetically from 1: areas
    // "America" and "Europe" get 1 and 2. Country codes do not depend on the area, so a country
    // has the same code in every database.
    int n = 0;
    for (auto& [name, code] : areaCode)
        code = ++n;
    n = 0;
    for (auto& [name, code] : countryCode)
        code = ++n;

    // The key includes area and country, so a city of the same name in another country is not
    // counted as a second place.
    std::map<std::tuple<std::string, std::string, std::string>, int> perCity;
    for (const TPlaceRow& p : places)
        ++perCity[{p.Area, p.Country, p.City}];

    // Places by area, named and sorted within their country.
    std::map<std::string, std::vector<Place>> byArea;
    for (const TPlaceRow& p : places) {
        const bool several = perCity[{p.Area, p.Country, p.City}] > 1;
        byArea[p.Area].push_back({&p, countryCode[p.Country], PlaceName(p, several)});
    }
    TLocationFiles files;
    std::vector<TLocRecord> all;
    std::string index = "; The location database of Pelkaron: sample data built by tools/locgen from\n"
                        "; data/reference/locations/places.csv (airports of the OurAirports data, public domain).\n"
                        "; Each section is a database (its file <name>.wdb) with its regions and their codes.\n";
    index += "[" + std::string(kAllLocations) + "]\n" + std::string(kAllLocations) + "=0\n";
    for (const auto& [area, code] : areaCode)
        index += area + "=" + IntToStr(code) + "\n";

    for (auto& [area, list] : byArea) {
        // Sorting on region, name, ICAO and site gives a fixed order even for equal names, so the
        // suffixes chosen below do not depend on the input order.
        std::sort(list.begin(), list.end(), [](const Place& a, const Place& b) {
            return std::tie(a.region, a.name, a.row->Icao, a.row->Site) <
                std::tie(b.region, b.name, b.row->Icao, b.row->Site);
        });
        // Names within a country are told apart.
        std::set<std::pair<int, std::string>> taken;
        std::vector<TLocRecord> records;
        std::set<std::string> countries;
        for (const Place& place : list) {
            std::string name = CutUtf8(place.name, kLocNameBytes);
            // A clashing name first takes the ICAO code; if there is none, or that is taken too,
            // numbers from 2 are tried. Two "Springfield" in one country without ICAO codes give
            // "Springfield" and "Springfield 2".
            if (taken.count({place.region, name}) && !place.row->Icao.empty())
                name = WithSuffix(place.name, std::string(1, ' ').append(place.row->Icao));
            for (int k = 2; taken.count({place.region, name}); ++k)
                name = WithSuffix(place.name, std::string(1, ' ').append(IntToStr(k)));
            taken.insert({place.region, name});
            // Only countries with places in this area are listed in its index section, each with
            // its shared code.
            countries.insert(place.row->Country);

            TLocRecord rec;
            rec.Database = areaCode[area];
            rec.Region = place.region;
            rec.Name = name;
            rec.Latitude = static_cast<float>(place.row->Latitude);
            rec.Longitude = static_cast<float>(place.row->Longitude);
            rec.TimeZone = static_cast<float>(place.row->UtcOffset);
            rec.Altitude = static_cast<float>(place.row->Altitude);
            records.push_back(rec);
        }
        index += "\n[" + area + "]\n" + std::string(kAllLocations) + "=0\n";
        for (const std::string& country : countries)
            index += country + "=" + IntToStr(countryCode[country]) + "\n";
        files.DataFiles.emplace_back(area + std::string(kLocDataExtension), EncodeLocRecords(records));
        all.insert(all.end(), records.begin(), records.end());
    }
    // The combined file comes last, after every area's file.
    files.DataFiles.emplace_back(std::string(kAllLocations) + std::string(kLocDataExtension), EncodeLocRecords(all));
    files.Index = std::move(index);
    return files;
}

} // namespace pelkaron::locgen

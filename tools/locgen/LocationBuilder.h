#pragma once
// Builds the location database from a table of places: one database per
// area, its regions the countries (each country one code, numbered in the
// sorted order of the country names, the same in every database), one record
// per place named by its city, or, where a city has several places, by the
// site's name (with the city in front when the site's name lacks it).
// Names are cut to 31 bytes without splitting a UTF-8 character; places of
// one country that would share a name get their ICAO code (or a number)
// after it. Records carry position, time zone and altitude; the climate
// values the table lacks are NaN. Everything is sorted, so the same table
// gives the same files byte for byte.

#include "PlacesCsv.h"

#include <string>
#include <utility>
#include <vector>

namespace pelkaron::locgen {

/// The files of a location database.
struct TLocationFiles {
    std::string Index; ///< the text of "Regions.idx"
    /// (file name, bytes) of every ".wdb" file: the areas in sorted order, then "+All.wdb".
    std::vector<std::pair<std::string, std::string>> DataFiles;
};

/// The name of a place before cutting: the city alone, or with several
/// places in the city the site ("Denver International Airport"), or city
/// and site ("Denver - Centennial Airport"). Commas become " -" so that a
/// name never splits a "place, region" text.
std::string PlaceName(const TPlaceRow& place, bool cityHasSeveral);

/// The database of places.
TLocationFiles BuildLocationFiles(const std::vector<TPlaceRow>& places);

} // namespace pelkaron::locgen

#pragma once
// The table of places the location database is built from: a CSV file with
// a header line naming the columns area, country, city, site, icao,
// latitude_deg, longitude_deg, utc_offset_h and altitude_m (in any order;
// other columns are ignored). Fields may be quoted ("Praia, Santiago
// Island"), a doubled quote standing for one.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron::locgen {

/// One place of the table.
struct TPlaceRow {
    std::string Area; ///< first part of the time-zone name: "Europe"
    std::string Country;
    std::string City;
    std::string Site;     ///< the airport's name
    std::string Icao;     ///< may be empty
    double Latitude = 0;  ///< degrees north
    double Longitude = 0; ///< degrees east
    double UtcOffset = 0; ///< hours, standard time
    double Altitude = 0;  ///< m
};

/// The fields of each line of CSV text (quotes undone; CR LF or LF line ends).
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

/// The places of the table. Throws std::runtime_error naming the line and the
/// fault when a column is missing, a number does not read or a row has no
/// area, country or city.
std::vector<TPlaceRow> ReadPlaces(std::string_view csvText);

} // namespace pelkaron::locgen

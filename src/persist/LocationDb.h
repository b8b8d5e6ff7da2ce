#pragma once
// The location database: the index "Regions.idx" (INI text: one section per
// database listing its regions with their codes, and the section "+All"
// listing every database with its code) and one record file per database,
// "<database>.wdb", a sequence of 84-byte little-endian place records:
//
//   offset size
//    0     4   int32  database code (as in section "+All")
//    4     4   int32  region code (as in the database's section)
//    8    32   name: one length byte, then up to 31 bytes of text
//   40     4   float  latitude, degrees north
//   44     4   float  longitude, degrees east
//   48     4   float  time zone, hours east
//   52     4   float  altitude, m
//   56..83 7 × float  cooling design dry and wet bulb, heating design dry
//                     bulb (°C), wind speed (m/s), highest and lowest dry
//                     bulb (°C), daily dry-bulb range (K); NaN when unknown
//
// The pseudo-database "+All" ("+All.wdb") holds the places of every database.
// Readers never read past a record: a length byte above 31 reads 31 bytes,
// a name that is not UTF-8 is read as Windows-1252, a file whose size is not
// a whole number of records ends at its last whole record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelkaron {

class TIniDocument;

/// One place of a ".wdb" file. Climate values are NaN when the database has none.
struct TLocRecord {
    std::int32_t Database = 0; ///< database code
    std::int32_t Region = 0;   ///< region code within the database
    std::string Name;          ///< UTF-8, at most 31 bytes
    float Latitude = 0;        ///< degrees, north positive
    float Longitude = 0;       ///< degrees, east positive
    float TimeZone = 0;        ///< hours, east positive
    float Altitude = 0;        ///< m
    float CoolingDB;           ///< cooling design dry bulb, °C
    float CoolingWB;           ///< cooling design wet bulb, °C
    float HeatingDB;           ///< heating design dry bulb, °C
    float WindSpeed;           ///< m/s
    float MaxDB;               ///< highest dry bulb, °C
    float MinDB;               ///< lowest dry bulb, °C
    float DailyRange;          ///< daily dry-bulb range, K

    TLocRecord();
};

inline constexpr std::size_t kLocRecordSize = 84;
/// Bytes a place name may take in a record.
inline constexpr std::size_t kLocNameBytes = 31;
/// The pseudo-database of every place, and the region key of every place.
inline constexpr std::string_view kAllLocations = "+All";
/// The index file in the shared data folder.
inline constexpr std::string_view kRegionIndexFile = "Regions.idx";
/// Extension of a database's record file.
inline constexpr std::string_view kLocDataExtension = ".wdb";

/// text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

/// The 84 bytes of a record (its name cut to 31 bytes, CutUtf8).
std::string EncodeLocRecord(const TLocRecord& rec);
/// The record in 84 bytes at p.
TLocRecord DecodeLocRecord(const unsigned char* p);

/// Every whole record of a ".wdb" file's bytes.
std::vector<TLocRecord> DecodeLocRecords(std::string_view bytes);
/// Records as the bytes of a ".wdb" file.
std::string EncodeLocRecords(const std::vector<TLocRecord>& records);

/// The index "Regions.idx".
class TRegionIndex {
public:
    TRegionIndex();
    /// Parses the index's INI text.
    explicit TRegionIndex(std::string_view text);
    ~TRegionIndex();
    TRegionIndex(TRegionIndex&&) noexcept;
    TRegionIndex& operator=(TRegionIndex&&) noexcept;

    /// Database names: the section names in file order.
    std::vector<std::string> Databases() const;
    bool HasDatabase(std::string_view database) const;
    /// The region names (keys) of a database's section, in file order.
    std::vector<std::string> Regions(std::string_view database) const;
    /// The code of a region in a database's section; none when missing or not a number.
    std::optional<int> RegionCode(std::string_view database, std::string_view region) const;
    /// The first key of a database's section whose value is code; "" when none.
    std::string RegionName(std::string_view database, int code) const;
    /// The database whose code in section "+All" is code; "" when none.
    std::string DatabaseName(int code) const { return RegionName(kAllLocations, code); }

private:
    std::unique_ptr<TIniDocument> doc_;
};

/// Keeps the places of a database that the region code selects: every place
/// when code is 0; in "+All" those whose database code is code; elsewhere
/// those whose region code is code. Record numbers, in file order.
std::vector<int> FilterPlaces(const std::vector<TLocRecord>& records, bool allDatabase, int code);

/// Record numbers of the places whose name holds text, ignoring the letter
/// case of ASCII letters and blanks around text; every place for an empty text.
std::vector<int> SearchPlaces(const std::vector<TLocRecord>& records, std::string_view text);

/// Record numbers ordered by name (ASCII letter case ignored), then by number.
void SortByName(const std::vector<TLocRecord>& records, std::vector<int>& numbers);

/// The region text of a place shown from database: the database's name (for
/// "+All" the name of the record's own database), or, when the record has a
/// region code, the name of that region in its database's section.
std::string PlaceRegionText(const TRegionIndex& index, std::string_view database, const TLocRecord& rec);

/// The rows of the place detail grid, (caption, text): "Latitude" "26.20S",
/// "Longitude", "TimeZone", "Altitude" "1655 m", "Cooling" "31.0/20.5 °C",
/// "Heating", "Wind Speed", "Max DryBulb", "Min DryBulb", "DB Range". A value
/// the database does not hold (NaN) shows as an empty text.
std::vector<std::pair<std::string, std::string>> PlaceDetailRows(const TLocRecord& rec);

/// A location text "place, region" split: the trimmed text before the first
/// comma, and the rest up to a further comma without leading blanks.
struct TLocationText {
    std::string Place;
    std::string Region;
};
TLocationText ParseLocationText(std::string_view text);

} // namespace pelkaron

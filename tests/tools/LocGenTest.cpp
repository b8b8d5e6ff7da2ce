// The location tool: reading the table of places and building the database
// files from it (codes, names, determinism), read back through the program's reader.

#include "LocationBuilder.h"
#include "PlacesCsv.h"
#include "persist/LocationDb.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace pelkaron;
using namespace pelkaron::locgen;

namespace {

// Nine-column table with CRLF line ends, UTF-8 names, a quoted city holding a comma, two rows of
// one over-long city with empty ICAO codes, and areas and countries given out of sorted order.
const char* const kCsv =
    "area,country,city,site,icao,latitude_deg,longitude_deg,utc_offset_h,altitude_m\r\n"
    "America,United States,Denver,Centennial Airport,KAPA,39.5701,-104.849,-7,1793.7\r\n"
    "America,United States,Denver,Denver International Airport,KDEN,39.8617,-104.673,-7,1655.4\r\n"
    "Europe,Switzerland,Zürich,Zürich Airport,LSZH,47.4647,8.5492,1,431.9\r\n"
    "Atlantic,Cape Verde,\"Praia, Santiago Island\",Praia International Airport,GVNP,14.9245,-23.4935,-1,70.1\r\n"
    "America,Canada,Llanfairpwllgwyngyllgogerychwyrndrobwll-llantysilio,A,,50,-100,-6,10\r\n"
    "America,Canada,Llanfairpwllgwyngyllgogerychwyrndrobwll-llantysilio,B,,50,-100,-6,10\r\n"
    "Europe,Austria,Wien,Schwechat,LOWW,48.11,16.57,1,183\r\n";

// Decodes each data file and keys the records by file name; the map orders by name, not by the
// order of files.DataFiles.
std::map<std::string, std::vector<TLocRecord>> Decoded(const TLocationFiles& files)
{
    std::map<std::string, std::vector<TLocRecord>> out;
    for (const auto& [name, bytes] : files.DataFiles)
        out[name] = DecodeLocRecords(bytes);
    return out;
}

} // namespace

TEST(LocGen, CsvFieldsMayBeQuoted)
{
    // A doubled quote inside quotes reads as one quote, and the trailing empty fields of "last,,"
    // are kept, giving three fields.
    const auto lines = ParseCsv("a,\"b, c\",\"say \"\"hi\"\"\"\nlast,,\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"a", "b, c", "say \"hi\""}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"last", "", ""}));
    const std::vector<TPlaceRow> rows = ReadPlaces(kCsv);
    // Seven rows: the header is not counted as a place.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3].City, "Praia, Santiago Island");
    EXPECT_DOUBLE_EQ(rows[1].Altitude, 1655.4);
}

TEST(LocGen, BrokenTablesAreRefusedWithTheLine)
{
    // An empty table has no header and is refused.
    EXPECT_THROW(ReadPlaces(""), std::runtime_error);
    try {
        ReadPlaces("area,country,city,site,icao,latitude_deg,longitude_deg,utc_offset_h,altitude_m\n"
                   "Europe,France,Paris,CDG,LFPG,49,2.5,1,high\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "line 2: altitude_m \"high\" is no number");
    }
    // A header lacking the required columns is refused.
    EXPECT_THROW(ReadPlaces("area,country\nEurope,France\n"), std::runtime_error);
}

TEST(LocGen, IndexNumbersAreasAndCountriesInSortedOrder)
{
    const TLocationFiles files = BuildLocationFiles(ReadPlaces(kCsv));
    const TRegionIndex index(files.Index);
    // "+All" comes first, then the areas in sorted order, numbered from 1: America 1, Atlantic 2,
    // Europe 3.
    EXPECT_EQ(index.Databases(), (std::vector<std::string>{"+All", "America", "Atlantic", "Europe"}));
    EXPECT_EQ(index.RegionCode("+All", "America"), 1);
    EXPECT_EQ(index.RegionCode("+All", "Europe"), 3);
    // Countries: Austria 1, Canada 2, Cape Verde 3, Switzerland 4, United States 5, in every database.
    EXPECT_EQ(index.Regions("America"), (std::vector<std::string>{"+All", "Canada", "United States"}));
    EXPECT_EQ(index.RegionCode("America", "United States"), 5);
    EXPECT_EQ(index.RegionCode("Europe", "Switzerland"), 4);
    // "+All" inside an area's list has code 0.
    EXPECT_EQ(index.RegionCode("Europe", "+All"), 0);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files.DataFiles)
        names.push_back(name);
    // The file list runs the areas in order and puts "+All.wdb" last, even though '+' sorts before
    // letters; the test on the shipped data relies on back() being the "+All" file.
    EXPECT_EQ(names, (std::vector<std::string>{"America.wdb", "Atlantic.wdb", "Europe.wdb", "+All.wdb"}));
}

TEST(LocGen, PlacesAreNamedByCityOrSiteAndCutToTheField)
{
    const auto db = Decoded(BuildLocationFiles(ReadPlaces(kCsv)));
    const std::vector<TLocRecord>& america = db.at("America.wdb");
    ASSERT_EQ(america.size(), 4u);
    // Canada first (its code is lower); two places of one over-long city told apart.
    EXPECT_EQ(america[0].Name, "Llanfairpwllgwyngyllgogerychwyr");
    EXPECT_EQ(america[1].Name, "Llanfairpwllgwyngyllgogerychw 2");
    EXPECT_EQ(america[2].Name, "Denver - Centennial Airport");
    EXPECT_EQ(america[3].Name, "Denver International Airport");
    // Altitude and time zone are stored as float, so they are compared with float literals
    // exactly.
    EXPECT_EQ(america[3].Altitude, 1655.4f);
    EXPECT_EQ(america[3].TimeZone, -7.0f);
    // Region 5 is United States in the sorted country numbering, and Database 1 is America.
    EXPECT_EQ(america[3].Region, 5);
    EXPECT_EQ(america[3].Database, 1);
    // Columns the table lacks are left as NaN.
    EXPECT_TRUE(std::isnan(america[3].CoolingDB));
    EXPECT_TRUE(std::isnan(america[3].DailyRange));
    EXPECT_EQ(db.at("Atlantic.wdb")[0].Name, "Praia - Santiago Island"); // no comma in a name
    EXPECT_EQ(db.at("Europe.wdb")[1].Name, "Zürich");
    // The "+All" file holds every row of every area, all seven.
    EXPECT_EQ(db.at("+All.wdb").size(), 7u);
}

TEST(LocGen, TheSameTableGivesTheSameFiles)
{
    std::vector<TPlaceRow> rows = ReadPlaces(kCsv);
    const TLocationFiles a = BuildLocationFiles(rows);
    // Feeding the rows in reverse order must give byte-identical files, so the output cannot
    // depend on input order.
    std::reverse(rows.begin(), rows.end());
    const TLocationFiles b = BuildLocationFiles(rows);
    EXPECT_EQ(a.Index, b.Index);
    EXPECT_EQ(a.DataFiles, b.DataFiles);
}

TEST(LocGen, TheShippedDatabaseIsTheOneTheToolBuildsFromTheShippedTable)
{
    // Rebuilding from the shipped table must reproduce the shipped index and data files byte for
    // byte; the message names the script that regenerates them.
    const std::string csv = test::ReadFileText(test::SourceDataDir() / "reference/locations/places.csv");
    const TLocationFiles files = BuildLocationFiles(ReadPlaces(csv));
    EXPECT_EQ(test::ReadFileText(test::SourceDataDir() / "Regions.idx"), files.Index)
        << "run tools/locgen/make-locations";
    for (const auto& [name, bytes] : files.DataFiles)
        EXPECT_EQ(test::ReadFileText(test::SourceDataDir() / name), bytes)
            << name << ": run tools/locgen/make-locations";
    // back() is the "+All" file, so this is the total count of places in the shipped table.
    const std::vector<TLocRecord> all = DecodeLocRecords(files.DataFiles.back().second);
    EXPECT_EQ(all.size(), 6591u);
}

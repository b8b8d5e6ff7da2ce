// The location database: place records, the region index, filtering and
// searching, the picker's database and region choices, and damaged files.

#include "persist/LocationDb.h"
#include "base/ByteOrder.h"
#include "persist/LocationPicker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

namespace {

// Sets only the fields the filters and lists use. The rest stay default-constructed.
TLocRecord Place(int db, int region, std::string name, float alt = 100.0f)
{
    TLocRecord r;
    r.Database = db;
    r.Region = region;
    r.Name = std::move(name);
    r.Altitude = alt;
    return r;
}

// Two databases: Europe (France 1, Italy 2) and Africa (Kenya 3).
const char* const kIndex = "[+All]\n+All=0\nAfrica=1\nEurope=2\n"
                           "[Africa]\n+All=0\nKenya=3\n"
                           "[Europe]\n+All=0\nFrance=1\nItaly=2\n";

// Writes the index and three data files into a temporary folder. "+All.wdb" holds Africa's record
// followed by Europe's four, five in all.
struct Fixture {
    test::TempDir dir;
    Fixture()
    {
        // "nice" is lowercase so the tests can check that sorting ignores letter case: Milano,
        // nice, Paris, Roma.
        const std::vector<TLocRecord> europe = {Place(2, 2, "Roma"), Place(2, 1, "Paris"), Place(2, 1, "nice"),
                                                Place(2, 2, "Milano")};
        const std::vector<TLocRecord> africa = {Place(1, 3, "Nairobi", 1624.0f)};
        std::vector<TLocRecord> all = africa;
        all.insert(all.end(), europe.begin(), europe.end());
        test::WriteFileText(dir.path() / "Regions.idx", kIndex);
        test::WriteFileText(dir.path() / "Europe.wdb", EncodeLocRecords(europe));
        test::WriteFileText(dir.path() / "Africa.wdb", EncodeLocRecords(africa));
        test::WriteFileText(dir.path() / "+All.wdb", EncodeLocRecords(all));
    }
};

// Maps the indices in the current place list to their list texts, in list order.
std::vector<std::string> Listed(const TLocationPicker& picker)
{
    std::vector<std::string> names;
    for (int n : picker.Places())
        names.push_back(picker.ListText(n));
    return names;
}

} // namespace

// The checked offsets are: database at 0, region at 4, a name-length byte at 8, altitude at 52 and
// CoolingDB at 56, all little-endian.
TEST(LocationDb, RecordRoundTripsInItsLittleEndianLayout)
{
    TLocRecord r = Place(7, -3, "Zürich", 432.5f);
    r.Latitude = 47.46f;
    r.Longitude = 8.55f;
    r.TimeZone = 1.0f;
    r.CoolingDB = 30.5f;
    const std::string bytes = EncodeLocRecord(r);
    ASSERT_EQ(bytes.size(), kLocRecordSize);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(LoadInt32LE(p), 7);
    EXPECT_EQ(LoadInt32LE(p + 4), -3);
    EXPECT_EQ(p[8], 7); // "Zürich" is 7 bytes of UTF-8
    EXPECT_EQ(LoadFloatLE(p + 52), 432.5f);
    EXPECT_EQ(LoadFloatLE(p + 56), 30.5f);

    const TLocRecord back = DecodeLocRecord(p);
    EXPECT_EQ(back.Name, "Zürich");
    EXPECT_EQ(back.Latitude, 47.46f);
    EXPECT_EQ(back.TimeZone, 1.0f);
    EXPECT_TRUE(std::isnan(back.CoolingWB)); // unknown climate stays unknown
}

TEST(LocationDb, NamesAreCutWithoutSplittingACharacter)
{
    EXPECT_EQ(CutUtf8("abc", 31), "abc");
    EXPECT_EQ(CutUtf8("aé", 2), "a");                        // é is two bytes
    // With a limit of 31, the cut would fall inside the two-byte ü, so the whole ü is dropped,
    // leaving 30 bytes. Encoding applies the same cut.
    const std::string longName = std::string(30, 'x') + "ü"; // 32 bytes
    EXPECT_EQ(CutUtf8(longName, 31), std::string(30, 'x'));
    EXPECT_EQ(
        DecodeLocRecord(reinterpret_cast<const unsigned char*>(EncodeLocRecord(Place(0, 0, longName)).data())).Name,
        std::string(30, 'x'));
}

TEST(LocationDb, DamagedRecordsAreReadWithinTheirBounds)
{
    std::string bytes = EncodeLocRecord(Place(1, 1, "Oslo"));
    // The length is clamped to the field, so the name is the 31 'A's in bytes 9 to 39. The 50
    // trailing bytes are less than a record and are ignored, giving one record.
    bytes[8] = static_cast<char>(255); // a length byte far beyond the 31-byte field
    for (int i = 9; i < 40; ++i)
        bytes[i] = 'A';
    std::vector<TLocRecord> read = DecodeLocRecords(bytes + std::string(50, '\x7f')); // and half a record
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Name, std::string(31, 'A'));

    bytes[9] = static_cast<char>(0xE9); // not UTF-8: the old code page
    // A length of 2 covers 0xE9 and 'A'. Since 0xE9 alone is not valid UTF-8, it is read from the
    // old code page as é.
    bytes[8] = 2;
    EXPECT_EQ(DecodeLocRecords(bytes)[0].Name, "éA");
    bytes[9] = 'Z'; // UTF-8 cut inside its last character by another writer: the part dropped
    // The lead byte 0xC3 has no continuation byte, so it is dropped and "Z" remains.
    bytes[10] = static_cast<char>(0xC3);
    EXPECT_EQ(DecodeLocRecords(bytes)[0].Name, "Z");
    // Input shorter than one record yields no records.
    EXPECT_TRUE(DecodeLocRecords("short").empty());
}

TEST(LocationDb, RegionIndexNamesDatabasesAndRegions)
{
    // Databases come in index order with "+All" included. RegionCode gives nullopt for an unknown
    // name or a non-numeric value.
    const TRegionIndex index(kIndex);
    EXPECT_EQ(index.Databases(), (std::vector<std::string>{"+All", "Africa", "Europe"}));
    EXPECT_EQ(index.Regions("Europe"), (std::vector<std::string>{"+All", "France", "Italy"}));
    EXPECT_EQ(index.RegionCode("Europe", "Italy"), 2);
    EXPECT_EQ(index.RegionCode("Europe", "Spain"), std::nullopt);
    EXPECT_EQ(index.DatabaseName(1), "Africa");
    EXPECT_EQ(index.RegionName("Europe", 1), "France");
    EXPECT_EQ(TRegionIndex("[Broken]\nFrance=x\n").RegionCode("Broken", "France"), std::nullopt);
}

TEST(LocationDb, FiltersByRegionDatabaseAndSearchText)
{
    const std::vector<TLocRecord> records = {Place(2, 2, "Roma"), Place(2, 1, "Paris"), Place(1, 3, "Nairobi"),
                                             Place(2, 1, "Denver - Centennial")};
    // The second argument says whether the open database is "+All". If it is, the code is matched
    // against each record's database; otherwise it is matched against the region. Code 0 keeps
    // every place.
    EXPECT_EQ(FilterPlaces(records, false, 0), (std::vector<int>{0, 1, 2, 3})); // "+All" region: every place
    EXPECT_EQ(FilterPlaces(records, false, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(FilterPlaces(records, true, 1), (std::vector<int>{2})); // in "+All" the code is a database's
    // Search trims the text and ignores letter case. "ro" matches Roma and naiROBi but not Paris.
    EXPECT_EQ(SearchPlaces(records, " denVER "), (std::vector<int>{3}));
    EXPECT_EQ(SearchPlaces(records, "ro"), (std::vector<int>{0, 2}));
    EXPECT_EQ(SearchPlaces(records, "").size(), 4u);
    std::vector<int> order = {0, 1, 2, 3};
    SortByName(records, order);
    // Sorted by name, the order is Denver, Nairobi, Paris, Roma, which gives 3, 2, 1, 0.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
}

TEST(LocationDb, DetailRowsShowHemispheresAndLeaveUnknownValuesEmpty)
{
    TLocRecord r = Place(1, 1, "Johannesburg", 1694.4f);
    r.Latitude = -26.2f;
    r.Longitude = 28.05f;
    r.TimeZone = 2.0f;
    // The test expects ten rows: latitude and longitude with two decimals and a hemisphere letter,
    // the time zone as E or W with no needless decimals, altitude rounded to whole metres (1694.4
    // gives "1694 m"), and empty text for every value that was never set.
    auto rows = PlaceDetailRows(r);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Latitude", "26.20S"}));
    EXPECT_EQ(rows[1].second, "28.05E");
    EXPECT_EQ(rows[2].second, "2E");
    EXPECT_EQ(rows[3].second, "1694 m");
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].second, "")
            << rows[static_cast<std::size_t>(i)].first; // never "0.0 °C"
    r.TimeZone = -5.5f;
    r.CoolingDB = 31.0f;
    r.CoolingWB = 20.5f;
    // A latitude of zero counts as north.
    r.Latitude = 0.0f;
    rows = PlaceDetailRows(r);
    EXPECT_EQ(rows[0].second, "0.00N");
    EXPECT_EQ(rows[2].second, "5.5W");
    EXPECT_EQ(rows[4].second, "31.0/20.5 °C");
}

TEST(LocationDb, LocationTextSplitsPlaceAndRegion)
{
    // The text is split at commas and each part is trimmed. Anything after the second part is
    // ignored.
    const TLocationText t = ParseLocationText("  Paris ,  France, extra ");
    EXPECT_EQ(t.Place, "Paris");
    EXPECT_EQ(t.Region, "France");
    EXPECT_EQ(ParseLocationText("Roma").Region, "");
}

TEST(LocationPicker, OpensRegionsAndListsTheirPlacesByName)
{
    Fixture f;
    TLocationPicker picker(f.dir.path().string());
    // LoadIndex and OpenDatabase return an empty string on success and an error text otherwise.
    ASSERT_EQ(picker.LoadIndex(), "");
    EXPECT_EQ(picker.Databases(), (std::vector<std::string>{"+All", "Africa", "Europe"}));
    ASSERT_EQ(picker.OpenDatabase("Europe"), "");
    EXPECT_EQ(picker.Region(), "+All");
    EXPECT_EQ(Listed(picker), (std::vector<std::string>{"Milano", "nice", "Paris", "Roma"}));
    picker.SelectRegion("France");
    EXPECT_EQ(Listed(picker), (std::vector<std::string>{"nice", "Paris"}));
    // FindPlace returns a position in Places, not a record number, so it is mapped through Places
    // here.
    const int paris = picker.Places()[static_cast<std::size_t>(picker.FindPlace("paris"))];
    EXPECT_EQ(picker.LocationText(paris), "Paris, France");
    // Paris is the second record in "Europe.wdb", giving "Record 2 of 4".
    EXPECT_EQ(picker.RecordStatus(paris), "Record 2 of 4");
    picker.SelectRegion("Atlantis"); // gone: the first region
    EXPECT_EQ(picker.Region(), "+All");
}

TEST(LocationPicker, TheAllDatabaseFiltersByDatabaseAndNamesEachPlacesRegion)
{
    Fixture f;
    TLocationPicker picker(f.dir.path().string());
    ASSERT_EQ(picker.LoadIndex(), "");
    ASSERT_EQ(picker.OpenDatabase("+All"), "");
    // In "+All" the regions are the databases, so choosing Europe lists the four European places.
    picker.SelectRegion("Europe");
    EXPECT_EQ(Listed(picker), (std::vector<std::string>{"Milano", "nice", "Paris", "Roma"}));
    const int roma = picker.Places()[3];
    // Each place's region is named from its own database, so Roma's region code 2 reads as Italy.
    EXPECT_EQ(picker.LocationText(roma), "Roma, Italy");
    picker.SelectRegion("Africa");
    EXPECT_EQ(picker.LocationText(picker.Places()[0]), "Nairobi, Kenya");
}

TEST(LocationPicker, SearchSpansTheWholeDatabase)
{
    Fixture f;
    TLocationPicker picker(f.dir.path().string());
    ASSERT_EQ(picker.LoadIndex(), "");
    ASSERT_EQ(picker.OpenDatabase("+All"), "");
    picker.SelectRegion("Africa");
    // Search ignores the chosen region and spans the whole open database. Matches also show their
    // region. "I" finds Milano, Nairobi, nice and Paris, but not Roma.
    picker.SetSearch("I");
    EXPECT_EQ(Listed(picker),
              (std::vector<std::string>{"Milano, Italy", "Nairobi, Kenya", "nice, France", "Paris, France"}));
    picker.SetSearch("");
    // Clearing the search returns to the region filter, which leaves only Nairobi in Africa.
    EXPECT_EQ(Listed(picker), (std::vector<std::string>{"Nairobi"}));
}

TEST(LocationPicker, AStoredDatabaseThatIsGoneOpensTheFirst)
{
    Fixture f;
    TLocationPicker picker(f.dir.path().string());
    ASSERT_EQ(picker.LoadIndex(), "");
    // An unknown or empty name opens the first database without an error, listing all five places.
    EXPECT_EQ(picker.OpenDatabase("Oceania"), "");
    EXPECT_EQ(picker.Database(), "+All");
    EXPECT_EQ(picker.OpenDatabase(""), "");
    EXPECT_EQ(picker.Database(), "+All");
    EXPECT_EQ(picker.Places().size(), 5u);
}

TEST(LocationPicker, AMissingDataFileKeepsThePlacesShown)
{
    Fixture f;
    std::filesystem::remove(f.dir.path() / "Africa.wdb");
    TLocationPicker picker(f.dir.path().string());
    ASSERT_EQ(picker.LoadIndex(), "");
    ASSERT_EQ(picker.OpenDatabase("Europe"), "");
    // A missing data file gives an error, and the database already open stays open with its four
    // places.
    EXPECT_EQ(picker.OpenDatabase("Africa"),
              "The Africa Database has not been installed...\r\nPlease install the Dorvaquinex Terravist Database.");
    EXPECT_EQ(picker.Database(), "Europe");
    EXPECT_EQ(picker.Places().size(), 4u);

    // With no index file, both calls fail and no places are listed.
    TLocationPicker none((f.dir.path() / "nowhere").string());
    EXPECT_NE(none.LoadIndex(), "");
    EXPECT_NE(none.OpenDatabase("Europe"), "");
    EXPECT_TRUE(none.Places().empty());
}

TEST(LocationPicker, AnIndexGivenAsTextServesAsTheFile)
{
    Fixture f;
    TLocationPicker picker(f.dir.path().string());
    // The text is used in place of reading the index file, so only Europe is offered.
    picker.SetIndexText("[Europe]\n+All=0\nItaly=2\n");
    EXPECT_EQ(picker.Databases(), (std::vector<std::string>{"Europe"}));
    ASSERT_EQ(picker.OpenDatabase("Europe"), "");
    picker.SelectRegion("Italy");
    EXPECT_EQ(Listed(picker), (std::vector<std::string>{"Milano", "Roma"}));
}

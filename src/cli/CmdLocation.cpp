// pelkaron-cli location: the places of the location database whose name
// holds a text, with the standard barometric pressure at their altitude.

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/StringHelpers.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "persist/LocationDb.h"
#include "thermo/Psychrometrics.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelkaron::cli {

namespace {

// One matching place, with its region text, the database it came from and the standard pressure at
// its altitude.
struct Found {
    TLocRecord rec;
    std::string region;
    std::string database;
    double pressure = 0.0; // kPa
};

void PrintJson(const std::string& text, const std::vector<Found>& found, std::ostream& out)
{
    // Each place is put on its own line; an empty list closes as "[]}".
    out << "{\"query\": " << JsonString(text) << ", \"places\": [";
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        out << (i ? ",\n  " : "\n  ") << "{\"name\": " << JsonString(f.rec.Name)
            << ", \"region\": " << JsonString(f.region) << ", \"database\": " << JsonString(f.database)
            << ", \"latitude\": " << FormatValue("%0.4f", f.rec.Latitude)
            << ", \"longitude\": " << FormatValue("%0.4f", f.rec.Longitude)
            << ", \"time_zone_h\": " << TrimZeros(FormatValue("%0.2f", f.rec.TimeZone))
            << ", \"altitude_m\": " << FormatValue("%0.1f", f.rec.Altitude)
            << ", \"pressure_kPa\": " << FormatValue("%0.3f", f.pressure) << "}";
    }
    out << (found.empty() ? "]}\n" : "\n]}\n");
}

void PrintText(const std::vector<Found>& found, std::ostream& out)
{
    out << Format("%-31s  %-24s  %-10s  %10s  %12s\n", {"Place", "Region", "Database", "Altitude m", "Pressure kPa"});
    for (const Found& f : found)
        out << Format(
            "%-31s  %-24s  %-10s  %10s  %12s\n",
            {f.rec.Name, f.region, f.database, FormatValue("%0.1f", f.rec.Altitude), FormatValue("%0.3f", f.pressure)});
}

} // namespace

// Searches each installed database in the region index for names holding text, merges and sorts
// the hits, and prints them. Returns 1 when the index is unreadable or nothing matches; a missing
// database only warns and is skipped.
int CmdLocation(Args& args, std::ostream& out, std::ostream& err)
{
    const bool json = args.flag("json");
    const std::string folder = DataFolder(args) + "/";
    const std::vector<std::string> words = args.positionals(1, 1);
    const std::string& text = words[0];
    // A blank or all-space query is refused, since it would hold nothing to search for.
    if (Trim(text).empty())
        throw EUsageError("give a part of a place's name");

    const std::string indexPath = folder + std::string(kRegionIndexFile);
    const std::optional<std::string> indexText = ReadFileBytes(indexPath);
    if (!indexText) {
        err << "Unable to read the location index " << indexPath << "\n";
        return 1;
    }
    const TRegionIndex index(*indexText);
    TPsychrometrics psy;
    std::vector<Found> found;
    for (const std::string& database : index.Databases()) {
        // Index entries equal to kAllLocations (any letter case) or holding a "/" are not read as
        // database files.
        if (SameText(database, kAllLocations) || database.find('/') != std::string::npos)
            continue;
        const std::string path = folder + database + std::string(kLocDataExtension);
        const std::optional<std::string> bytes = ReadFileBytes(path);
        if (!bytes) {
            err << "The " << database << " Database has not been installed (" << path << ")\n";
            continue;
        }
        const std::vector<TLocRecord> records = DecodeLocRecords(*bytes);
        std::vector<int> hits = SearchPlaces(records, text);
        // SortByName orders the hits within one database. The final stable_sort keeps that order
        // among places with equal names in the same database.
        SortByName(records, hits);
        for (int n : hits) {
            const TLocRecord& rec = records[static_cast<std::size_t>(n)];
            // The pressure comes from the altitude alone, through the psychrometrics' standard
            // atmosphere.
            found.push_back({rec, PlaceRegionText(index, database, rec), database, psy.AtmPressure(rec.Altitude)});
        }
    }
    // One list over every database, by name (letter case ignored), then database.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const int byName = CompareText(a.rec.Name, b.rec.Name);
        // Names compare ignoring letter case; ties go by database name, compared with case.
        return byName != 0 ? byName < 0 : a.database < b.database;
    });
    // JSON is printed even with no matches while text prints nothing; both then report on err and
    // return 1.
    if (json)
        PrintJson(text, found, out);
    else if (!found.empty())
        PrintText(found, out);
    if (found.empty()) {
        err << "No place name holds \"" << text << "\"\n";
        return 1;
    }
    return 0;
}

} // namespace pelkaron::cli

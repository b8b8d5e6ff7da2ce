// locgen: the location database from a table of places.
//
//   locgen PLACES.csv OUTPUT_DIR
//
// Writes OUTPUT_DIR/Regions.idx and one <area>.wdb per area of the table,
// plus "+All.wdb" (see LocationBuilder.h), and prints what it wrote.

#include "LocationBuilder.h"
#include "PlacesCsv.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "persist/LocationDb.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>

using namespace pelkaron;
using namespace pelkaron::locgen;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: locgen PLACES.csv OUTPUT_DIR\n";
        // Exit code 2 means wrong usage and 1 means any other failure.
        return 2;
    }
    const std::string csvPath = argv[1];
    std::string out = argv[2];
    // Adds the slash so that each file name can be appended to the directory directly.
    if (out.back() != '/')
        out += '/';
    try {
        const std::optional<std::string> csv = ReadFileBytes(csvPath);
        if (!csv) {
            std::cerr << "locgen: cannot read " << csvPath << "\n";
            return 1;
        }
        std::vector<TPlaceRow> places;
        // Errors from reading the table are caught here so that the CSV path can be put before the
        // message; later failures reach the outer handler.
        try {
            places = ReadPlaces(*csv);
        } catch (const std::exception& e) {
            std::cerr << "locgen: " << csvPath << ": " << e.what() << "\n";
            return 1;
        }
        const TLocationFiles files = BuildLocationFiles(places);
        // The index is written first, then the data files in the order BuildLocationFiles gives
        // them. A failure partway leaves the files already written in place.
        WriteFileAtomic(out + std::string(kRegionIndexFile), files.Index);
        std::cout << "wrote " << out << kRegionIndexFile << "\n";
        for (const auto& [name, bytes] : files.DataFiles) {
            WriteFileAtomic(out + name, bytes);
            // The place count is the byte size divided by the record size, so it is right only
            // when EncodeLocRecords writes fixed-size records with nothing else.
            std::cout << "wrote " << out << name << " ("
                      << IntToStr(static_cast<long long>(bytes.size() / kLocRecordSize)) << " places)\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "locgen: " << e.what() << "\n";
        return 1;
    }
}

// pelkaron-cli location over the shipped location database.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron::test;

TEST(LocationCli, ListsThePlacesWhoseNameHoldsTheText)
{
    // The whole JSON text is compared, so the order of the places and fields and the number of
    // decimals of each value are fixed; the lower-case query still finds both places whose names
    // hold "Denver".
    const CliResult r = RunCli({"location", "denver", "--json", "--data", SourceDataDir().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"query\": \"denver\", \"places\": [\n"
              "  {\"name\": \"Denver - Centennial Airport\", \"region\": \"United States\", \"database\": \"America\", "
              "\"latitude\": 39.5701, \"longitude\": -104.8490, \"time_zone_h\": -7, \"altitude_m\": 1793.7, "
              "\"pressure_kPa\": 81.553},\n"
              "  {\"name\": \"Denver International Airport\", \"region\": \"United States\", \"database\": "
              "\"America\", \"latitude\": 39.8617, \"longitude\": -104.6730, \"time_zone_h\": -7, \"altitude_m\": "
              "1655.4, \"pressure_kPa\": 82.956}\n"
              "]}\n");

    const CliResult text = RunCli({"location", "Zurich", "--data", SourceDataDir().string()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The text form pads each field into fixed-width columns, so the checked row depends on the
    // exact spacing.
    EXPECT_NE(text.out.find("Zurich                           Switzerland               Europe           431.6"),
              std::string::npos)
        << text.out;
}

TEST(LocationCli, NoMatchOrNoDatabaseIsAFailure)
{
    const CliResult none = RunCli({"location", "Atlantis", "--data", SourceDataDir().string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "No place name holds \"Atlantis\"\n");
    const CliResult json = RunCli({"location", "Atlantis", "--json", "--data", SourceDataDir().string()});
    EXPECT_EQ(json.exitCode, 1);
    // With --json an empty places array is still printed on standard output, although the exit
    // code is 1.
    EXPECT_EQ(json.out, "{\"query\": \"Atlantis\", \"places\": []}\n");

    TempDir empty;
    const CliResult missing = RunCli({"location", "Denver", "--data", empty.path().string()});
    EXPECT_EQ(missing.exitCode, 1);
    // A data folder without the location index fails with an error that names the index file.
    EXPECT_NE(missing.err.find("Regions.idx"), std::string::npos);
    // Without the query text the command line itself is refused, with exit code 2.
    EXPECT_EQ(RunCli({"location", "--data", empty.path().string()}).exitCode, 2);
}

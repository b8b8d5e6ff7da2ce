/*
 * Runs pelkaron-cli refrigerant and checks the saturation and superheat properties it prints, its
 * plain text form, its failures, and a data folder's own refrigerant library. JsonNumber reads
 * single values from the one-line JSON that --json prints.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using pelkaron::test::RunCli;
using pelkaron::test::TempDir;

namespace {

/// The number after "\"key\": " in a one-line JSON object.
double JsonNumber(const std::string& json, const std::string& key)
{
    // A missing key gives -1e300, far from any expected value, so the check fails and shows the
    // output; std::stod reads the leading number and stops at the comma after it.
    const std::string tag = "\"" + key + "\": ";
    const size_t at = json.find(tag);
    if (at == std::string::npos)
        return -1e300;
    return std::stod(json.substr(at + tag.size()));
}

} // namespace

TEST(RefrigerantCli, PrintsR22PropertiesAsJson)
{
    auto r = RunCli({"refrigerant", "R22", "--t", "0", "--superheat", "10", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(JsonNumber(r.out, "SatPressure"), 499.7e3, 50);
    EXPECT_NEAR(JsonNumber(r.out, "DewTemperature"), 0.0, 1e-9);
    EXPECT_NEAR(JsonNumber(r.out, "LiquidEnthalpy"), 200005.4, 1e-6);
    EXPECT_NEAR(JsonNumber(r.out, "VaporEnthalpy"), 405042.8, 1e-3);
    EXPECT_NEAR(JsonNumber(r.out, "LatentHeat"), 205037.4, 1e-3);
    // The liquid volume is checked through its inverse, a density of about 1281.4 kg per cubic
    // metre.
    EXPECT_NEAR(1.0 / JsonNumber(r.out, "LiquidVolume"), 1281.4, 0.05);
    EXPECT_NEAR(JsonNumber(r.out, "VaporVolume"), 0.04710, 5e-6);
    EXPECT_NEAR(JsonNumber(r.out, "LiquidCp"), 1169.949, 1e-6);
    EXPECT_NEAR(JsonNumber(r.out, "LiquidViscosity"), 215.9089e-6, 1e-12);
    EXPECT_NEAR(JsonNumber(r.out, "VaporViscosity"), 11.36384e-6, 1e-12);
    EXPECT_NEAR(JsonNumber(r.out, "LiquidConductivity"), 0.09474255, 1e-12);
    EXPECT_NEAR(JsonNumber(r.out, "SuperheatEnthalpy"), 412.21e3, 5);
    EXPECT_GT(JsonNumber(r.out, "SuperheatVolume"), JsonNumber(r.out, "VaporVolume"));
}

TEST(RefrigerantCli, PlainTextAndMissingSuperheat)
{
    // The lower-case name is accepted, and the "=" form lets the value -10 follow the option
    // without being read as another option.
    auto r = RunCli({"refrigerant", "r22", "--t=-10"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("R22 (chlorodifluoromethane, CHClF2)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LiquidConductivity"), std::string::npos);
    // Without --superheat the superheat rows are left out, while the other properties are still
    // printed.
    EXPECT_EQ(r.out.find("SuperheatEnthalpy"), std::string::npos);
}

TEST(RefrigerantCli, UnknownRefrigerantAndBadArguments)
{
    auto unknown = RunCli({"refrigerant", "R999", "--t", "0"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("unknown refrigerant \"R999\""), std::string::npos) << unknown.err;
    EXPECT_TRUE(unknown.out.empty());

    EXPECT_EQ(RunCli({"refrigerant", "R22"}).exitCode, 2);                // no temperature
    EXPECT_EQ(RunCli({"refrigerant", "R22", "--t", "warm"}).exitCode, 2); // not a number

    // Without a data file R22 is still there, built in.
    TempDir empty;
    // An empty data folder still gives R22, because it is built in.
    auto builtIn = RunCli({"refrigerant", "R22", "--t", "0", "--json", "--data", empty.path().string()});
    EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err;
}

TEST(RefrigerantCli, ReadsTheDataFolderGiven)
{
    TempDir dir;
    // A one-section library whose RNumber holds a double quote; the JSON must carry it escaped,
    // and the section is found from the lower-case "q1".
    pelkaron::test::WriteFileText(dir.path() / "RefLib8.rdf", "[Q1]\nRNumber=Q\"1\nTCrit=70\n");
    auto r = RunCli({"refrigerant", "q1", "--t", "20", "--json", "--data", dir.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"Refrigerant\": \"Q\\\"1\", \"T\": 20, ", 0), 0u) << r.out;

    // A value the library cannot read makes the run fail, and the error names the section and the
    // key.
    pelkaron::test::WriteFileText(dir.path() / "RefLib8.rdf", "[Q1]\nvh=1,2\n");
    auto broken = RunCli({"refrigerant", "Q1", "--t", "20", "--data", dir.path().string()});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.err.find("section [Q1], key vh"), std::string::npos) << broken.err;
}

/*
 * Tests the `compressor` command. The list subcommand is run on a data folder that the test builds
 * from encoded compressor files, and the rate subcommand on the shipped sample models. Poly and
 * Header set up a model with simple capacity and power polynomials and a file header with a
 * refrigerant number and an operating envelope. EncodeCompFile writes these into files spread over
 * nested folders. The tests then check filtering by refrigerant and evaporating temperature, the
 * report of an unreadable file, rating inside and outside the envelope, and the exit codes.
 */
#include "equipment/CompFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::RunCli;
using pelkaron::test::TempDir;

namespace {

// Both coefficient lists have nine terms, and HasPolynomial marks the model as one that uses them.
TCompData Poly(const std::string& name)
{
    TCompData d;
    d.ModelName = name;
    d.HasPolynomial = true;
    d.CapCoef = {10, 0.3, 0, -0.1, 0, 0, 0, 0, 0};
    d.PowCoef = {2, 0, 0, 0.05, 0, 0, 0, 0, 0};
    return d;
}

// The header carries the refrigerant's internal number and the evaporating and condensing limits,
// which the list filters use.
TCompHeader Header(int refrigerant, double teMax)
{
    TCompHeader h;
    h.Text = std::string(kCompFileText101);
    h.Title = "Test \"quoted\" title";
    h.RefrigNumber = refrigerant;
    h.TeMin = -30;
    h.TeMax = teMax;
    h.TcMin = 25;
    h.TcMax = 60;
    return h;
}

} // namespace

TEST(CompressorCli, ListsFilesAndModelsOfAnotherDataFolder)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "a" / "b");
    // The refrigerant library maps R22 to internal number 0 and R134a to 5, matching the numbers
    // passed to Header.
    test::WriteFileText(dir.path() / "RefLib8.rdf", "[R22]\nInternalNumber=0\n[R134a]\nInternalNumber=5\n");
    test::WriteFileText(dir.path() / "a" / "one.cmp", EncodeCompFile(Header(0, 10), {Poly("ONE-A"), Poly("ONE-B")}));
    test::WriteFileText(dir.path() / "a" / "b" / "two.cmp", EncodeCompFile(Header(5, 0), {Poly("TWO")}));
    // This file is too short to decode. Listing goes on without it and reports it on standard
    // error, and the exit code is still 0.
    test::WriteFileText(dir.path() / "a" / "b" / "zbroken.cmp", "short");

    auto all = RunCli({"compressor", "list", "--data", dir.path().string()});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_NE(all.out.find("ONE-B"), std::string::npos);
    EXPECT_NE(all.out.find("TWO"), std::string::npos);
    EXPECT_NE(all.err.find("Error reading compressor file " + dir.file("a/b/zbroken.cmp")), std::string::npos);

    // Only one.cmp is for refrigerant 0 and allows an evaporating temperature of 5, so its two
    // models are listed and TWO is not. The quotes in the title come out escaped in the JSON.
    auto r22 = RunCli(
        {"compressor", "list", "--refrigerant", "R22", "--te", "5", "--json", "--data", dir.path().string()});
    EXPECT_EQ(r22.exitCode, 0);
    EXPECT_NE(r22.out.find("\"Models\": [\"ONE-A\", \"ONE-B\"]"), std::string::npos) << r22.out;
    EXPECT_NE(r22.out.find("\"Title\": \"Test \\\"quoted\\\" title\""), std::string::npos) << r22.out;
    EXPECT_EQ(r22.out.find("TWO"), std::string::npos);

    // With no refrigerant filter, the evaporating temperature alone still excludes two.cmp, whose
    // TeMax is 0.
    auto warm = RunCli({"compressor", "list", "--te", "5", "--data", dir.path().string()});
    EXPECT_EQ(warm.out.find("TWO"), std::string::npos); // beyond that file's evaporating range

    // An unknown refrigerant is a data error, with exit code 1 rather than the usage error code 2.
    auto unknown = RunCli({"compressor", "list", "--refrigerant", "R999", "--data", dir.path().string()});
    EXPECT_EQ(unknown.exitCode, 1);
}

TEST(CompressorCli, RatesAShippedSampleModel)
{
    auto r = RunCli(
        {"compressor", "rate", "SAMPLE-R22-T10", "--te", "-10", "--tc", "45", "--duty-factor", "2", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"InEnvelope\": true"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"Code\": 0"), std::string::npos);
    EXPECT_NE(r.out.find("\"Capacity\": 20."), std::string::npos) << r.out; // 10 kW class, doubled

    // A point outside the envelope still exits with 0, and the output gives the invalid-data
    // message with the model's limits.
    auto outside = RunCli({"compressor", "rate", "SAMPLE-R22-T10", "--te", "-35", "--tc", "58"});
    ASSERT_EQ(outside.exitCode, 0) << outside.err;
    EXPECT_NE(outside.out.find("Invalid data... [Suction -40 to 10°C Discharge 25 to 60°C]"), std::string::npos)
        << outside.out;
}

TEST(CompressorCli, MistakesAreReported)
{
    auto missing = RunCli({"compressor", "rate", "NO-SUCH-MODEL", "--te", "-10", "--tc", "45"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Compressor (NO-SUCH-MODEL) not found"), std::string::npos);

    // Each of these is a usage error with exit code 2: rating without --tc, listing with
    // --superheat, an unknown subcommand, or no subcommand at all.
    EXPECT_EQ(RunCli({"compressor", "rate", "SAMPLE-R22-P18", "--te", "-10"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "list", "--superheat", "5"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "sort"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor"}).exitCode, 2);
}

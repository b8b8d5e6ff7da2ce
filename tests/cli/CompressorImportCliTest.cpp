// pelkaron-cli compressor import: the makers' coefficient files into
// compressor files, then rated with compressor rate.

#include "base/Format.h"
#include "equipment/CoefCsv.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::RunCli;
using pelkaron::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A scroll compressor's published coefficients in IP units (°F, Btu/h, W),
// rated at 20 °F superheat and 15 °F subcooling.
const char* const kCsv =
    "model,refrigerant,units,superheat,subcooling,C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,"
    "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,envelope\n"
    "XY-60,R410A,IP,20,15,46681.45,935.8817,-131.6337,10.16269,-0.6836512,-0.7824771,0.03172379,-0.03807038,"
    "-0.01541217,0.00172204,71.41018,-45.34923,50.46584,-0.8571653,1.173345,-0.2684045,-0.005462474,0.00944369,"
    "-0.005192018,0.001312987,\"-10 70; -10 100; 10 125; 25 145; 55 145; 55 80; 40 70\"\n";

// Only for absolute temperatures: 45 °F gives (45 − 32) × 5 / 9 = 7.22 °C; a temperature
// difference needs the 5/9 factor alone.
double FahrenheitToCelsius(double t) { return (t - 32) * 5 / 9; }

/// A number that follows "\"key\": " in a JSON text.
double JsonValue(const std::string& json, const std::string& key)
{
    // Finds the quoted key followed by a colon and a space; when the key is absent the result
    // stays 0, so a ratio built on it fails the check instead of throwing.
    const std::size_t at = json.find("\"" + key + "\": ");
    double value = 0;
    if (at != std::string::npos) {
        // Skips the key plus its two quotes, the colon and the space: for "Power" the number
        // starts 9 characters after the match, and it ends at the next comma or closing brace.
        const std::size_t start = at + key.size() + 4;
        TryStrToFloat(json.substr(start, json.find_first_of(",}", start) - start), value);
    }
    return value;
}

} // namespace

TEST(CompressorImportCli, ImportedModelsRateLikeTheirPolynomials)
{
    TempDir dir;
    // The stem of this name, space included, and the model's refrigerant make up the output name
    // that the import announces, "XY range R410A.cmp".
    test::WriteFileText(dir.path() / "XY range.csv", kCsv);
    fs::create_directories(dir.path() / "data");
    // The rate runs below get only this folder as --data, so the refrigerant library has to sit
    // next to the imported compressor file.
    fs::copy_file(test::SourceDataDir() / "RefLib8.rdf", dir.path() / "data" / "RefLib8.rdf");

    const auto import = RunCli({"compressor", "import", dir.file("XY range.csv"), "--out", dir.file("data"), "--data",
                                test::SourceDataDir().string()});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_NE(import.out.find("XY-60 (R410A): table of "), std::string::npos) << import.out;
    // The import compares its table with the polynomials and prints the largest difference; a
    // capacity difference starting with "0.0" is required.
    EXPECT_NE(import.out.find("largest difference from the polynomials: capacity 0.0"), std::string::npos);
    EXPECT_NE(import.out.find("Wrote " + dir.file("data/XY range R410A.cmp")), std::string::npos) << import.out;

    // At the rating superheat and subcooling, inside the envelope, the
    // compressor gives the polynomials within 0.2 %.
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    // The same CSV is parsed here to get the reference polynomials; CapacityW and PowerW give
    // watts and the CLI's JSON gives kilowatts, hence the division by 1000.
    const TCoefCsv csv = ReadCoefCsv(kCsv, "XY range.csv", lib);
    ASSERT_EQ(csv.Models.size(), 1u);
    const TCoefModel& m = csv.Models[0];
    // Evaporating/condensing pairs in °F inside the envelope polygon of the CSV's last column;
    // some lie near its corners, as -8/75 near -10/70 and 53/143 near 55/145.
    for (auto [S, D] :
         {std::pair{45.0, 130.0}, {-8.0, 75.0}, {0.0, 105.0}, {20.0, 138.0}, {53.0, 143.0}, {41.0, 72.0}}) {
        SCOPED_TRACE(testing::Message() << S << "/" << D << " F");
        const double te = FahrenheitToCelsius(S), tc = FahrenheitToCelsius(D);
        // Superheat and subcooling are differences, so 20 °F becomes 20 × 5 / 9 = 11.1 K and 15 °F
        // becomes 8.33 K, the rating conditions under which the compressor must reproduce the
        // polynomials.
        const auto rate = RunCli({"compressor", "rate", "XY-60", "--te", FloatToStr(te), "--tc", FloatToStr(tc),
                                  "--superheat", FloatToStr(20.0 * 5 / 9), "--subcooling", FloatToStr(15.0 * 5 / 9),
                                  "--json", "--data", dir.file("data")});
        ASSERT_EQ(rate.exitCode, 0) << rate.err;
        // The ratio must lie within 0.002 of 1, the 0.2 % that the comment above allows.
        EXPECT_NEAR(JsonValue(rate.out, "Capacity") / (m.CapacityW(te, tc) / 1000), 1, 0.002) << rate.out;
        EXPECT_NEAR(JsonValue(rate.out, "Power") / (m.PowerW(te, tc) / 1000), 1, 0.002) << rate.out;
    }
    // Well outside the envelope: outside.
    for (auto [S, D] : {std::pair{-5.0, 140.0}, {50.0, 60.0}, {-30.0, 100.0}}) {
        // Only the envelope flag matters here, so no superheat or subcooling is given; -30 °F lies
        // left of the -10 °F edge, and 60 °F condensing lies below the 70 °F floor.
        const auto rate = RunCli({"compressor", "rate", "XY-60", "--te", FloatToStr(FahrenheitToCelsius(S)), "--tc",
                                  FloatToStr(FahrenheitToCelsius(D)), "--json", "--data", dir.file("data")});
        EXPECT_NE(rate.out.find("\"InEnvelope\": false"), std::string::npos) << S << "/" << D << " F: " << rate.out;
    }
}

TEST(CompressorImportCli, NothingIsWrittenOnAFaultOrOverAFileUnlessForced)
{
    TempDir dir;
    const std::string data = test::SourceDataDir().string();
    std::string faulty = kCsv;
    faulty.replace(faulty.find("R410A"), 5, "R410X");
    test::WriteFileText(dir.path() / "bad.csv", faulty);
    const auto bad = RunCli({"compressor", "import", dir.file("bad.csv"), "--out", dir.file("out"), "--data", data});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("bad.csv, line 2, column 2 (refrigerant): unknown refrigerant \"R410X\""), std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("nothing was written"), std::string::npos);
    // A failed import must not even create the --out folder.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));

    test::WriteFileText(dir.path() / "good.csv", kCsv);
    const std::vector<std::string> import = {
        "compressor", "import", dir.file("good.csv"), "--out", dir.file("out"), "--step", "2.5", "--data", data};
    ASSERT_EQ(RunCli(import).exitCode, 0);
    const std::string path = dir.file("out/good R410A.cmp");
    const std::string before = test::ReadFileText(path);
    ASSERT_FALSE(before.empty());

    // Stands for a file the user made; without --force it has to survive a second import
    // untouched.
    test::WriteFileText(path, "the user's own file");
    const auto again = RunCli(import);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(path + " exists already"), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("--force"), std::string::npos);
    EXPECT_EQ(test::ReadFileText(path), "the user's own file");

    std::vector<std::string> forced = import;
    forced.push_back("--force");
    EXPECT_EQ(RunCli(forced).exitCode, 0);
    // With --force the import overwrites it and writes exactly the bytes of the first import.
    EXPECT_EQ(test::ReadFileText(path), before);
}

TEST(CompressorImportCli, MistakesOfTheCommandLine)
{
    // Exit code 2 marks a command line that is refused before any work, as with --te given to
    // import; exit code 1, below, marks a file that cannot be read.
    EXPECT_EQ(RunCli({"compressor", "import"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "import", "a.csv", "--step", "5"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "import", "a.csv", "--te", "5"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "list", "--force"}).exitCode, 2);
    EXPECT_EQ(RunCli({"compressor", "rate", "X", "--te", "0", "--tc", "40", "--out", "x"}).exitCode, 2);
    const auto missing = RunCli({"compressor", "import", "/nonexistent/rates.csv", "--out", "/nonexistent/out"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot read the coefficient file /nonexistent/rates.csv"), std::string::npos);
}

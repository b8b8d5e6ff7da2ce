/*
 * Runs the `coil rate` and `coil size` commands for a condenser coil and checks their output. The
 * rate test builds the same coil through the equipment library, from the same data files, and
 * compares field by field. The helpers here put together one shared set of operating conditions
 * and read single values out of the JSON without a full parser. The other tests cover each sizing
 * method, usage mistakes (exit 2), and data that cannot be solved (exit 1). The last test works on
 * copied data files and checks that they are not changed.
 */
#include "base/Format.h"
#include "equipment/CoilMakers.h"
#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkaron {
namespace {

using test::RunCli;

/// The value after "\"key\": " in a one-line JSON object, as text.
std::string JsonItem(const std::string& json, const std::string& key)
{
    const std::string tag = "\"" + key + "\": ";
    const size_t at = json.find(tag);
    // A missing key returns a placeholder that names the key, so the failing check shows what was
    // absent.
    if (at == std::string::npos)
        return "<missing " + key + ">";
    const size_t start = at + tag.size();
    // A string value is returned without its quotes and ends at the next quote, which assumes it
    // holds no escaped quote.
    if (json[start] == '"')
        return json.substr(start + 1, json.find('"', start + 1) - start - 1);
    return json.substr(start, json.find_first_of(",}", start) - start);
}

double JsonValue(const std::string& json, const std::string& key)
{
    // If the text does not parse, the sentinel stays in v, so any later comparison fails along
    // with the expectation.
    double v = -1e300;
    EXPECT_TRUE(TryStrToFloat(JsonItem(json, key), v)) << key << " in " << json;
    return v;
}

// These are the model, condensing and evaporating temperatures, air-on condition and data folder
// that every command here shares; extra options go after them.
std::vector<std::string> Conditions(std::vector<std::string> extra)
{
    std::vector<std::string> args = {
        "--model", "686 x 1400 3r 8f 9c",         "--tc", "45", "--te", "5", "--air-on", "35/24",
        "--data",  test::SourceDataDir().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> Command(std::vector<std::string> head, std::vector<std::string> extra)
{
    // The head holds the subcommand and its own options; the shared conditions and the extras
    // follow.
    std::vector<std::string> all = std::move(head);
    for (std::string& a : Conditions(std::move(extra)))
        all.push_back(std::move(a));
    return all;
}

TEST(CoilCli, RateGivesTheCoilsDuty)
{
    const auto r = RunCli(Command({"coil", "rate"}, {"--face-velocity", "2.5", "--json"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;

    RecordingMessages messages;
    TCoilMakers makers((test::SourceDataDir() / "CoilMakers.xml").string(), messages);
    TRefrigLib lib((test::SourceDataDir() / "RefLib8.rdf").string());
    TCondCoil coil(lib, &makers, "Typical", 5.0, "686 x 1400 3r 8f 9c", 4);
    coil.SetAirOnText("35/24");
    coil.SetFaceVelocity(2.5);
    const double Q = coil.Duty(5.0, 45.0);

    // The command prints the model with its own spacing, so the expected text has double spaces
    // before rows, fins and circuits.
    EXPECT_EQ(JsonItem(r.out, "Model"), "686 x 1400  3r  8f  9c");
    EXPECT_EQ(JsonItem(r.out, "Maker"), "Typical");
    EXPECT_EQ(JsonItem(r.out, "StatusName"), "None");
    EXPECT_EQ(JsonItem(r.out, "AirOff"), coil.AirOffText());
    // Qt is compared with a relative tolerance, since the command and the in-process coil perform
    // the same calculation.
    EXPECT_NEAR(JsonValue(r.out, "Qt"), Q, 1e-12 * Q);
    EXPECT_EQ(JsonValue(r.out, "Status"), 0);
    EXPECT_EQ(JsonValue(r.out, "Passes"), coil.Passes());
    EXPECT_NEAR(JsonValue(r.out, "AirMass"), coil.AirMass(), 1e-12);
    EXPECT_NEAR(JsonValue(r.out, "FaceVelocity"), 2.5, 1e-12);
    EXPECT_NEAR(JsonValue(r.out, "AirOffDb"), coil.AirOff().db, 1e-12);
    EXPECT_NEAR(JsonValue(r.out, "RefrigMassFlow"), coil.CondFluid().m, 1e-12);
    EXPECT_NEAR(JsonValue(r.out, "FluidPressureDrop"), coil.FluidPressureDrop(), 1e-12);
    EXPECT_NEAR(JsonValue(r.out, "AirPressureDrop"), coil.AirPressureDrop(), 1e-9);
    EXPECT_EQ(JsonValue(r.out, "PipeConnection"), coil.PipeConnection());
    EXPECT_NEAR(JsonValue(r.out, "Weight"), coil.Geometry().Weight(), 1e-9);
    EXPECT_EQ(JsonValue(r.out, "TubeCount"), coil.Geometry().TubeCount());
    // These fields have no reference value here and are only required to be positive.
    for (const char* key : {"AirOffWb", "ho", "hi", "Uo", "Ntu", "e", "AirVolume", "dh", "FaceArea", "TubesHigh", "Ao",
                            "Ai", "Sigma", "Dh", "FinEfficiency", "SurfaceEfficiency"})
        EXPECT_GT(JsonValue(r.out, key), 0.0) << key;

    // The same coil by air volume, without fouling, and as text.
    const auto byVolume = RunCli(Command({"coil", "rate"}, {"--air-volume", FloatToStr(coil.AirVolume()), "--json"}));
    EXPECT_NEAR(JsonValue(byVolume.out, "Qt"), Q, 1e-9);
    const auto clean = RunCli(Command({"coil", "rate"}, {"--face-velocity", "2.5", "--no-fouling", "--json"}));
    // Without fouling the same coil must give more duty.
    EXPECT_GT(JsonValue(clean.out, "Qt"), Q);
    const auto text = RunCli(Command({"coil", "rate"}, {"--face-velocity", "2.5"}));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The text form prints Qt with four decimals and kW, after its padded name.
    EXPECT_NE(text.out.find("Qt                 " + FormatValue("%0.4f", Q) + " kW\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("PipeConnection     "), std::string::npos);
}

TEST(CoilCli, SizeByEachMethod)
{
    for (const char* method : {"face-area", "fin-height", "finned-length", "rows", "fins", "rows-and-fins"}) {
        const auto r = RunCli(Command({"coil", "size", "--duty", "20", "--method", method}, {"--json"}));
        ASSERT_EQ(r.exitCode, 0) << method << r.err;
        EXPECT_EQ(JsonValue(r.out, "Status"), 0) << method;
        // Most methods reach the 20 kW duty only within 3 kW, but face-area sizing below hits it
        // within 1e-4.
        EXPECT_NEAR(JsonValue(r.out, "Qt"), 20.0, 3.0) << method;
        EXPECT_NE(JsonItem(r.out, "Model").find("r  "), std::string::npos) << r.out;
    }
    const auto area = RunCli(Command({"coil", "size", "--duty", "20", "--method", "face-area"}, {"--json"}));
    EXPECT_NEAR(JsonValue(area.out, "Qt"), 20.0, 1e-4);
    EXPECT_NEAR(JsonValue(area.out, "FaceVelocity"), 2.75, 1e-12); // the condenser's design velocity

    // When an air volume or a face velocity is given, sizing keeps it instead of using the design
    // velocity.
    const auto kept = RunCli(
        Command({"coil", "size", "--duty", "20", "--method", "face-area"}, {"--air-volume", "3", "--json"}));
    EXPECT_NEAR(JsonValue(kept.out, "AirVolume"), 3.0, 1e-12);
    const auto velocity = RunCli(
        Command({"coil", "size", "--duty", "20", "--method", "rows"}, {"--face-velocity", "2", "--json"}));
    EXPECT_NEAR(JsonValue(velocity.out, "FaceVelocity"), 2.0, 1e-12);

    // A zero duty is not a usage error: the command exits with 0 and reports status 5, DataError,
    // in the output.
    const auto nothing = RunCli(Command({"coil", "size", "--duty", "0", "--method", "rows"}, {"--json"}));
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_EQ(JsonValue(nothing.out, "Status"), 5);
    EXPECT_EQ(JsonItem(nothing.out, "StatusName"), "DataError");
}

TEST(CoilCli, UsageMistakes)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string data = test::SourceDataDir().string();
    // Cases with an empty message check only the exit code, since searching for an empty string
    // always succeeds.
    const Case cases[] = {
        {{"coil"}, ""},
        {{"coil", "rate", "--tc", "45", "--te", "5", "--air-on", "35/24", "--face-velocity", "2"}, "--model"},
        {Command({"coil", "rate"}, {}), "air flow"},
        {Command({"coil", "rate"}, {"--face-velocity", "2", "--air-volume", "2"}), "either"},
        {Command({"coil", "rate"}, {"--face-velocity", "-2"}), "above 0"},
        {Command({"coil", "rate"}, {"--face-velocity", "2", "--pressure", "0"}), "--pressure"},
        {Command({"coil", "rate"}, {"--face-velocity", "2", "--duty", "5"}), "coil size"},
        {Command({"coil", "rate"}, {"--face-velocity", "fast"}), ""},
        {Command({"coil", "rate"}, {"--face-velocity", "2", "--colour", "red"}), "--colour"},
        {Command({"coil", "size", "--duty", "20"}, {}), "--method"},
        {Command({"coil", "size", "--method", "rows"}, {}), "--duty"},
        {Command({"coil", "size", "--duty", "20", "--method", "magic"}, {}), "magic"},
        {Command({"coil", "spin"}, {"--face-velocity", "2"}), "spin"},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.back() << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CoilCli, DataThatDoNotAllowASolve)
{
    // The data files are copied into a temporary folder, so that the test can prove afterwards
    // that the command did not rewrite them.
    test::TempDir dir;
    const std::string db = test::ReadFileText(test::SourceDataDir() / "CoilMakers.xml");
    test::WriteFileText(dir.path() / "CoilMakers.xml", db);
    test::WriteFileText(dir.path() / "RefLib8.rdf", test::ReadFileText(test::SourceDataDir() / "RefLib8.rdf"));
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"coil",     "rate",   "--tc",
                                         "45",       "--te",   "5",
                                         "--air-on", "35/24",  "--face-velocity",
                                         "2",        "--data", dir.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(args);
    };
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    };
    // Unknown makers or refrigerants and models the library rejects all exit with code 1 and give
    // a message. For models, the message carries the library's error code, such as 7 for 40 rows
    // or 1 when rows, fins and circuits are missing.
    const Case cases[] = {
        {{"--model", "686 x 1400 3r 8f 9c", "--maker", "Nobody"}, "unknown coil maker \"Nobody\""},
        {{"--model", "686 x 1400 40r 8f 9c"}, "error code 7"},
        {{"--model", "686 x 1400"}, "error code 1"},
        {{"--model", "686 x 1400 3r 8f 9c", "--refrigerant", "R999"}, "unknown refrigerant \"R999\""},
    };
    for (const Case& c : cases) {
        const auto r = run(c.extra);
        EXPECT_EQ(r.exitCode, 1) << c.extra.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const auto badAir = RunCli({"coil", "rate", "--model", "686 x 1400 3r 8f 9c", "--tc", "45", "--te", "5", "--air-on",
                                "hot", "--face-velocity", "2", "--data", dir.path().string()});
    EXPECT_EQ(badAir.exitCode, 1);
    EXPECT_NE(badAir.err.find("hot"), std::string::npos) << badAir.err;
    // The command line never changes the makers database.
    EXPECT_EQ(test::ReadFileText(dir.path() / "CoilMakers.xml"), db);

    // Another maker and tube code of the database.
    const auto other = run(
        {"--model", "686 x 1400 3r 8f 9c", "--maker", "sample alder coils", "--tube-code", "107", "--json"});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(JsonItem(other.out, "Maker"), "Sample Alder Coils");
}

} // namespace
} // namespace pelkaron

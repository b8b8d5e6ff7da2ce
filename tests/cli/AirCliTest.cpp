/*
 * Runs the `air` command of the command-line tool and checks the psychrometric state it prints.
 * Each test builds the arguments and runs the tool through RunCli. Most tests read the one-line
 * JSON output with a small parser, which also checks that the keys come in the order listed in
 * kKeys. The tests cover known values, every way of giving the two input properties, text output,
 * states that are not physical, and the messages for bad arguments.
 */
#include "base/Format.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using pelkaron::TryStrToFloat;
using pelkaron::test::RunCli;

namespace {

// These are the keys, in order, that every JSON output must hold; AirJson compares the parsed
// order against this list.
const std::vector<std::string> kKeys = {"pa", "db", "wb", "ha", "wa", "rh", "td",    "pv",
                                        "ps", "ro", "cp", "v",  "k",  "mu", "status"};

// Reads the flat one-line object of `air --json`: keys in order, each with a number.
std::map<std::string, double> ParseFlatJson(const std::string& text, std::vector<std::string>& keys)
{
    std::map<std::string, double> values;
    // The parser expects the whole output to be one object followed by a single newline.
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    // Scanning starts after the opening brace, and each pass reads the next quoted key.
    size_t at = 1;
    while (at < text.size()) {
        const size_t open = text.find('"', at);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('"', open + 1);
        const size_t colon = text.find(':', close);
        // A value ends at the next comma or closing brace. This works only because every value is
        // a bare number; a quoted value or a nested object would be split wrongly.
        size_t end = text.find_first_of(",}", colon);
        const std::string key = text.substr(open + 1, close - open - 1);
        double v = 0;
        EXPECT_TRUE(TryStrToFloat(text.substr(colon + 1, end - colon - 1), v)) << key << " in " << text;
        // Keys go into a separate vector because the map sorts them, and the caller needs to check
        // the output order.
        keys.push_back(key);
        values[key] = v;
        at = end + 1;
    }
    return values;
}

// The function prepends the command name and appends --json, and checks both the exit code and the
// key order on every call. expectedExit lets a test accept exit code 1 for a state that is not
// physical.
std::map<std::string, double> AirJson(const std::vector<std::string>& args, int expectedExit = 0)
{
    std::vector<std::string> all = {"air"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--json");
    const auto r = RunCli(all);
    EXPECT_EQ(r.exitCode, expectedExit) << r.err;
    std::vector<std::string> keys;
    auto values = ParseFlatJson(r.out, keys);
    EXPECT_EQ(keys, kKeys);
    return values;
}

} // namespace

// The tolerances are half a unit in the last digit of each expected value, so the test holds the
// output to the precision of those numbers.
TEST(AirCli, JsonHoldsTheWholeStateInTheRecordsUnits)
{
    auto s = AirJson({"--pressure", "101.325", "--db", "30", "--rh", "0.5"});
    EXPECT_EQ(s["pa"], 101.325);
    EXPECT_EQ(s["db"], 30);
    EXPECT_NEAR(s["wb"], 22.0050, 5e-5);
    EXPECT_NEAR(s["wa"], 0.013310, 5e-7);
    EXPECT_NEAR(s["td"], 18.4466, 5e-5);
    EXPECT_NEAR(s["ha"], 64.212, 5e-4);
    EXPECT_NEAR(s["v"], 0.87717, 5e-6);
    EXPECT_NEAR(s["k"], 2.65e-5, 1e-7);
    EXPECT_NEAR(s["mu"], 1.86e-5, 1e-7);
    EXPECT_EQ(s["status"], 0);
}

// The reference state comes from dry bulb and relative humidity. Its wet bulb, humidity ratio and
// enthalpy are printed with FloatToStr and fed back through each other route, including --mode
// with --x1 and --x2, with --db filling or repeating x1, and the --x2=value form. Every route must
// reach the same dry bulb, humidity ratio and relative humidity.
TEST(AirCli, EveryWayOfGivingThePairGivesTheSameState)
{
    const auto ref = AirJson({"--pressure", "84.5559", "--db", "25", "--rh", "0.6"});
    const std::string wb = pelkaron::FloatToStr(ref.at("wb"));
    const std::string wa = pelkaron::FloatToStr(ref.at("wa"));
    const std::string ha = pelkaron::FloatToStr(ref.at("ha"));
    const std::vector<std::vector<std::string>> ways = {
        {"--db", "25", "--wb", wb},
        {"--db", "25", "--w", wa},
        {"--mode", "3", "--x1", "25", "--x2", "0.6"},
        {"--db", "25", "--mode", "3", "--x2", "0.6"},
        {"--db", "25", "--mode", "3", "--x1", "25", "--x2", "0.6"},
        {"--mode", "15", "--x1", ha, "--x2", wa},
        {"--mode", "10", "--x1", wb, "--x2=0.6"},
    };
    for (auto way : ways) {
        way.insert(way.begin(), {"--pressure", "84.5559"});
        auto s = AirJson(way);
        // way[2] is the first option after the inserted pressure, which tells the routes apart in
        // a failure message.
        EXPECT_NEAR(s["db"], 25, 1e-9) << way[2];
        EXPECT_NEAR(s["wa"], ref.at("wa"), 1e-12) << way[2];
        EXPECT_NEAR(s["rh"], 0.6, 1e-9) << way[2];
    }
}

TEST(AirCli, TextOutputNamesEveryField)
{
    const auto r = RunCli({"air", "--pressure", "101.325", "--db", "20", "--wb", "15"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& key : kKeys)
        EXPECT_NE(r.out.find(key + " "), std::string::npos) << key;
    EXPECT_NE(r.out.find("status 0 (ok)"), std::string::npos) << r.out;
}

TEST(AirCli, ANonPhysicalStateIsPrintedWithItsStatus)
{
    // A relative humidity above 1 is still printed in full, with status 3, but the exit code is 1.
    // A wet bulb above the dry bulb is the same kind of case, with a message on standard error.
    auto s = AirJson({"--pressure", "101.325", "--db", "20", "--rh", "1.5"}, 1);
    EXPECT_EQ(s["status"], 3);
    EXPECT_NEAR(s["rh"], 1.5, 1e-12);
    const auto r = RunCli({"air", "--pressure", "101.325", "--db", "20", "--wb", "25"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("status 3"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("no physical state"), std::string::npos) << r.err;
}

// Every refused command line exits with code 2, writes nothing to standard output, and names the
// problem on standard error. Rejected inputs include a pressure of zero or less, "nan" and other
// non-numbers, a wrong count of second properties with --db, --x2 without --mode, and an x1 that
// conflicts with --db.
TEST(AirCli, BadCommandLinesAreRefusedWithAMessage)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--db", "20", "--rh", "0.5"}, "missing --pressure"},
        {{"--pressure", "-3", "--db", "20", "--rh", "0.5"}, "above 0 kPa"},
        {{"--pressure", "0", "--db", "20", "--rh", "0.5"}, "above 0 kPa"},
        {{"--pressure", "abc", "--db", "20", "--rh", "0.5"}, "is not a number"},
        {{"--pressure", "101.325", "--db", "nan", "--rh", "0.5"}, "is not a number"},
        {{"--pressure", "101.325", "--db", "20"}, "exactly one of"},
        {{"--pressure", "101.325", "--db", "20", "--rh", "0.5", "--wb", "15"}, "exactly one of"},
        {{"--pressure", "101.325", "--rh", "0.5"}, "missing --db"},
        {{"--pressure", "101.325", "--db", "20", "--rh", "0.5", "--x2", "3"}, "go with --mode"},
        {{"--pressure", "101.325", "--mode", "6", "--x1", "20", "--x2", "3"}, "no usable pair"},
        {{"--pressure", "101.325", "--mode", "x", "--x1", "20", "--x2", "3"}, "is not an integer"},
        {{"--pressure", "101.325", "--mode", "3", "--x1", "20"}, "needs --x1 and --x2"},
        {{"--pressure", "101.325", "--db", "20", "--mode", "8", "--x2", "40"}, "does not take the dry bulb"},
        {{"--pressure", "101.325", "--db", "20", "--mode", "3", "--x1", "21", "--x2", "0.5"}, "differs from --db"},
        {{"--pressure", "101.325", "--db", "20", "--rh", "0.5", "--bogus"}, "unknown option"},
        {{"--pressure", "101.325", "--db", "20", "--rh", "0.5", "extra"}, "unexpected argument"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"air"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

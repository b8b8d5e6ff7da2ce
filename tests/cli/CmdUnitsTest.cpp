/*
 * Runs the `units` command, which converts one value into every unit of a unit type, or into one
 * unit chosen by index or label. It checks the text table, the JSON objects, and the messages for
 * mistakes. Expected output is matched as exact substrings, including column spacing, so the table
 * layout is part of what is tested.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using pelkaron::test::RunCli;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each text row holds the unit label, the value shown with that unit's format, and the exact
// conversion.
TEST(CmdUnits, ShowsEveryUnitOfAType)
{
    auto r = RunCli({"units", "utTemperature", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "°C     20.0    20\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "°F     68.0    68\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "K      293.15  293.15\n")) << r.out;

    // In JSON each unit is an object with its index, label, format, formatted text and exact
    // value. Here 1 converts to 3412 Btu/hr at index 2.
    r = RunCli({"units", "utDutyPrim", "1", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(
        Has(r.out,
            "{\"index\": 2, \"label\": \"Btu/hr\", \"format\": \"%0.0f\", \"text\": \"3412\", \"exact\": 3412.141156}"))
        << r.out;
    EXPECT_TRUE(Has(r.out, "\"text\": \"3.412\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"text\": \"859.2\"")) << r.out;
}

TEST(CmdUnits, OneUnitByIndexOrLabel)
{
    // Choosing a unit by index prints only that row, so no kPa row appears.
    auto r = RunCli({"units", "utPressure", "100", "--unit", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Psi    14.5038  14.50376808\n")) << r.out;
    EXPECT_FALSE(Has(r.out, "kPa    ")) << r.out;

    // The --unit=value form works, and the quote in the label is escaped in the JSON.
    r = RunCli({"units", "utLengthSmall", "1", "--unit=Thou\"", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out,
                    "[{\"index\": 2, \"label\": \"Thou\\\"\", \"format\": \"%0.3f\", \"text\": \"39.370\", \"exact\": "
                    "39.37007874}]"))
        << r.out;

    // The label matches regardless of case ("°f" selects °F). A temperature change of -5 converts
    // to -9 with no offset.
    r = RunCli({"units", "utTemperatureChange", "-5", "--unit", "°f"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "-9.0   -9\n")) << r.out;
}

// The three factors an engineer checks first, as the command line shows them.
TEST(CmdUnits, ShowsTheExactConversionBesideTheShownOne)
{
    auto r = RunCli({"units", "utPressure", "101.325"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "InchHg  29.9213   29.921252")) << r.out;
    r = RunCli({"units", "utViscosity", "1", "--unit", "lbm/ft·s"});
    EXPECT_TRUE(Has(r.out, "lbm/ft·s  0.671969  0.6719689751\n")) << r.out;
    r = RunCli({"units", "utThermalCapacity", "1"});
    EXPECT_TRUE(Has(r.out, "Btu/ft²°F  0.2    0.1761101841\n")) << r.out;
    // The text output starts with this header row.
    EXPECT_TRUE(Has(r.out, "index  label      value  exact\n")) << r.out;
}

// Each mistake gives a non-zero exit, empty standard output, and a message that quotes the bad
// input. utTemperature has three units, so index 3 is out of range.
TEST(CmdUnits, MistakesAreNamed)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : {Case{{"units", "utKelvin", "1"}, "unknown unit type \"utKelvin\""},
                          Case{{"units", "utNone", "1"}, "unknown unit type \"utNone\""},
                          Case{{"units", "utTemperature", "1", "--unit", "R"}, "unknown unit \"R\" for utTemperature"},
                          Case{{"units", "utTemperature", "1", "--unit", "3"}, "unit index 3 is outside 0 to 2"},
                          Case{{"units", "utTemperature", "warm"}, "\"warm\" is not a number"},
                          Case{{"units", "utTemperature"}, "missing argument"}}) {
        auto r = RunCli(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace

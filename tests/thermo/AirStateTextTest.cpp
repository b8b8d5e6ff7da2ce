/*
 * Tests turning typed "dry bulb/wet bulb" text into an air state and back. ParseAirState fills a
 * TAirState at a given pressure and default humidity and clamps the temperatures. FormatAirState
 * writes the pair with a printf-style format, and NormalizeAirState goes through both, from text
 * or from a number. ValidateAirState picks a single message for a state and a psychrometric
 * status. Cases are tables run in loops, and each failure message carries the case's text.
 */
#include "thermo/AirStateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

// Standard atmospheric pressure, the pressure of every parsed state here.
constexpr double kStd = 101.325; // kPa

// Expected wet bulb for a dry bulb and a relative humidity given as a fraction (0.5 is 50 %), at
// standard pressure.
double WetBulbAt(double db, double rh)
{
    TPsychrometrics psy;
    return psy.WetBulb(kStd, db, rh, 3);
}

} // namespace

TEST(AirStateText, ParsesAndClampsTheTypedTemperatures)
{
    struct Case {
        const char* text;
        double db, wb;
    };
    // The table shows the clamps. The dry bulb is held between -60 and 99, so both "120/20" and
    // "1e3" give 99. A missing wet bulb is taken at the default humidity. The wet bulb is held
    // between the 1 % humidity wet bulb and the dry bulb, so "20/25" gives 20.
    const Case cases[] = {
        {"25/17", 25, 17},
        {" 25.5 / 17.25 ", 25.5, 17.25},
        {"30", 30, WetBulbAt(30, 0.5)},      // a lone dry bulb at the default humidity
        {"20/25", 20, 20},                   // the wet bulb is never above the dry bulb
        {"20/-10", 20, WetBulbAt(20, 0.01)}, // nor below the wet bulb at 1 % humidity
        {"120/20", 99, WetBulbAt(99, 0.01)},
        {"-80/-80", -60, WetBulbAt(-60, 0.01)},
        {"-80", -60, WetBulbAt(-60, 0.5)},
        {"1e3", 99, WetBulbAt(99, 0.5)},
    };
    // A fresh TPsychrometrics for each case, so one case's status cannot carry into the next.
    for (const Case& c : cases) {
        TPsychrometrics psy;
        TAirState s;
        ParseAirState(c.text, s, kStd, 0.5, psy);
        EXPECT_EQ(psy.PsyStatus(), psOk) << c.text;
        EXPECT_DOUBLE_EQ(s.db, c.db) << c.text;
        EXPECT_NEAR(s.wb, c.wb, 1e-12) << c.text;
        EXPECT_EQ(s.pa, kStd) << c.text;
        EXPECT_GT(s.ha, -70) << c.text << ": the whole record is computed";
    }
    TPsychrometrics psy;
    TAirState s;
    // A lone dry bulb gives back the default humidity as the state's rh.
    ParseAirState("30", s, kStd, 0.5, psy);
    EXPECT_NEAR(s.rh, 0.5, 1e-9);
}

TEST(AirStateText, TextWithoutNumbersIsAnErrorAndChangesNothing)
{
    // Each text lacks a number where one is needed or holds a form that is refused: comma
    // decimals, non-finite values such as "nan", "inf" and the overflowing "1e999", doubled
    // separators, and a space inside a number.
    for (const char* text : {"", "abc", "25/", "/17", "25/abc", "25,5/17", "nan", "inf/3", "1e999", "25//17", "2 5"}) {
        TPsychrometrics psy;
        TAirState s;
        s.db = 7;
        try {
            ParseAirState(text, s, kStd, 0.5, psy);
            ADD_FAILURE() << "\"" << text << "\" was accepted";
        } catch (const EAirStateError& e) {
            // The error message quotes the rejected text, so the check looks for it between double
            // quotes.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""), std::string::npos) << e.what();
        }
        // db was preset to 7 to show that a rejected text leaves the state untouched.
        EXPECT_EQ(s.db, 7) << text;
        EXPECT_THROW(NormalizeAirState(text, kStd, 0.45, psy), EAirStateError) << text;
    }
}

TEST(AirStateText, ABadPressureIsReportedThroughTheStatus)
{
    TPsychrometrics psy;
    TAirState s;
    // A zero pressure is not thrown; the status reports it, and every field of the record must
    // still be finite.
    ParseAirState("25/17", s, 0, 0.5, psy);
    EXPECT_NE(psy.PsyStatus(), psOk);
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        EXPECT_TRUE(std::isfinite(s.field(i)));
}

TEST(AirStateText, FormatsWithTheCallersNumberFormat)
{
    TAirState s;
    s.db = 25;
    s.wb = 17;
    EXPECT_EQ(FormatAirState(s), "25.0/17.0");
    EXPECT_EQ(FormatAirState(s, "%0.3f"), "25.000/17.000");
    s.db = 24.25;
    s.wb = -0.04;
    // The expected text shows 24.25 rounded up to 24.3, and -0.04 printed as 0.0 with no minus
    // sign.
    EXPECT_EQ(FormatAirState(s, "%0.1f"), "24.3/0.0");
}

TEST(AirStateText, NormalizesTextsAndNumbers)
{
    TPsychrometrics psy;
    // Normalizing clamps as parsing does: "20/25" comes back with the wet bulb lowered to 20.
    EXPECT_EQ(NormalizeAirState("25/17", kStd, 0.45, psy), "25.0/17.0");
    EXPECT_EQ(NormalizeAirState("20/25", kStd, 0.45, psy), "20.0/20.0");
    TAirState s;
    // The expected text comes from SetState at 30 °C and 45 %, so the text route and the number
    // route must both match it.
    psy.SetState(s, kStd, 30, 0.45, 3);
    const std::string expected = FormatAirState(s);
    EXPECT_EQ(NormalizeAirState("30", kStd, 0.45, psy), expected);
    EXPECT_EQ(NormalizeAirState(30.0, kStd, 0.45, psy), expected);
    EXPECT_EQ(expected.substr(0, 5), "30.0/");
}

TEST(AirStateText, ValidationMessagesInTheirOrder)
{
    auto state = [](double db, double wb, double rh, double wa) {
        TAirState s;
        s.pa = kStd;
        s.db = db;
        s.wb = wb;
        s.rh = rh;
        s.wa = wa;
        return s;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TAirState s;
        int status;
        const char* message;
    };
    // Limits the table pins down: a dry bulb of 100 is too high and -61 too low, and a wet bulb of
    // 99.5 is too high and -61 too low. The wet bulb may exceed the dry bulb by 0.1 K, rh may go
    // 0.01 outside 0 to 1, and the humidity ratio may go down to -1e-5. A nonphysical status or a
    // NaN gives "Bad data...". In the second case the status 3 is outranked by the dry bulb test,
    // which comes first.
    const Case cases[] = {
        {state(25, 17, 0.4, 0.01), 0, ""},
        {state(100, -70, 2, -1), 3, "Dry bulb too high..."}, // the first test that applies wins
        {state(99, 99.5, 0.5, 0.01), 0, "Wet bulb too high..."},
        {state(-61, -70, 0.5, 0.01), 0, "Dry bulb too low..."},
        {state(-60, -61, 0.5, 0.01), 0, "Wet bulb too low..."},
        {state(20, 20.1, 1.0, 0.01), 0, ""}, // exactly 0.1 K above passes
        {state(20, 20.11, 1.0, 0.01), 0, "Wet Bulb > Dry Bulb °C..."},
        {state(20, 10, -0.011, 0.01), 0, "Low Relative Humidity..."},
        {state(20, 10, -0.01, 0.01), 0, ""},
        {state(20, 10, 1.011, 0.01), 0, "High Relative Humidity..."},
        {state(20, 10, 1.01, 0.01), 0, ""},
        {state(20, 10, 0.5, -1.1e-5), 0, "Absolute Humidity < 0 g/kg..."},
        {state(20, 10, 0.5, -1e-5), 0, ""},
        {state(20, 10, 0.5, 0.01), psNonPhysical, "Bad data..."},
        {state(20, 10, 0.5, nan), 0, "Bad data..."}, // a record read from a file may hold anything
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateAirState(c.s, c.status), c.message)
            << c.s.db << "/" << c.s.wb << " rh " << c.s.rh << " W " << c.s.wa << " status " << c.status;
}

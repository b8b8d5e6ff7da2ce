/*
 * Checks that calendar dates convert to and from serial day numbers counted from 30 December 1899
 * (day 0), and to and from the "DD MM YYYY" text form. It also checks that non-finite,
 * out-of-range and malformed input come back as an empty result.
 */
#include "persist/CalendarDate.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelkaron;

TEST(CalendarDate, SerialDaysCountFromTheEndOf1899)
{
    struct Case {
        CalendarDate date;
        double serial;
    };
    // Worked check: 1 January 1900 is two days after day 0, so it is 2. 1 March 1900 is 61 (31
    // January days, then 28 February days, then one more), so no 29 February is counted in 1900.
    // The accepted range runs from year 1 (-693593) to year 9999 (2958465).
    const Case cases[] = {
        {{1899, 12, 30}, 0},  {{1899, 12, 31}, 1},       {{1900, 1, 1}, 2},
        {{1900, 3, 1}, 61},   {{2000, 2, 29}, 36585},    {{2024, 3, 5}, 45356},
        {{1, 1, 1}, -693593}, {{9999, 12, 31}, 2958465}, {{1899, 12, 29}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToSerial(), c.serial) << c.date.ToText();
        EXPECT_EQ(CalendarDate::FromSerial(c.serial), c.date) << c.serial;
    }
    // The time of day is dropped toward zero, not floored. 45356.99 gives day 45356, and -1.25
    // gives day -1 (29 December), not day -2.
    EXPECT_EQ(CalendarDate::FromSerial(45356.99), (CalendarDate{2024, 3, 5})) << "time of day dropped";
    EXPECT_EQ(CalendarDate::FromSerial(-1.25), (CalendarDate{1899, 12, 29}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One day past either end of the range, a far larger value, NaN and both infinities each
    // convert to no date.
    for (double bad : {nan, inf, -inf, 2958466.0, -693594.0, 1e300})
        EXPECT_FALSE(CalendarDate::FromSerial(bad)) << bad;
}

TEST(CalendarDate, TextForm)
{
    EXPECT_EQ((CalendarDate{2024, 3, 5}).ToText(), "05 03 2024");
    EXPECT_EQ(CalendarDate::FromText("05 03 2024"), (CalendarDate{2024, 3, 5}));
    // Leading and trailing spaces and single-digit day and month are accepted.
    EXPECT_EQ(CalendarDate::FromText(" 5 3 2024 "), (CalendarDate{2024, 3, 5}));
    EXPECT_EQ(CalendarDate::FromText("29 02 2000"), (CalendarDate{2000, 2, 29}));
    // 29 February 1900 is refused because 1900 is not a leap year. The other cases cover a day
    // past the month's end, day 0, month 13, a five-digit year, other separators, missing or extra
    // fields, letters and a sign.
    for (const char* bad : {"", "29 02 1900", "31 04 2024", "00 01 2024", "05/03/2024", "05 03", "05 03 2024 x",
                            "aa bb cccc", "05 13 2024", "05 03 10000", "-5 03 2024"})
        EXPECT_FALSE(CalendarDate::FromText(bad)) << bad;
    EXPECT_TRUE(CalendarDate::Today().IsValid());
}

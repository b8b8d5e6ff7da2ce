#pragma once
// A calendar date (proleptic Gregorian, years 1-9999) with the two forms the
// files use: the text "dd mm yyyy" and the serial day count of date values in
// component streams (days since 30 December 1899, time of day as a fraction).

#include <optional>
#include <string>
#include <string_view>

namespace pelkaron {

struct CalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;

    /// True for an existing day of the years 1-9999.
    bool IsValid() const;
    /// The local date of the system clock.
    static CalendarDate Today();

    /// Days since 1899-12-30 (negative before it).
    double ToSerial() const;
    /// The date of a serial day count; the fraction (time of day) is dropped.
    /// Nothing for NaN, infinities and days outside the years 1-9999.
    static std::optional<CalendarDate> FromSerial(double days);

    /// "dd mm yyyy", for example "05 03 2024".
    std::string ToText() const;
    /// Reads "dd mm yyyy" (day, month and year separated by blanks; one-digit
    /// day and month accepted). Nothing when the text is not an existing date.
    static std::optional<CalendarDate> FromText(std::string_view text);

    bool operator==(const CalendarDate&) const = default;
};

} // namespace pelkaron

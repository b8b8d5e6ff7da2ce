/*
 * Converts between calendar dates, serial day counts measured from 1899-12-30, and the "dd mm
 * yyyy" text. Both serial directions go through one day count measured from 1970-01-01:
 * DaysFromCivil builds it and CivilFromDays undoes it. kSerialEpoch is the shift between the two
 * counts.
 */
#include "persist/CalendarDate.h"

#include "base/Format.h"

#include <cmath>
#include <ctime>

namespace pelkaron {

namespace {

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int DaysInMonth(int y, int m)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must lie in 1..12, or kDays is indexed out of range. IsValid tests the month
    // before calling, and the && operators make that order hold.
    return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// Days from 0000-03-01 based counting (civil calendar arithmetic).
constexpr long long DaysFromCivil(int y, int m, int d)
{
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of the counted year. Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306,
    // doe 135080, and 4*146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 first turns the division into a floor for negative years, so each 400-year
    // era starts on the same weekday pattern.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468; // days since 1970-01-01
}

CalendarDate CivilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

// Computed at compile time. Subtracting it makes 1899-12-30 serial 0 and 1900-01-01 serial 2.
constexpr long long kSerialEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

bool CalendarDate::IsValid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

CalendarDate CalendarDate::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon counts from 0, hence the two offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double CalendarDate::ToSerial() const { return static_cast<double>(DaysFromCivil(year, month, day) - kSerialEpoch); }

std::optional<CalendarDate> CalendarDate::FromSerial(double days)
{
    if (!std::isfinite(days))
        return std::nullopt;
    // std::trunc rounds toward zero, so -1.5 becomes -1, which is 1899-12-29. The range test on
    // the whole day also keeps the later int casts in CivilFromDays within range.
    const double whole = std::trunc(days);
    const double first = static_cast<double>(DaysFromCivil(1, 1, 1) - kSerialEpoch);
    const double last = static_cast<double>(DaysFromCivil(9999, 12, 31) - kSerialEpoch);
    if (whole < first || whole > last)
        return std::nullopt;
    return CivilFromDays(static_cast<long long>(whole) + kSerialEpoch);
}

std::string CalendarDate::ToText() const { return Format("%.2d %.2d %.4d", {day, month, year}); }

std::optional<CalendarDate> CalendarDate::FromText(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == start || i - start > 4)
            return std::nullopt;
        // At most four digits are read, so the value always fits in an int. The default 0 is later
        // rejected by IsValid.
        parts[k] = StrToIntDef(text.substr(start, i - start), 0);
        // The first and second numbers must each be followed directly by a blank, and any further
        // blanks are skipped on the next pass. So "5 3 2024" and " 05  03 2024 " parse, but
        // "05-03-2024" does not.
        if (k < 2 && (i >= text.size() || text[i] != ' '))
            return std::nullopt;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;
    const CalendarDate date{parts[2], parts[1], parts[0]};
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

} // namespace pelkaron

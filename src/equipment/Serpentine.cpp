/*
 * Holds the serpentine table and looks its entries up by index, by circuits-per-tube ratio or by
 * label. The values are parsed from the labels at compile time, so the two arrays never disagree.
 * The labels run in ascending value, which lets SerpentineIndexFor scan from the start and stop at
 * the first larger value. Lookups by index clamp it to the table, while lookup by label reports a
 * miss as -1.
 */
#include "equipment/Serpentine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelkaron {

namespace {

// The entries ascend strictly in value and SerpentineIndexFor depends on that order; entry 119 is
// "1", the index that kDefaultSerpentine names.
constexpr std::array<std::string_view, kSerpentineCount> kLabels = {
    "3/40", "1/13", "3/38", "3/37",  "1/12",  "3/35",  "3/34",  "1/11",  "3/32",  "3/31",  "1/10", "4/39",  "3/29",
    "2/19", "3/28", "4/37", "1/9",   "4/35",  "3/26",  "2/17",  "3/25",  "4/33",  "1/8",   "5/39", "4/31",  "3/23",
    "5/38", "2/15", "5/37", "3/22",  "4/29",  "5/36",  "1/7",   "5/34",  "4/27",  "3/20",  "5/33", "2/13",  "5/32",
    "3/19", "4/25", "5/31", "6/37",  "1/6",   "6/35",  "5/29",  "4/23",  "3/17",  "5/28",  "2/11", "5/27",  "3/16",
    "4/21", "5/26", "6/31", "1/5",   "8/39",  "6/29",  "5/24",  "4/19",  "3/14",  "8/37",  "5/23", "2/9",   "5/22",
    "8/35", "3/13", "4/17", "5/21",  "6/25",  "8/33",  "1/4",   "8/31",  "6/23",  "5/19",  "4/15", "3/11",  "8/29",
    "5/18", "2/7",  "5/17", "8/27",  "3/10",  "4/13",  "5/16",  "6/19",  "8/25",  "1/3",   "8/23", "6/17",  "5/14",
    "4/11", "3/8",  "8/21", "5/13",  "2/5",   "5/12",  "8/19",  "3/7",   "4/9",   "5/11",  "6/13", "8/17",  "1/2",
    "8/15", "6/11", "5/9",  "4/7",   "3/5",   "8/13",  "5/8",   "2/3",   "5/7",   "8/11",  "3/4",  "4/5",   "5/6",
    "6/7",  "8/9",  "1",    "1-1/7", "1-1/5", "1-1/4", "1-1/3", "1-1/2", "1-3/5", "1-2/3", "2",    "2-1/2", "2-2/3",
    "3",    "4",    "5",    "6",     "8",     "10",    "12",    "14",    "16",    "18",    "20",   "40",
};

// The value of a label "w", "n/d" or "w-n/d", computed as one quotient
// (w d + n) / d so that it equals the same ratio computed from whole numbers
// elsewhere (circuits divided by tubes) bit for bit.
constexpr double LabelValue(std::string_view label)
{
    long whole = 0;
    long num = 0;
    long den = 1;
    // Digits accumulate into the number field points at. That is num until a '/' switches it to
    // den.
    long* field = &num;
    long first = 0;
    bool sawDash = false;
    for (char c : label) {
        if (c >= '0' && c <= '9') {
            *field = *field * 10 + (c - '0');
        } else if (c == '-') {
            // A dash ends the whole part; the digits after it start a fresh numerator.
            whole = num;
            num = 0;
            sawDash = true;
        } else if (c == '/') {
            // At a slash the digits so far are the numerator; den restarts from 0 to collect the
            // denominator.
            first = num;
            den = 0;
            field = &den;
        }
    }
    // A label with a fraction: "1-1/7" gives whole 1, num 1 and den 7, so the value is (1 × 7 + 1)
    // / 7 = 8/7.
    if (field == &den) {
        num = first;
    } else if (!sawDash) {
        whole = num;
        num = 0;
    }
    return static_cast<double>(whole * den + num) / static_cast<double>(den);
}

constexpr std::array<double, kSerpentineCount> MakeValues()
{
    std::array<double, kSerpentineCount> values{};
    for (int i = 0; i < kSerpentineCount; ++i)
        values[static_cast<std::size_t>(i)] = LabelValue(kLabels[static_cast<std::size_t>(i)]);
    return values;
}

// Built at compile time from the labels, so each value matches its label by construction.
constexpr std::array<double, kSerpentineCount> kValues = MakeValues();

// Out-of-range indices stick to the ends: -5 gives 0 and 500 gives 141.
std::size_t Clamp(int index) { return static_cast<std::size_t>(std::clamp(index, 0, kSerpentineCount - 1)); }

} // namespace

std::string_view SerpentineLabel(int index) { return kLabels[Clamp(index)]; }

double SerpentineValue(int index) { return kValues[Clamp(index)]; }

int SerpentineIndexFor(double ratio)
{
    // Written as a negated >= so that NaN also falls into this branch and gives 0.
    if (!(ratio >= kValues[0]))
        return 0;
    // A ratio that is a table value up to rounding (circuits set from a table
    // value times the tubes of the basis) selects that value.
    const double limit = ratio * (1.0 + 1e-9);
    int index = 0;
    // The scan stops at the first value above the limit, so index ends as the last value not above
    // it.
    for (int i = 0; i < kSerpentineCount; ++i) {
        if (kValues[static_cast<std::size_t>(i)] <= limit)
            index = i;
        else
            break;
    }
    return index;
}

int SerpentineIndexOf(std::string_view label)
{
    // Labels must match exactly, case and spacing included.
    for (int i = 0; i < kSerpentineCount; ++i) {
        if (kLabels[static_cast<std::size_t>(i)] == label)
            return i;
    }
    return -1;
}

} // namespace pelkaron

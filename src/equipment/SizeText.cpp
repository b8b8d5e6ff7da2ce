/*
 * Reads and writes the short size text of a coil. Items cuts the text at separator characters into
 * number items. ReadSizeText converts the first five items and range-checks them, and it writes
 * values only when every check passes. FormatSizeText writes a text of the same shape back.
 */
#include "equipment/SizeText.h"

#include <vector>

#include "base/Format.h"

namespace pelkaron {

namespace {

// The letters x, c, f and r separate items, so the unit suffixes in "4r 12f 14c" fall away. The
// '-' is a separator too, so a leading minus sign is split off and "-5" reads as 5.
bool IsSeparator(char c)
{
    switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '(':
    case ')':
    case '-':
    case '/':
    case 'X':
    case 'x':
    case 'c':
    case 'f':
    case 'r': return true;
    default: return false;
    }
}

std::vector<std::string_view> Items(std::string_view text)
{
    std::vector<std::string_view> items;
    std::size_t i = 0;
    // Runs of separators collapse and never produce empty items.
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i > start)
            items.push_back(text.substr(start, i - start));
    }
    return items;
}

} // namespace

int ReadSizeText(std::string_view text, TSizeText& values)
{
    const std::vector<std::string_view> items = Items(text);
    // Items beyond the fifth are ignored.
    if (items.size() < 5)
        return steMissing;
    double heightMm = 0.0;
    double lengthMm = 0.0;
    int rows = 0;
    double fpi = 0.0;
    double circ = 0.0;
    if (!TryStrToFloat(items[0], heightMm) || !TryStrToFloat(items[1], lengthMm) || !TryStrToInt(items[2], rows) ||
        !TryStrToFloat(items[3], fpi) || !TryStrToFloat(items[4], circ))
        return steMissing;

    const double height = heightMm / 1000.0;
    const double length = lengthMm / 1000.0;
    // Every failing range check overwrites code, so the last one wins: a height of 30 m with 25
    // rows gives steRows.
    int code = steNone;
    if (height < kMinHeight || height > kMaxHeight)
        code = steHeight;
    if (length < kMinLength || length > kMaxLength)
        code = steLength;
    if (rows < kMinRows || rows > kMaxRows)
        code = steRows;
    if (fpi <= 0.0 || fpi > kMaxFpi)
        code = steFpi;
    if (circ < kMinCircuits || circ > kMaxCircuits)
        code = steCircuits;
    if (code == steNone)
        values = {height, length, rows, fpi, circ};
    return code;
}

std::string FormatSizeText(double height_m, double length_m, int rows, double fpi, double circ)
{
    // Heights and lengths go out in whole millimetres, so 0.544 m, 0.72 m, 4, 12, 14 gives "544 x
    // 720  4r  12f  14c", which ReadSizeText reads back.
    return Format("%0.0f x %0.0f  %dr  %0.6gf  %0.4gc", {height_m * 1000.0, length_m * 1000.0, rows, fpi, circ});
}

} // namespace pelkaron

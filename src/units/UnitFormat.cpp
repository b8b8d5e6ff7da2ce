/*
 * Prints base-unit numbers as display text: both formatters look up the unit in the catalogue,
 * convert with ToDisplay, then print with the unit's own format when fixed is set or with one
 * AutoFormatStr builds from the display value's magnitude, appending separator and label on
 * request.
 */
#include "units/UnitFormat.h"

#include "base/Format.h"
#include "units/UnitCatalog.h"

#include <algorithm>
#include <cmath>

namespace pelkaron {

std::string AutoFormatStr(TUnitsType type, std::string_view /*fallbackFormat*/, int extraDecimals, double v)
{
    if ((static_cast<int>(type) & 0x7F) == utPressureBar && extraDecimals == 0)
        extraDecimals = 3;
    double a = std::fabs(v);
    if (a < 1e-9)
        a = 0.0;
    const double n = std::trunc(std::fabs(v));

    // 'g' is used only for non-zero values whose integer part reaches 1e9 or whose magnitude is at
    // most 0.001; 0.0005 falls to the last branch and gives "%0.3g".
    const char letter = (a != 0.0 && (n >= 1e9 || a <= 0.001)) ? 'g' : 'f';
    int decimals;
    // Decimals shrink as the integer part grows: 12.5 has n = 12 and gives "%0.1f", 0.05 gives
    // "%0.4f", zero gives "%0.0f".
    if (n >= 100 || a == 0.0)
        decimals = 0;
    else if (n >= 10)
        decimals = 1;
    else if (n >= 1)
        decimals = 2;
    else if (a > 0.1)
        decimals = 3; // NOLINT(bugprone-branch-clone): fixed decimals here, significant digits ('g') in the last branch
    else if (a > 0.01)
        decimals = 4;
    else if (a > 0.001)
        decimals = 5;
    else
        decimals = 3;
    return "%0." + IntToStr(std::max(0, decimals + extraDecimals)) + letter;
}

UnitText FormatUnitValue(TUnitsType type, int unit, int base, bool fixed, std::string_view separator, bool withLabel,
                         double x)
{
    const TUnitInfo info = GetUnitInfo(type, unit, base);
    const double y = ToDisplay(x, info.factor, info.offset);
    const std::string format = fixed ? info.format : AutoFormatStr(type, info.format, 0, y);
    UnitText result{FormatValue(format, y), info.label};
    if (withLabel)
        result.text += std::string(separator) + info.label;
    return result;
}

UnitText FormatUnitPair(TUnitsType type, int unit, int base, bool fixed, std::string_view separator, bool withLabel,
                        double x1, double x2)
{
    const TUnitInfo info = GetUnitInfo(type, unit, base);
    const double y1 = ToDisplay(x1, info.factor, info.offset);
    const double y2 = ToDisplay(x2, info.factor, info.offset);
    // Both halves of the pair use the format chosen from the first value's magnitude.
    const std::string format = fixed ? info.format : AutoFormatStr(type, info.format, 0, y1);
    UnitText result{Format(format + "/" + format, {y1, y2}), info.label};
    if (withLabel)
        result.text += std::string(separator) + info.label;
    return result;
}

} // namespace pelkaron

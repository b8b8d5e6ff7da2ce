#pragma once
// Values with units as text: the magnitude rule that picks a number format
// from the size of a display value, and the formatting of a value or a pair of
// values in a chosen unit.

#include "units/UnitsType.h"

#include <string>
#include <string_view>

namespace pelkaron {

/// A formatted value and the label of its unit.
struct UnitText {
    std::string text;  ///< the number(s), with separator and label when asked for
    std::string label; ///< the unit's label ("°F"), also when not part of text
};

/// The number format the magnitude of display value v calls for: "%0.2f" for
/// 5.3, "%0.1f" for 12.7, "%0.0f" for 240 or 0, "%0.4f" for 0.05, "%0.3g" for
/// 0.0004 and "%0.0g" for 2.5e9. extraDecimals is added to the decimals (a
/// result below 0 counts as 0); utPressureBar asks for 3 extra decimals when
/// none are given. fallbackFormat is not used by the rule; it is kept so that
/// callers can pass the format they would use otherwise.
std::string AutoFormatStr(TUnitsType type, std::string_view fallbackFormat, int extraDecimals, double v);

/// x (in the unit `base` of type) shown in unit `unit`: with the unit's
/// default format when fixed is set, else with the magnitude rule. When
/// withLabel is set the text is the number, separator and the unit's label.
UnitText FormatUnitValue(TUnitsType type, int unit, int base, bool fixed, std::string_view separator, bool withLabel,
                         double x);

/// A pair x1/x2 (both in unit `base`) shown in unit `unit` as "a/b"; the
/// format is chosen from x1's display value unless fixed is set, and used for
/// both numbers. withLabel adds the separator and the label.
UnitText FormatUnitPair(TUnitsType type, int unit, int base, bool fixed, std::string_view separator, bool withLabel,
                        double x1, double x2);

} // namespace pelkaron

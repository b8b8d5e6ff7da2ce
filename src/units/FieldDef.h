#pragma once
// Field-definition lines of the entry grids: one line per row (or column)
// names a caption, a number format or a keyword, a unit text, an editing aid
// and a range, separated by a delimiter (";" by default):
//
//   "Barometer; %0.3f; kPa; PE; 70; 120"      a real number, editor button, 70 .. 120
//   "On Coil; %0.1f/%0.1f; °C; PE; 0; 55"     a pair of numbers
//   "Fins; %d; ; Spin; 1; 40; 1"              an integer with spin buttons, step 1
//   "Refrigerant; enum; ; R22; R134a"         a pick list of the items from the fourth on
//                                             (empty ones at the end of the line left out)
//   "Wet; check"                              a check box
//   "Coil Model; %s; ; PE"                    text
//
// Items: 0 caption; 1 format or keyword ("enum", "check", ignoring case); 2
// unit text; 3 aid ("PE", "Spin", ignoring case; else none); 4 and 5 the range
// in base units (both must be numbers for a numeric line); 6 the spin step
// (empty means 1).

#include "units/Field.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// The items of a definition line split at delim, each trimmed (missing
/// items are simply absent; an empty line gives one empty item).
std::vector<std::string> SplitDefinition(std::string_view line, char delim);

/// A field made from a definition line.
struct TFieldDef {
    std::unique_ptr<TField> field; ///< never null
    std::string caption;           ///< item 0
    std::string unitText;          ///< item 2, shown until a unit type is set
    /// Empty, or "Error initialising " + caption when a numeric line had a
    /// range or step that is no number; the field is then plain text ("%S").
    std::string error;
};

/// The field of one definition line: a TDelimNumField for a numeric format
/// with "/", a TNumField for another integer or real format, a TEnumField
/// for "enum", a TBoolField for "check", else a plain TField with item 1 as
/// its format ("%S" when the line has none).
TFieldDef CreateField(std::string_view line, char delim = ';');

} // namespace pelkaron

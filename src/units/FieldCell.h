#pragma once
// TFieldCell: one value cell of a field (a grid cell, a formatted edit): the
// text it shows and the value behind that text.
//
// A numeric value is kept in base units at full precision from the moment the
// program sets it, or the field's unit changes; a change of unit only shows
// the kept value again in the new unit; only new text (typed by the user, or
// written as text) replaces it. So a value switched between units any number
// of times shows the same text in each unit, and reads back exactly:
//
//   TFieldCell cell;
//   cell.SetText("5000.00");                 // typed, in cfm
//   ApplyUnits(field, {&cell, 1});           // field now in m³/s: "2.360"
//   ApplyUnits(field, {&cell, 1});           // back in cfm: "5000.00" again
//
// Grids and edits hold the text themselves and hand a TFieldCell to these
// rules; they know nothing of windows.

#include "units/NumField.h"

#include <optional>
#include <span>
#include <string>

namespace pelkaron {

class TFieldCell {
public:
    TFieldCell() = default;
    explicit TFieldCell(std::string text, std::optional<TNumValue> kept = std::nullopt);

    /// What the cell shows.
    const std::string& Text() const { return text_; }
    /// The value kept behind the text (base units), if any.
    const std::optional<TNumValue>& Kept() const { return kept_; }

    /// New text, typed or written as text: from now on the value is read from it.
    void SetText(std::string text);
    /// A value in base units given by the program: shown through field and,
    /// for a numeric field, kept at full precision. A value that does not
    /// convert shows as field.ValueText gives it (empty for a number).
    void SetValue(const TField& field, const TFieldValue& value);
    /// The value in base units as field gives values (TField::CellValue):
    /// from the kept numbers when there are, else read from the text.
    TFieldValue Value(const TField& field) const;

    /// Before field's unit changes: the value read from the text with the
    /// units still in force is kept (a kept value stays; a text that is no
    /// number keeps nothing).
    void Keep(const TNumField& field);
    /// After field's unit changed: the kept value shown in the new unit; a
    /// cell without one keeps its text.
    void Show(const TNumField& field);

private:
    std::string text_;
    std::optional<TNumValue> kept_;
};

/// Shows field in the unit now set in it (TNumField::TakeUnits) and keeps the
/// values of cells: each keeps its value read with the old units and shows it
/// in the new unit. Returns the unit's label; nothing, with field and cells
/// unchanged, when there is no unit to take (utNone with a text or integer format).
std::optional<std::string> ApplyUnits(TNumField& field, std::span<TFieldCell> cells);

} // namespace pelkaron

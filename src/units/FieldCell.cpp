/*
 * Holds a cell's shown text and an optional full-precision value in base units; the kept value
 * wins whenever it exists and the field is numeric, otherwise the text is read. SetText drops the
 * kept value and SetValue replaces it.
 */
#include "units/FieldCell.h"

namespace pelkaron {

TFieldCell::TFieldCell(std::string text, std::optional<TNumValue> kept) : text_(std::move(text)), kept_(kept) {}

void TFieldCell::SetText(std::string text)
{
    text_ = std::move(text);
    kept_.reset();
}

void TFieldCell::SetValue(const TField& field, const TFieldValue& value)
{
    kept_.reset();
    if (field.IsNumeric()) {
        const auto& num = static_cast<const TNumField&>(field);
        kept_ = num.ReadValue(value);
        if (kept_) {
            text_ = num.ShowValue(*kept_);
            return;
        }
    }
    text_ = field.ValueText(value);
}

TFieldValue TFieldCell::Value(const TField& field) const
{
    if (kept_ && field.IsNumeric())
        return static_cast<const TNumField&>(field).ValueOf(*kept_);
    return field.CellValue(text_);
}

void TFieldCell::Keep(const TNumField& field)
{
    if (!kept_)
        kept_ = field.ReadText(text_);
}

void TFieldCell::Show(const TNumField& field)
{
    if (kept_)
        text_ = field.ShowValue(*kept_);
}

std::optional<std::string> ApplyUnits(TNumField& field, std::span<TFieldCell> cells)
{
    // The copy keeps the old Factor, Offset and Format, needed to read texts typed before the
    // change, because TakeUnits rewrites field in place.
    TNumField before = field;
    std::optional<std::string> label = field.TakeUnits();
    if (!label)
        return std::nullopt;
    for (TFieldCell& cell : cells) {
        cell.Keep(before);
        cell.Show(field);
    }
    return label;
}

} // namespace pelkaron

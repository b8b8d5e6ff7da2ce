// The fields of the entry grids: the first line of the input is a field
// definition line, the second selects a unit type and unit, the rest is the
// text a user types into the cell. The field turns the text into a value and
// back, checks it as typed text, validates it against its range, changes its
// unit (keeping the cell's value) and steps it with the spin buttons.

#include "FuzzSupport.h"

#include "units/FieldCell.h"
#include "units/FieldDef.h"
#include "units/NumField.h"
#include "units/UnitsType.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view line;
    std::string_view rest;
    fuzz::SplitFirstLine(fuzz::Bytes(data, size), line, rest);
    std::string_view unitLine;
    std::string_view text;
    fuzz::SplitFirstLine(rest, unitLine, text);

    TFieldDef def = CreateField(line);
    FUZZ_CHECK(def.field != nullptr);
    TField& field = *def.field;

    (void)field.InitialText();
    const TFieldValue value = field.CellValue(text);
    const std::string shown = field.ValueText(value);
    (void)field.CellValue(shown);
    (void)field.DisplayText(text);
    (void)FieldValueAsFloat(value, 0.0);
    (void)FieldValueAsInt(value, 0);
    (void)FieldValueAsText(value);

    if (auto* list = dynamic_cast<TEnumField*>(&field)) {
        (void)list->StepChoice(text, 1);
        (void)list->StepChoice(text, -1);
    }
    if (auto* num = dynamic_cast<TNumField*>(&field)) {
        for (char c : text.substr(0, 16))
            (void)num->AcceptsChar(static_cast<unsigned char>(c));
        (void)num->IsPartialEntry(text);
        (void)num->ApplyText(text);
        const double v = FieldValueAsFloat(value, 0.0);
        (void)num->PrintReal(v);
        (void)num->PrintDisplay(v);
        (void)num->SpinValue(v, true);
        (void)num->SpinValue(v, false);
        for (TFormatType type : {ft_Auto, ft_AutoOverride}) {
            num->FormatType = type;
            (void)num->PrintReal(v);
        }
        num->FormatType = ft_Fixed;
        if (unitLine.size() >= 3) {
            num->UnitsType = static_cast<TUnitsType>(static_cast<unsigned char>(unitLine[0]) % kUnitsTypeCount);
            num->UnitsValue = static_cast<unsigned char>(unitLine[1]) % 8;
            num->UnitsBase = static_cast<unsigned char>(unitLine[2]) % 8;
            TFieldCell cell(shown);
            if (ApplyUnits(*num, {&cell, 1})) {
                (void)cell.Value(*num);
                (void)num->CellValue(cell.Text());
                (void)num->ApplyText(cell.Text());
                (void)num->SpinValue(num->DisplayHi(), true);
                (void)num->SpinValue(num->DisplayLo(), false);
            }
        }
    }
    return 0;
}

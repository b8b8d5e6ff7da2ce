#pragma once
// The fields behind the program's entry grids and formatted edits: what a cell
// holds (plain text, a number with units, a pair of numbers, a pick list or a
// check box), how its text turns into a value and back, and which editing aid
// it wants. Fields know nothing about windows; the grids and edits ask them.
//
// Cell values travel as TFieldValue: a number in base units, an integer, a
// pick-list index, a check-box state, or text (also the raw text of a number
// that does not convert).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelkaron {

/// A cell value: text, a real number, an integer (also a pick-list index) or a flag.
using TFieldValue = std::variant<std::string, double, long long, bool>;

/// The value as a number: integers and flags convert, text is read with
/// TryStrToFloat; def when it does not convert.
double FieldValueAsFloat(const TFieldValue& value, double def);
/// The value as an integer (reals rounded half away from zero); def when it does not convert.
long long FieldValueAsInt(const TFieldValue& value, long long def);
/// The value as text: reals in general format (FloatToStr), integers in decimals, flags "1"/"0".
std::string FieldValueAsText(const TFieldValue& value);

/// How a real value is printed (see TNumField::PrintReal).
enum TFormatType : std::uint8_t {
    ft_Auto,         ///< about SigDigs significant digits
    ft_Fixed,        ///< the number format as it stands
    ft_AutoOverride, ///< significant digits for small values, else the number format
    ft_Manual,       ///< the number format, kept when the unit changes
};

/// What a number format asks the user to type, by the letters it contains, in
/// this priority: "s"/"S" text, "/" a pair of numbers, "d"/"D" an integer,
/// "f"/"F"/"g"/"G" a real number. Anything else is free text too.
enum class TFormatKind : std::uint8_t { Text, Pair, Integer, Real };

/// The kind of format fmt.
TFormatKind FormatKindOf(std::string_view fmt);

/// True when fmt is a general ("g"/"G") format, which accepts an exponent.
bool IsGeneralFormat(std::string_view fmt);

/// The editing aid a field wants next to its cell.
enum class TFieldKind : std::uint8_t {
    Plain = 0,          ///< none
    PropertyEditor = 1, ///< a button that runs PropertyEditor ("PE")
    PickList = 2,       ///< a drop-down list of choices
    Spin = 3,           ///< up and down buttons ("Spin")
    CheckBox = 4,       ///< a check box
};

/// Result of a property editor: write the value back, or only return to the grid.
inline constexpr int kEditorWriteBack = 1;
inline constexpr int kEditorFocusOnly = 2;

/// A plain text field; the base of every field.
class TField {
public:
    /// A field whose cell values are printed with format ("%S" for free text).
    explicit TField(std::string format = "%S", TFieldKind kind = TFieldKind::Plain);
    virtual ~TField();

    TField(const TField&) = default;
    TField& operator=(const TField&) = default;

    /// Number format ("%0.1f") or text format ("%S") of the cell.
    std::string Format;
    TFieldKind Kind;
    /// A disabled field is drawn grey and cannot be edited.
    bool Enabled = true;
    bool Editable = true;
    /// Run by the property-editor button with the cell value (in base units),
    /// which it may change; returns kEditorWriteBack, kEditorFocusOnly or
    /// anything else for nothing.
    std::function<int(TFieldValue& value)> PropertyEditor;

    /// True for numeric fields (TNumField and TDelimNumField).
    virtual bool IsNumeric() const { return false; }

    /// The text a cell shows when the field is created.
    virtual std::string InitialText() const;
    /// The value of a cell showing text: here the text itself.
    virtual TFieldValue CellValue(std::string_view text) const;
    /// The text that shows value: here Format applied to it.
    virtual std::string ValueText(const TFieldValue& value) const;
    /// The text drawn for a cell that holds text: here the text as stored.
    virtual std::string DisplayText(std::string_view text) const;
};

/// A pick list: the cell shows one of Choices, the value is its index.
class TEnumField : public TField {
public:
    explicit TEnumField(std::vector<std::string> choices);

    std::vector<std::string> Choices;

    /// The first choice (empty without choices).
    std::string InitialText() const override;
    /// The index of text among Choices, -1 when absent.
    TFieldValue CellValue(std::string_view text) const override;
    /// The choice at the index held by value; empty for an index outside the list.
    std::string ValueText(const TFieldValue& value) const override;

    /// The choice after (step +1) or before (step -1) text, wrapping from the
    /// last to the first and back; the first choice when text is none of them.
    std::string StepChoice(std::string_view text, int step) const;
};

/// A check box: the cell shows "[x]" or "[ ]", the value is a flag.
class TBoolField : public TField {
public:
    TBoolField();

    /// True when text is "[x]", ignoring case.
    TFieldValue CellValue(std::string_view text) const override;
    /// "[x]" for a true value, "[ ]" otherwise.
    std::string ValueText(const TFieldValue& value) const override;
};

} // namespace pelkaron

#pragma once
// A numeric field: a number (or a pair of numbers "a/b") held in base units and
// shown in a chosen display unit with a number format, checked against a range
// kept in base units. It carries the whole number logic of a numeric entry:
// which keys and texts it accepts while the user types, how typed text is
// cleaned, checked, clamped and reprinted, how a value is shown and read back,
// which unit it is shown in, and the spin-button arithmetic. The formatted
// edits and the entry grids use it (with TFieldCell, which keeps a cell's
// value across changes of unit); it knows nothing of windows.

#include "units/Field.h"
#include "units/UnitsType.h"

#include <optional>

namespace pelkaron {

/// The number(s) behind a numeric cell, in base units at full precision: one
/// number, or two for a pair (a pair cell may also hold a single number).
struct TNumValue {
    double first = 0.0;
    std::optional<double> second;

    bool operator==(const TNumValue&) const = default;
};

/// A number in a chosen unit with a format and a range.
class TNumField : public TField {
public:
    /// A field of number format format, range lo .. hi (base units), spin step
    /// step and editing aid kind; no unit type, factor 1, offset 0.
    explicit TNumField(std::string format = "%0.1f", double lo = 0.0, double hi = 0.0, double step = 1.0,
                       TFieldKind kind = TFieldKind::Plain);

    /// Range in base units; equal limits (within 1e-5) or both 0 mean no range.
    double Lo;
    double Hi;
    /// Spin increment, display units.
    double Step;
    /// Optional: the next value for the spin buttons from display value v.
    std::function<double(double v)> StepUp;
    std::function<double(double v)> StepDown;

    TUnitsType UnitsType = utNone;
    int UnitsValue = 0; ///< the display unit (index into the type's list)
    int UnitsBase = 0;  ///< the unit values are held in
    /// display = base x Factor + Offset; refreshed by TakeUnits.
    double Factor = 1.0;
    double Offset = 0.0;
    TFormatType FormatType = ft_Fixed;
    int SigDigs = 5;

    bool IsNumeric() const override { return true; }
    /// True when the cell holds a pair "a/b" (a "/" in a numeric format).
    virtual bool IsPair() const;

    /// The kind of Format.
    TFormatKind FormatKind() const { return FormatKindOf(Format); }
    /// The digit after the first "." of Format ("%0.3f" gives 3), 0 when there is none.
    int Decimals() const;
    /// Whether a typed character may go into the text: a pair takes "-", ".",
    /// "/" and digits; an integer digits and "-"; a real digits, "-", "." and,
    /// for a general format, "e"/"E"; free text everything.
    bool AcceptsChar(char32_t c) const;
    /// Whether text may stand in the entry while the user types it: every
    /// character accepted (AcceptsChar) and, for a number, at most one "."
    /// and one exponent, a "-" only at its start or right after the "E", no
    /// "." in the exponent; a pair at most one "/", with these rules on each
    /// side of it. Free text takes anything.
    bool IsPartialEntry(std::string_view text) const;

    /// Display range: Lo and Hi converted with Factor and Offset.
    double DisplayLo() const;
    double DisplayHi() const;

    /// Display value v as text by FormatType: ft_Auto "%0.<SigDigDecimals>f";
    /// ft_Fixed and ft_Manual Format; ft_AutoOverride the ft_Auto form when
    /// 10^(2 - Decimals) > v, else Format.
    std::string PrintReal(double v) const;
    /// Display value v as a cell shows it: rounded with Format for an integer
    /// format, else PrintReal.
    std::string PrintDisplay(double v) const;

    /// The number(s) a text shows (display units, cleaned with
    /// NormalizeNumberText) in base units at full precision; an empty pair
    /// counts as "0.0/0.0". Nothing for a text format or a text that is no number.
    std::optional<TNumValue> ReadText(std::string_view text) const;
    /// The number(s) of a value given in base units (a real, an integer, a
    /// flag or a text "a/b"); nothing when it does not convert.
    std::optional<TNumValue> ReadValue(const TFieldValue& value) const;
    /// The text that shows numbers (base units) in the display unit: rounded
    /// with Format for an integer format, by FormatType for a real one, with
    /// Format for a pair (a single number with the part before its "/").
    std::string ShowValue(const TNumValue& v) const;
    /// Numbers as the field's values travel: an integer (rounded) for an
    /// integer format, a real for a real format, for a pair the text "a/b"
    /// with each number printed with its part of Format where that reads back
    /// as the same number, else at full precision (a single number likewise
    /// with "%0.4g").
    TFieldValue ValueOf(const TNumValue& v) const;

    /// The value of a cell showing text, in base units: an integer for an
    /// integer format, a real for a real format, for a pair the text "a/b"
    /// made by ValueOf from both numbers in base units (an empty text counts
    /// as "0.0/0.0"), for a text format Format applied to the text. Text that
    /// does not convert comes back as text.
    TFieldValue CellValue(std::string_view text) const override;
    /// The text that shows value (base units) in the display unit: an integer
    /// format rounds, a real prints by FormatType, a pair splits the value's
    /// text at "/" and prints both numbers with Format, a text format applies
    /// Format. Empty when the value does not convert.
    std::string ValueText(const TFieldValue& value) const override;
    /// A numeric text re-printed with Format (both numbers of a pair); other text unchanged.
    std::string DisplayText(std::string_view text) const override;
    /// Format applied to 0 (integer), 0.0 (real), 0.0 and 0.0 (pair).
    std::string InitialText() const override;

    /// Outcome of ApplyText.
    struct Applied {
        std::string text; ///< the text to show
        bool accepted;    ///< false when a number had to be clamped to the range
    };
    /// Validates typed text (display units): a text format applies Format;
    /// otherwise the text is cleaned with NormalizeNumberText, every number is
    /// range-checked (clamped unless within 0.5 % of a non-zero limit) and
    /// printed (a pair with one number uses the part of Format before "/").
    /// Text that does not convert is returned as typed and accepted.
    Applied ApplyText(std::string_view text) const;

    /// Takes the unit type, unit and base now set (indexes clamped into the
    /// list): Factor, Offset and (unless ft_Manual or utNone) Format come from
    /// the unit catalogue, and a pair format is doubled to "f/f". With utNone
    /// the factor and offset are left as they are. Returns the unit's label;
    /// nothing, and no change, for utNone with a text or integer format. The
    /// values shown in the field's cells are the caller's: ApplyUnits of
    /// units/FieldCell.h keeps them while the unit changes.
    std::optional<std::string> TakeUnits();

    /// The spin buttons on display value v: StepUp/StepDown when set, else the
    /// next multiple of Step above (below) v, or one Step further when v is a
    /// multiple already; limited to the display range. Nothing when v already
    /// sits at the limit it moves towards.
    std::optional<double> SpinValue(double v, bool up) const;

private:
    bool HasRange() const;
};

/// A slash-separated pair of numbers in one cell, both in the same unit (an
/// air state "db/wb").
class TDelimNumField : public TNumField {
public:
    using TNumField::TNumField;
    bool IsPair() const override { return true; }
};

} // namespace pelkaron

#pragma once
// TxCustomEdit: the single-line edit through which the user types numbers.
// It knows its number format, its unit (type, chosen unit, base unit) and a
// valid range in base units; filters keystrokes by the kind of format,
// reformats on Enter and when it loses the focus, clamps an out-of-range
// entry to the nearest limit with a beep, restores the entry text on Escape,
// and re-shows its value when the unit changes (through SetUnitsValue or a
// bound TFmtEditLabel). All number rules live in the core's TNumField and
// TFieldCell; this class adds the keystrokes, the focus handling and the label.
//
// Keys: characters the format refuses, and a second "." in a number (or a
// second "/" in a pair), are refused with a beep; pasted and dropped text go
// through the same rules (refused whole, with a beep); Backspace and Delete
// remove the selection when there is one; Enter reformats, clamping an entry
// out of range; Escape restores the text the edit had when it got the focus;
// F4 or Alt+Down opens the unit list of a bound TFmtEditLabel.
//
// The value shown is kept in base units at full precision (TFieldCell): a
// change of unit shows it again, never re-reads the rounded text; typing or
// setText replaces it.
//
// The modified flag is QLineEdit's (isModified): cleared on focus gain, by
// Reset and CommitEdit; set by every typed character (accepted or not) and by
// ApplyText.

#include "units/FieldCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace pelkaron {

class TxCustomEdit : public QLineEdit {
    Q_OBJECT
public:
    /// Format "%0.1f", no unit type, no range, ft_Fixed, 5 significant digits, text "0.0".
    explicit TxCustomEdit(QWidget* parent = nullptr);
    ~TxCustomEdit() override;

    /// The number format; "%S" on a text of "0.0" clears the text. Does not reformat.
    QString FormatStr() const;
    void SetFormatStr(const QString& format);
    TFormatType FormatType() const { return field_.FormatType; }
    void SetFormatType(TFormatType type) { field_.FormatType = type; }
    int SigDigs() const { return field_.SigDigs; }
    void SetSigDigs(int digits) { field_.SigDigs = digits; }
    /// The digit after the first "." of FormatStr.
    int Decimals() const { return field_.Decimals(); }

    /// Unit type; setting it clamps the unit indexes into the type's list and
    /// takes the present text as a value in base units (factor 1, offset 0).
    TUnitsType UnitsType() const { return field_.UnitsType; }
    void SetUnitsType(TUnitsType type);
    /// The displayed unit; setting it re-shows the same value in the new unit.
    int UnitsValue() const { return field_.UnitsValue; }
    void SetUnitsValue(int index);
    /// The unit values are held in (base units).
    int UnitsBase() const { return field_.UnitsBase; }
    void SetUnitsBase(int index);
    /// display = base x Factor + Offset.
    double Factor() const { return field_.Factor; }
    double Offset() const { return field_.Offset; }

    /// Valid range in base units; both 0 (or equal) means none. Plain stores.
    double RangeLo() const { return field_.Lo; }
    void SetRangeLo(double lo) { field_.Lo = lo; }
    double RangeHi() const { return field_.Hi; }
    void SetRangeHi(double hi) { field_.Hi = hi; }

    /// The label that shows the unit (a TFmtEditLabel also lets the user
    /// change it), or null.
    QLabel* UnitsLabel() const { return unitsLabel_; }
    void SetUnitsLabel(QLabel* label);

    /// The text when the edit last got the focus (what Escape restores).
    const QString& EnterText() const { return enterText_; }
    /// x of the last left-button press, pixels.
    int MouseX() const { return mouseX_; }

    /// The value in base units: an integer, a real, a pair text "a/b" or,
    /// for text that does not convert, the text itself.
    TFieldValue GetValue() const;
    /// Shows a value given in base units (empty text when it does not convert).
    void SetValue(const TFieldValue& value);

    /// Validates, runs the exit handlers (exited) and clears the modified flag;
    /// dialogs call it before reading values when a button is pressed while
    /// the edit still has the focus.
    void CommitEdit();

    /// Copies format, units, factor, offset, format type, digits and text (not the range).
    void Assign(const TxCustomEdit& source);

    /// The number rules in force.
    const TNumField& Field() const { return field_; }

    /// Whether typing may change the text (the grid's editor asks its grid).
    virtual bool EditCanModify() const { return true; }
    /// Escape: a modified text goes back to EnterText.
    virtual void Reset();
    /// Cleans, checks and reprints text; sets the modified flag. False when a
    /// number had to be clamped.
    virtual bool ApplyText(const QString& text);
    /// Reports a rejected entry: a beep.
    virtual void InvalidValue();
    /// A modified text goes through ApplyText; when that fails the edit beeps
    /// and takes the focus back, still modified (leaving again accepts the
    /// clamped value). False when it failed.
    virtual bool ValidateEdit();

    /// Starts an edit as gaining the focus does: EnterText := text, not modified.
    void BeginEdit();

    /// Puts text where the user types (over the selection) as typing it
    /// would: refused whole, with a beep, when the format refuses a character
    /// of it or the result could not become a number; line breaks and blanks
    /// around it are dropped. False when refused.
    bool InsertText(const QString& text);
    /// Pastes the clipboard's text through InsertText.
    void PasteText();

signals:
    /// The user picked another unit through the bound label.
    void unitsEdited(pelkaron::TxCustomEdit* sender);
    /// The exit step: after validation when the focus leaves, and in CommitEdit.
    void exited();
    /// The edit beeped (a rejected key or an invalid value).
    void beeped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

    /// Whether a failed validation takes the focus back (the grid's editor does not).
    virtual bool RefocusOnInvalid() const { return true; }
    /// emits beeped and sounds the system beep.
    void Beep();

private:
    void ApplyUnits();
    /// Shows text that stands for kept (a value set by the program, or kept
    /// over a change of unit) without dropping it.
    void ShowKept(const QString& text, const std::optional<TNumValue>& kept);
    bool CanModify() const { return EditCanModify() && !isReadOnly(); }

    TNumField field_;
    std::optional<TNumValue> kept_; // the value behind the text, base units
    std::optional<TNumValue> enterKept_;
    bool showingKept_ = false;
    QString enterText_;
    int mouseX_ = 0;
    QPointer<QLabel> unitsLabel_;
    bool refocusing_ = false;
};

} // namespace pelkaron

#pragma once
// TxEditGrid: the common part of the entry grids. Each row (TEntryGrid) or
// column (TxColGrid) is driven by a field made from a definition line (see
// units/FieldDef.h); the grid shows the field's editing aid on the selected
// value cell (a drop-down list, spin buttons, an editor button, a check box),
// edits numbers in the field's format, unit and range, converts values
// between base units and the cell text, and lets the user change a field's
// unit by clicking its unit (the units-click handler).
//
// Field index 0 is the caption row (column) and holds a plain text field.

#include "units/Field.h"
#include "units/NumField.h"
#include "util/controls/MessageBoxSink.h"
#include "util/controls/StringGrid.h"

#include <QColor>

#include <memory>
#include <vector>

class QListWidget;
class QToolButton;

namespace pelkaron {

class TFieldCell;

class TxEditGrid : public TxStringGrid {
    Q_OBJECT
public:
    explicit TxEditGrid(QWidget* parent = nullptr);
    ~TxEditGrid() override;

    /// The separator of the items of a definition line (";").
    QChar Delim() const { return delim_; }
    void SetDelim(QChar delim) { delim_ = delim; }

    /// Background of the value cells (invalid: the grid's colour).
    QColor ColorEditCol() const { return colorEditCol_; }
    void SetColorEditCol(const QColor& color);
    /// Background and text colour of the in-place editor (invalid: the grid's).
    QColor ColorEditMode() const { return colorEditMode_; }
    void SetColorEditMode(const QColor& color) { colorEditMode_ = color; }
    QColor ColorEditModeText() const { return colorEditModeText_; }
    void SetColorEditModeText(const QColor& color) { colorEditModeText_ = color; }

    /// Where the grid's messages go ("Error initialising ..."); null: message boxes.
    void SetMessageSink(MessageSink* sink) { sink_ = sink; }

    /// The field of an index (a row of TEntryGrid, a column of TxColGrid), or null.
    TField* Field(int index) const;
    /// The numeric field of an index, or null.
    TNumField* NumField(int index) const;
    int FieldCount() const { return static_cast<int>(fields_.size()); }

    // Operations on one field. An index without a suitable field shows a
    // message ending with the index and changes nothing.

    /// Unit type, unit, base and format type of a numeric field; with utNone
    /// factor and offset are taken as given. The values keep; their display changes.
    void SetRowUnits(int index, TUnitsType type, double offset, double factor, TFormatType formatType, int unitIndex,
                     int baseIndex);
    void SetRowSigDigs(int index, int digits);
    /// Gives the field an editor button running editor.
    void SetRowPropertyEditor(int index, std::function<int(TFieldValue& value)> editor);
    /// Replaces the choices of a pick list.
    void SetRowEnumStrings(int index, const QStringList& choices);
    /// A disabled field is drawn grey and cannot be edited; a missing field reads as enabled.
    void SetRowEnabled(int index, bool enabled);
    bool RowEnabled(int index) const;
    /// Range of a numeric field in display units (0 for other fields).
    double RowRangeLo(int index) const;
    double RowRangeHi(int index) const;
    /// Unit index and type of a numeric field (0 for other fields).
    int RowUnitsValue(int index) const;
    TUnitsType RowUnitsType(int index) const;
    /// Shows a numeric field in another unit, keeping its value(s).
    void SetRowUnitsValue(int index, int unitIndex);
    /// A numeric field with a unit type.
    bool RowHasUnits(int index) const;
    /// Takes the field's unit into its format, factor, offset, unit label and
    /// value cells (values kept, display changed). False without a numeric field.
    bool ApplyRowUnits(int index);

    /// What a click on a field's unit does: the grid, the field index, the
    /// mouse position on the screen and the field.
    using UnitsClickHandler = std::function<void(TxEditGrid& grid, int index, const QPoint& globalPos, TField& field)>;
    void SetUnitsClickHandler(UnitsClickHandler handler) { unitsClick_ = std::move(handler); }
    /// The standard handler: the units chooser at globalPos for a numeric
    /// field with a unit type, then the chosen unit.
    static void ChooseFieldUnits(TxEditGrid& grid, int index, const QPoint& globalPos, TField& field);

    /// A cell's value in base units (the field's CellValue for a value cell, else the text).
    TFieldValue GetCellValue(int col, int row) const;
    /// Shows a value given in base units (through the field for a value cell).
    void SetCellValue(int col, int row, const TFieldValue& value);

    // The editing aids of the current value cell, as the user works them.

    /// The spin buttons: the next value up or down, limited to the range.
    void SpinUp() { Spin(true); }
    void SpinDown() { Spin(false); }
    /// The editor button: runs the field's editor with the cell value.
    void RunPropertyEditor();
    /// The drop-down button: shows or hides the list of choices.
    void TogglePickList();
    /// The next (step +1) or previous (-1) choice of a pick list, wrapping.
    void StepPickList(int step);
    /// Checks or unchecks a check box.
    void ToggleCheckBox();

    /// The aids, for looking at them.
    QToolButton* PullDownButton() const { return pullDown_; }
    QToolButton* SpinUpButton() const { return spinUp_; }
    QToolButton* SpinDownButton() const { return spinDown_; }
    QToolButton* PropertyEditorButton() const { return propEd_; }
    QListWidget* PickList() const { return pickList_; }

    // The grid's steps: editors and aids follow the fields.
    bool CanEditShow(int col, int row) const override;
    void PrepareEditor(TxInplaceEdit& editor, int col, int row) const override;
    QRect EditorRect(int col, int row, const QRect& cell) const override;
    void InitCellStyle(QStyleOptionViewItem& option, int col, int row) const override;
    void SelectCell(int col, int row) override;
    /// In the editor too: Ctrl+Enter presses the editor button, F4 or
    /// Alt+Down opens the unit list, Ctrl+Up and Ctrl+Down spin (each after
    /// the typed value is taken).
    bool EditorKeyPress(QKeyEvent* event) override;

signals:
    /// A field's unit was changed through a click on it.
    void afterRightClick(int index);

protected:
    /// The field index of a cell.
    virtual int FieldIndex(int col, int row) const = 0;
    /// Whether a cell holds a field's value.
    virtual bool IsValueCell(int col, int row) const = 0;
    /// The value cells of a field (col, row).
    virtual std::vector<QPoint> ValueCells(int index) const = 0;
    /// Shows a field's unit label.
    virtual void ShowUnitLabel(int index, const QString& label) = 0;
    /// "row" or "field def", for messages.
    virtual QString IndexWord() const = 0;

    /// A cell's text and the value kept behind it.
    TFieldCell CellAt(int col, int row) const;
    /// Writes a cell's text and, for a value cell, the value kept behind it.
    void PutCell(int col, int row, const TFieldCell& cell);

    /// Drops every field and hides the aids.
    void ClearFields();
    void SetField(int index, std::unique_ptr<TField> field);
    void ShowMessage(const QString& text) const;
    /// The field of the current cell when it is a value cell, or null.
    TField* CurrentValueField() const;
    /// Shows the aid of the current cell again (after its field changed).
    void RefreshAids();
    /// Runs the units-click handler for a field (when set and the field exists).
    void UnitsClick(int index, const QPoint& globalPos);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Spin(bool up);
    /// The keys a value cell handles itself while no editor is open; true when handled.
    bool HandleCellKey(TField& field, QKeyEvent* event);
    /// The next choice of the current pick list starting with letter.
    void PickByLetter(QChar letter);
    void HideAids();
    void ShowAidsFor(int col, int row);
    void PlaceAids();
    void PickChoice(int choice);
    QString Numbered(const QString& prefix, int index) const;

    std::vector<std::unique_ptr<TField>> fields_;
    QChar delim_ = QLatin1Char(';');
    QColor colorEditCol_, colorEditMode_, colorEditModeText_;
    MessageSink* sink_ = nullptr;
    mutable TMessageBoxSink boxes_;
    UnitsClickHandler unitsClick_;
    QToolButton* pullDown_;
    QToolButton* spinUp_;
    QToolButton* spinDown_;
    QToolButton* propEd_;
    QListWidget* pickList_;
};

} // namespace pelkaron

/*
 * Implements the field-driven grid base: a vector of owned field objects, one per row or column
 * index, decides how each value cell is drawn, edited, stepped or toggled. Subclasses supply the
 * mapping from a cell to its field index and value cells, so every method here works in field
 * indices. Selecting a cell runs ShowAidsFor, which shows at most one aid (drop-down, spin pair or
 * editor button) that PlaceAids squares onto the current cell's right edge. Each user action,
 * whether a button, a key, a mouse press or the popup pick list, ends by writing the cell text and
 * emitting doSetData. Unit changes go through ApplyRowUnits, which reads each value cell's text
 * plus the number kept under kKeptValueRole, lets ApplyUnits rewrite both, and writes them back.
 */
#include "util/controls/EditGrid.h"

#include "base/Format.h"
#include "base/StringHelpers.h"
#include "units/FieldCell.h"
#include "util/QtText.h"
#include "util/controls/InplaceEdit.h"
#include "util/controls/UnitsForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace pelkaron {

namespace {

/// A kept value as item data: its one or two numbers.
QVariant KeptData(const std::optional<TNumValue>& kept)
{
    // An absent kept value becomes an invalid QVariant, whose toList() is empty, so KeptOf reads
    // it back as nullopt; for example {2.5, 7.0} is stored as [2.5, 7.0] and {2.5, nullopt} as
    // [2.5].
    if (!kept)
        return {};
    QVariantList numbers{kept->first};
    if (kept->second)
        numbers.append(*kept->second);
    return numbers;
}

// Inverse of KeptData: an empty list means no kept value, the first element is the first number, a
// second element fills the optional second number and any further elements are ignored.
std::optional<TNumValue> KeptOf(const QVariant& data)
{
    const QVariantList numbers = data.toList();
    if (numbers.isEmpty())
        return std::nullopt;
    TNumValue v{numbers.front().toDouble(), std::nullopt};
    if (numbers.size() > 1)
        v.second = numbers.at(1).toDouble();
    return v;
}

// F4 counts only with no modifier, while Alt+Down tests just the Alt bit, so Alt+Shift+Down also
// opens the list.
bool IsOpenListKey(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) ||
        (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
}

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Aid buttons take no focus so clicking one leaves focus on the grid or its editor; auto-repeat
// (used for the spin pair) repeats clicks while held. Each starts hidden until ShowAidsFor shows
// it.
QToolButton* MakeAid(QWidget* parent, Qt::ArrowType arrow, const QString& text, bool autoRepeat)
{
    auto* button = new QToolButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(autoRepeat);
    if (arrow != Qt::NoArrow)
        button->setArrowType(arrow);
    else
        button->setText(text);
    button->hide();
    return button;
}

// Most pick-list rows shown at once; longer lists scroll.
constexpr int kPickListRows = 8;

} // namespace

// The aid buttons are children of the viewport, so their geometry is in the same coordinates as
// visualRect; the pick list is a separate popup window placed in screen coordinates, and the event
// filter lets Enter and Escape in it reach this grid.
TxEditGrid::TxEditGrid(QWidget* parent) : TxStringGrid(parent)
{
    pullDown_ = MakeAid(viewport(), Qt::DownArrow, QString(), false);
    spinUp_ = MakeAid(viewport(), Qt::UpArrow, QString(), true);
    spinDown_ = MakeAid(viewport(), Qt::DownArrow, QString(), true);
    propEd_ = MakeAid(viewport(), Qt::NoArrow, QStringLiteral("..."), false);
    connect(pullDown_, &QToolButton::clicked, this, &TxEditGrid::TogglePickList);
    connect(spinUp_, &QToolButton::clicked, this, &TxEditGrid::SpinUp);
    connect(spinDown_, &QToolButton::clicked, this, &TxEditGrid::SpinDown);
    connect(propEd_, &QToolButton::clicked, this, &TxEditGrid::RunPropertyEditor);

    pickList_ = new QListWidget(this);
    pickList_->setWindowFlags(Qt::Popup);
    pickList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pickList_->installEventFilter(this);
    connect(pickList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickChoice(pickList_->row(item)); });

    // Resizing a header section moves or resizes the current cell, so the aids are placed again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceAids(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceAids(); });
}

TxEditGrid::~TxEditGrid() = default;

void TxEditGrid::SetColorEditCol(const QColor& color)
{
    colorEditCol_ = color;
    viewport()->update();
}

// Null both for an index outside the vector and for a gap that SetField left unfilled.
TField* TxEditGrid::Field(int index) const
{
    if (index < 0 || index >= FieldCount())
        return nullptr;
    return fields_[static_cast<size_t>(index)].get();
}

TNumField* TxEditGrid::NumField(int index) const
{
    TField* field = Field(index);
    // The static cast relies on IsNumeric() being true only for TNumField objects.
    return field && field->IsNumeric() ? static_cast<TNumField*>(field) : nullptr;
}

void TxEditGrid::ClearFields()
{
    // Aids are hidden before the fields go, so no visible button stays tied to a dropped field.
    HideAids();
    fields_.clear();
}

void TxEditGrid::SetField(int index, std::unique_ptr<TField> field)
{
    if (index < 0)
        return;
    // Growing fills the gap with null entries; SetField(3, f) on an empty grid gives four slots
    // with 0 to 2 null.
    if (static_cast<size_t>(index) >= fields_.size())
        fields_.resize(static_cast<size_t>(index) + 1);
    fields_[static_cast<size_t>(index)] = std::move(field);
}

void TxEditGrid::ShowMessage(const QString& text) const
{
    // Without a set sink, messages go to the grid's own message-box sink, which is mutable so this
    // const method can use it.
    MessageSink& sink = sink_ ? *sink_ : boxes_;
    sink.ShowMessage(ToStd(text));
}

QString TxEditGrid::Numbered(const QString& prefix, int index) const
{
    // For example prefix "Error setting units, ", IndexWord() "row" and index 5 give "Error
    // setting units, row 5".
    return prefix + IndexWord() + QLatin1Char(' ') + ToQ(IntToStr(index));
}

void TxEditGrid::SetRowUnits(int index, TUnitsType type, double offset, double factor, TFormatType formatType,
                             int unitIndex, int baseIndex)
{
    TNumField* field = NumField(index);
    if (!field) {
        ShowMessage(Numbered(QStringLiteral("Error setting units, "), index));
        return;
    }
    field->UnitsType = type;
    field->UnitsValue = unitIndex;
    field->UnitsBase = baseIndex;
    field->FormatType = formatType;
    // Factor and offset are taken from the caller only without a unit type; with a unit type they
    // are left for ApplyRowUnits to set.
    if (type == utNone) {
        field->Factor = factor;
        field->Offset = offset;
    }
    if (!ApplyRowUnits(index)) {
        field->UnitsValue = 0;
        ApplyRowUnits(index);
    }
}

void TxEditGrid::SetRowSigDigs(int index, int digits)
{
    if (TNumField* field = NumField(index))
        field->SigDigs = digits;
    else
        ShowMessage(Numbered(QStringLiteral("Error setting significant digits, "), index));
}

void TxEditGrid::SetRowPropertyEditor(int index, std::function<int(TFieldValue&)> editor)
{
    TField* field = Field(index);
    if (!field) {
        ShowMessage(Numbered(QStringLiteral("Error setting property editor, "), index));
        return;
    }
    field->Kind = TFieldKind::PropertyEditor;
    field->PropertyEditor = std::move(editor);
    RefreshAids();
}

void TxEditGrid::SetRowEnumStrings(int index, const QStringList& choices)
{
    // Only a TEnumField can take choices; the field becomes a pick list and its old choices are
    // replaced, not merged.
    auto* field = dynamic_cast<TEnumField*>(Field(index));
    if (!field) {
        ShowMessage(Numbered(QStringLiteral("Error setting enum strings, "), index));
        return;
    }
    field->Kind = TFieldKind::PickList;
    field->Choices.clear();
    for (const QString& choice : choices)
        field->Choices.push_back(ToStd(choice));
}

void TxEditGrid::SetRowEnabled(int index, bool enabled)
{
    TField* field = Field(index);
    if (!field) {
        // Builds its own wording instead of Numbered, so the message reads "enabled row 3" or
        // "enabled field def 3".
        ShowMessage((IndexWord() == QLatin1String("row") ? QStringLiteral("Error setting enabled row ")
                                                         : QStringLiteral("Error setting enabled field def ")) +
                    ToQ(IntToStr(index)));
        return;
    }
    field->Enabled = enabled;
    viewport()->update();
    RefreshAids();
}

bool TxEditGrid::RowEnabled(int index) const
{
    const TField* field = Field(index);
    return !field || field->Enabled;
}

double TxEditGrid::RowRangeLo(int index) const
{
    // A missing field shows a message and gives 0, while an existing non-numeric field gives 0
    // silently; RowRangeHi, RowUnitsValue and RowUnitsType follow the same two cases.
    if (!Field(index)) {
        ShowMessage(Numbered(QStringLiteral("Error getting range lo, "), index));
        return 0.0;
    }
    const TNumField* field = NumField(index);
    return field ? field->DisplayLo() : 0.0;
}

double TxEditGrid::RowRangeHi(int index) const
{
    if (!Field(index)) {
        ShowMessage(Numbered(QStringLiteral("Error getting range hi, "), index));
        return 0.0;
    }
    const TNumField* field = NumField(index);
    return field ? field->DisplayHi() : 0.0;
}

int TxEditGrid::RowUnitsValue(int index) const
{
    if (!Field(index)) {
        ShowMessage(Numbered(QStringLiteral("Error getting units value, "), index));
        return 0;
    }
    const TNumField* field = NumField(index);
    return field ? field->UnitsValue : 0;
}

TUnitsType TxEditGrid::RowUnitsType(int index) const
{
    if (!Field(index)) {
        ShowMessage(Numbered(QStringLiteral("Error getting units type, "), index));
        return utNone;
    }
    const TNumField* field = NumField(index);
    return field ? field->UnitsType : utNone;
}

void TxEditGrid::SetRowUnitsValue(int index, int unitIndex)
{
    TNumField* field = NumField(index);
    if (!field) {
        ShowMessage(Numbered(QStringLiteral("Error setting units value, "), index));
        return;
    }
    field->UnitsValue = unitIndex;
    if (!ApplyRowUnits(index)) {
        field->UnitsValue = 0;
        ApplyRowUnits(index);
    }
}

bool TxEditGrid::RowHasUnits(int index) const
{
    const TNumField* field = NumField(index);
    return field && field->UnitsType != utNone;
}

TFieldCell TxEditGrid::CellAt(int col, int row) const
{
    // Pairs the visible text with the number(s) kept behind it, so a conversion can start from the
    // kept value rather than from rounded text.
    return TFieldCell(ToStd(Cells(col, row)), KeptOf(IndexOf(col, row).data(kKeptValueRole)));
}

void TxEditGrid::PutCell(int col, int row, const TFieldCell& cell)
{
    SetCells(col, row, ToQ(cell.Text()));
    // The kept value is written only for value cells and only when the cell carries one.
    if (cell.Kept() && IsValueCell(col, row))
        model()->setData(IndexOf(col, row), KeptData(cell.Kept()), kKeptValueRole);
}

bool TxEditGrid::ApplyRowUnits(int index)
{
    TNumField* field = NumField(index);
    if (!field)
        return false;
    // Commits an open editor first so the typed text is in the cell before the cells are read for
    // conversion.
    CommitEditor();
    const std::vector<QPoint> points = ValueCells(index);
    std::vector<TFieldCell> cells;
    for (const QPoint& p : points)
        cells.push_back(CellAt(p.x(), p.y()));
    // ApplyUnits updates the field and the collected cells in place; a null label ends here with
    // nothing written back, still reporting success.
    const std::optional<std::string> label = pelkaron::ApplyUnits(*field, cells);
    if (!label)
        return true;
    // Without a unit type the unit text of the definition stays.
    if (field->UnitsType != utNone)
        ShowUnitLabel(index, ToQ(*label));
    // points and cells share order and length, so entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < points.size(); ++i)
        PutCell(points[i].x(), points[i].y(), cells[i]);
    viewport()->update();
    // The new texts may be wider or narrower, so the size hint is renewed.
    updateGeometry();
    return true;
}

void TxEditGrid::ChooseFieldUnits(TxEditGrid& grid, int index, const QPoint& globalPos, TField& field)
{
    if (!field.IsNumeric())
        return;
    const auto& num = static_cast<const TNumField&>(field);
    if (num.UnitsType == utNone)
        return;
    // Whatever unit index the chooser returns is applied through SetRowUnitsValue, which converts
    // the row's cells.
    const int chosen = TUnitsForm::Choose(num.UnitsType, num.UnitsValue, globalPos, &grid);
    grid.SetRowUnitsValue(index, chosen);
}

void TxEditGrid::UnitsClick(int index, const QPoint& globalPos)
{
    TField* field = Field(index);
    if (!field || !unitsClick_)
        return;
    // afterRightClick is emitted after every handler run, whether or not the handler changed the
    // unit.
    unitsClick_(*this, index, globalPos, *field);
    emit afterRightClick(index);
    viewport()->update();
}

TFieldValue TxEditGrid::GetCellValue(int col, int row) const
{
    // A value cell with a field goes through the field and the kept value; any other cell returns
    // its raw text as the value.
    if (const TField* field = IsValueCell(col, row) ? Field(FieldIndex(col, row)) : nullptr)
        return CellAt(col, row).Value(*field);
    return ToStd(Cells(col, row));
}

void TxEditGrid::SetCellValue(int col, int row, const TFieldValue& value)
{
    if (const TField* field = IsValueCell(col, row) ? Field(FieldIndex(col, row)) : nullptr) {
        // A fresh cell is filled by the field, so both the text and the kept value come from the
        // field's conversion of the base-unit value.
        TFieldCell cell;
        cell.SetValue(*field, value);
        PutCell(col, row, cell);
    } else {
        SetCells(col, row, ToQ(FieldValueAsText(value)));
    }
    updateGeometry();
}

TField* TxEditGrid::CurrentValueField() const
{
    // Col() and Row() are only read once a current index exists.
    if (!currentIndex().isValid() || !IsValueCell(Col(), Row()))
        return nullptr;
    return Field(FieldIndex(Col(), Row()));
}

void TxEditGrid::Spin(bool up)
{
    // Commits the editor so spinning starts from the typed text, not the text before editing.
    CommitEditor();
    auto* field = dynamic_cast<TNumField*>(CurrentValueField());
    if (!field || !field->Enabled)
        return;
    const int col = Col(), row = Row();
    double v = 0.0;
    // Text that does not parse, such as an empty cell, spins from 0.
    if (!TryStrToFloat(NormalizeNumberText(ToStd(Cells(col, row))), v))
        v = 0.0;
    const std::optional<double> next = field->SpinValue(v, up);
    // No next value (the field's SpinValue gives none) leaves the cell unchanged and emits
    // nothing.
    if (!next)
        return;
    SetCells(col, row, ToQ(field->PrintDisplay(*next)));
    emit doSetData(col, row);
}

void TxEditGrid::RunPropertyEditor()
{
    CommitEditor();
    TField* field = CurrentValueField();
    if (!field || !field->Enabled || !field->PropertyEditor)
        return;
    const int col = Col(), row = Row();
    TFieldValue value = GetCellValue(col, row);
    const int result = field->PropertyEditor(value);
    // kEditorWriteBack writes the edited value back, signals it and refocuses; kEditorFocusOnly
    // only refocuses; any other result leaves cell and focus as they are.
    if (result == kEditorWriteBack) {
        SetCellValue(col, row, value);
        emit doSetData(col, row);
        setFocus();
    } else if (result == kEditorFocusOnly) {
        setFocus();
    }
}

void TxEditGrid::TogglePickList()
{
    // A visible list is closed instead, so the drop-down button toggles.
    if (pickList_->isVisible()) {
        pickList_->hide();
        return;
    }
    const auto* field = dynamic_cast<const TEnumField*>(CurrentValueField());
    if (!field || !field->Enabled || field->Choices.empty())
        return;
    pickList_->clear();
    int widest = 0;
    // Widths are measured in the list's own font, the font the choices are drawn in.
    for (const std::string& choice : field->Choices) {
        pickList_->addItem(ToQ(choice));
        widest = std::max(widest, pickList_->fontMetrics().horizontalAdvance(ToQ(choice)));
    }
    const QString current = Cells(Col(), Row());
    // With duplicate texts the last match becomes current; with no match no row is made current.
    for (int i = 0; i < pickList_->count(); ++i)
        if (pickList_->item(i)->text() == current)
            pickList_->setCurrentRow(i);

    const QRect cell = visualRect(currentIndex());
    const int line = GridLineWidth();
    const int itemHeight = pickList_->sizeHintForRow(0);
    const int n = pickList_->count();
    int width = cell.width() + line;
    if (widest < 192)
        width = std::max(width, widest + 8 + 2 * pickList_->frameWidth());
    // As many rows as choices, at most kPickListRows (then it scrolls); no empty row.
    const int height = itemHeight * std::min(n, kPickListRows) + 2 * pickList_->frameWidth();
    // For example five choices give five rows and no scroll bar, while twelve give eight rows with
    // a scroll bar.
    pickList_->setVerticalScrollBarPolicy(n <= kPickListRows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The popup is a top-level window, so the point just below the cell's bottom edge is mapped
    // from viewport to screen coordinates.
    pickList_->setGeometry(
        QRect(viewport()->mapToGlobal(QPoint(cell.left() + line, cell.bottom() + 1 + line)), QSize(width, height)));
    pickList_->show();
    // Focus moves to the list so arrow keys work in it and Enter and Escape reach the event
    // filter.
    pickList_->setFocus(Qt::PopupFocusReason);
}

void TxEditGrid::PickChoice(int choice)
{
    // An index outside the choices, such as -1 when no row is current, writes nothing, but the
    // list still closes and focus returns to the grid.
    pickList_->hide();
    const auto* field = dynamic_cast<const TEnumField*>(CurrentValueField());
    if (field && choice >= 0 && choice < static_cast<int>(field->Choices.size())) {
        SetCells(Col(), Row(), ToQ(field->Choices[static_cast<size_t>(choice)]));
        emit doSetData(Col(), Row());
    }
    setFocus();
}

void TxEditGrid::StepPickList(int step)
{
    const auto* field = dynamic_cast<const TEnumField*>(CurrentValueField());
    if (!field || !field->Enabled)
        return;
    // StepChoice works from the cell's current text; the header gives the step as +1 or -1,
    // wrapping.
    SetCells(Col(), Row(), ToQ(field->StepChoice(ToStd(Cells(Col(), Row())), step)));
    emit doSetData(Col(), Row());
}

void TxEditGrid::ToggleCheckBox()
{
    const auto* field = dynamic_cast<const TBoolField*>(CurrentValueField());
    if (!field || !field->Enabled || !field->Editable)
        return;
    // std::get requires the field's CellValue to hold a bool for this cell text.
    const bool checked = std::get<bool>(field->CellValue(ToStd(Cells(Col(), Row()))));
    SetCells(Col(), Row(), ToQ(field->ValueText(!checked)));
    emit doSetData(Col(), Row());
}

bool TxEditGrid::CanEditShow(int col, int row) const
{
    // Pick lists and check boxes never get the in-place editor; they change only through their
    // aid, keys or clicks.
    if (!TxStringGrid::CanEditShow(col, row) || !IsValueCell(col, row))
        return false;
    const TField* field = Field(FieldIndex(col, row));
    return field && field->Enabled && field->Editable && field->Kind != TFieldKind::PickList &&
        field->Kind != TFieldKind::CheckBox;
}

void TxEditGrid::PrepareEditor(TxInplaceEdit& editor, int col, int row) const
{
    const TField* field = Field(FieldIndex(col, row));
    // The field index is looked up without a value-cell check, so caption cells with a field take
    // the field's format too.
    if (!field) {
        TxStringGrid::PrepareEditor(editor, col, row);
    } else if (const TNumField* num = NumField(FieldIndex(col, row))) {
        // The editor works in display units: the field's format and its range converted.
        editor.SetFormatStr(ToQ(num->Format));
        editor.SetFormatType(num->FormatType);
        editor.SetSigDigs(num->SigDigs);
        editor.SetRangeLo(num->DisplayLo());
        editor.SetRangeHi(num->DisplayHi());
    } else {
        editor.SetFormatStr(ToQ(field->Format));
    }
    QPalette palette = editor.palette();
    // An invalid colour leaves that palette role as the editor had it.
    if (colorEditMode_.isValid())
        palette.setColor(QPalette::Base, colorEditMode_);
    if (colorEditModeText_.isValid())
        palette.setColor(QPalette::Text, colorEditModeText_);
    editor.setPalette(palette);
}

QRect TxEditGrid::EditorRect(int col, int row, const QRect& cell) const
{
    const TField* field = IsValueCell(col, row) ? Field(FieldIndex(col, row)) : nullptr;
    // Narrowed by the cell height, the width of the square button PlaceAids puts at the right
    // edge; a 120×20 cell leaves a 100-wide editor.
    if (field && field->Enabled && (field->Kind == TFieldKind::PropertyEditor || field->Kind == TFieldKind::Spin))
        return cell.adjusted(0, 0, -cell.height(), 0); // leave the buttons uncovered
    return cell;
}

void TxEditGrid::InitCellStyle(QStyleOptionViewItem& option, int col, int row) const
{
    TxStringGrid::InitCellStyle(option, col, row);
    const TField* field = Field(FieldIndex(col, row));
    if (!field)
        return;
    // Greying comes before the value-cell check, so a disabled field's caption cell is grey too.
    if (!field->Enabled) {
        const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
        option.palette.setColor(QPalette::Text, grey);
        option.palette.setColor(QPalette::HighlightedText, grey);
    }
    if (!IsValueCell(col, row))
        return;
    // The value-cell colour is used only when set and different from the grid's base colour.
    if (colorEditCol_.isValid() && colorEditCol_ != palette().color(QPalette::Base))
        option.backgroundBrush = colorEditCol_;
    if (field->Kind == TFieldKind::CheckBox) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // The check state is read from the cell text, which is then cleared so only the indicator
        // is drawn.
        option.checkState = std::get<bool>(field->CellValue(ToStd(option.text))) ? Qt::Checked : Qt::Unchecked;
        option.text.clear();
        if (!field->Enabled)
            option.state &= ~QStyle::State_Enabled;
    } else if (field->IsNumeric()) {
        // Only the drawn text changes to the field's display form; the stored cell text stays as
        // it is.
        option.text = ToQ(field->DisplayText(ToStd(option.text)));
    }
}

void TxEditGrid::HideAids()
{
    for (QToolButton* aid : {pullDown_, spinUp_, spinDown_, propEd_})
        aid->hide();
    pickList_->hide();
}

void TxEditGrid::SelectCell(int col, int row)
{
    ShowAidsFor(col, row);
    TxStringGrid::SelectCell(col, row);
}

void TxEditGrid::RefreshAids()
{
    if (currentIndex().isValid())
        ShowAidsFor(Col(), Row());
    else
        HideAids();
}

void TxEditGrid::ShowAidsFor(int col, int row)
{
    // Hides every aid first, so a cell that is not a value cell, or a disabled one, ends with
    // none, and at most one aid kind is visible.
    HideAids();
    const TField* field = IsValueCell(col, row) ? Field(FieldIndex(col, row)) : nullptr;
    if (field && field->Enabled) {
        switch (field->Kind) {
        case TFieldKind::PropertyEditor: propEd_->show(); break;
        case TFieldKind::Spin:
            spinUp_->show();
            spinDown_->show();
            break;
        case TFieldKind::PickList: pullDown_->show(); break;
        case TFieldKind::Plain:
        case TFieldKind::CheckBox: break;
        }
        PlaceAids();
    }
}

void TxEditGrid::PlaceAids()
{
    // With no current cell nothing moves; all aids share one spot, and only the visible ones
    // matter.
    if (!currentIndex().isValid())
        return;
    const QRect cell = visualRect(currentIndex());
    const int h = cell.height();
    // The aid is a square as tall as the cell at its right edge: right 199 and height 20 give x
    // 180, covering 180 to 199; the spin pair splits the height, so 21 gives an up button 10 high
    // and a down button 11 high from top+10.
    const int x = cell.right() - h + 1;
    pullDown_->setGeometry(x, cell.top(), h, h);
    propEd_->setGeometry(x, cell.top(), h, h);
    spinUp_->setGeometry(x, cell.top(), h, h / 2);
    spinDown_->setGeometry(x, cell.top() + h / 2, h, h - h / 2);
}

void TxEditGrid::keyPressEvent(QKeyEvent* event)
{
    // While an editor is open the cell keys are skipped here; EditorKeyPress handles that path.
    TField* field = IsEditing() ? nullptr : CurrentValueField();
    if (field && HandleCellKey(*field, event)) {
        event->accept();
        return;
    }
    TxStringGrid::keyPressEvent(event);
}

bool TxEditGrid::EditorKeyPress(QKeyEvent* event)
{
    const TField* field = CurrentValueField();
    if (!field || !field->Enabled)
        return false;
    // The keypad bit is dropped so keypad Enter and arrows match the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int index = FieldIndex(Col(), Row());
    std::function<void()> then;
    if (IsEnter(event) && mods == Qt::ControlModifier && field->Kind == TFieldKind::PropertyEditor)
        then = [this] { RunPropertyEditor(); };
    else if (IsOpenListKey(event) && RowHasUnits(index))
        then = [this, index] { UnitsClick(index, viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft())); };
    else if (field->Kind == TFieldKind::Spin && mods == Qt::ControlModifier &&
             (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        then = [this, up = event->key() == Qt::Key_Up] { Spin(up); };
    if (!then)
        return false;
    // Not from inside the editor's own key handling: the editor closes first.
    QMetaObject::invokeMethod(
        this,
        [this, then] {
            // The editor is committed inside the queued call, after its own key handling has
            // finished, and only then does the action run.
            CommitEditor();
            then();
        },
        Qt::QueuedConnection);
    // True once an action is queued.
    return true;
}

bool TxEditGrid::HandleCellKey(TField& field, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl+Enter presses the row's editor button.
    if (IsEnter(event) && mods == Qt::ControlModifier) {
        // Ctrl+Enter is taken even when the field has no editor, so it never reaches the base
        // grid.
        if (field.Kind == TFieldKind::PropertyEditor)
            RunPropertyEditor();
        return true;
    }
    // F4 or Alt+Down: the pick list, or the field's unit list.
    if (IsOpenListKey(event)) {
        // F4 and Alt+Down are taken even when the field has neither a pick list nor units.
        if (field.Kind == TFieldKind::PickList)
            TogglePickList();
        else if (RowHasUnits(FieldIndex(Col(), Row())))
            UnitsClick(FieldIndex(Col(), Row()), viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()));
        return true;
    }
    if (!field.Enabled) {
        // A disabled row takes no key that would change it, and typing never moves away.
        return !event->text().isEmpty() && event->text().at(0).isPrint() && !(mods & Qt::ControlModifier);
    }
    if (field.Kind == TFieldKind::Spin && mods == Qt::ControlModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        Spin(key == Qt::Key_Up);
        return true;
    }
    // Ctrl and Alt combinations not handled above go to the base grid.
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    if (field.Kind == TFieldKind::PickList) {
        // Left and Right step the choice instead of moving between cells.
        if (mods == Qt::NoModifier && (key == Qt::Key_Right || key == Qt::Key_Left)) {
            StepPickList(key == Qt::Key_Right ? +1 : -1);
            return true;
        }
        // A letter picks the next choice that starts with it.
        if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
            PickByLetter(event->text().at(0));
            return true;
        }
    }
    // Space toggles a check box without opening an editor.
    if (field.Kind == TFieldKind::CheckBox && key == Qt::Key_Space) {
        ToggleCheckBox();
        return true;
    }
    // Other keys that type on a row without an editor do nothing.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && !CanEditShow(Col(), Row()))
        return true;
    return false;
}

void TxEditGrid::PickByLetter(QChar letter)
{
    const auto* field = dynamic_cast<const TEnumField*>(CurrentValueField());
    if (!field || field->Choices.empty())
        return;
    const int n = static_cast<int>(field->Choices.size());
    // The search starts after the current choice; with 4 choices and current 1 it tries 2, 3, 0
    // and finally 1, and the double modulo keeps i in 0 to n-1 even for a negative current.
    const long long current = std::get<long long>(field->CellValue(ToStd(Cells(Col(), Row()))));
    for (int step = 1; step <= n; ++step) {
        const int i = static_cast<int>((current + step) % n + n) % n;
        const QString choice = ToQ(field->Choices[static_cast<size_t>(i)]);
        if (choice.startsWith(letter, Qt::CaseInsensitive)) {
            // Finding only the current choice again changes nothing and emits nothing.
            if (i != current) {
                SetCells(Col(), Row(), choice);
                emit doSetData(Col(), Row());
            }
            return;
        }
    }
}

void TxEditGrid::mousePressEvent(QMouseEvent* event)
{
    // The base press runs first, so the current-index check sees the selection as the base
    // handling left it.
    TxStringGrid::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex()) {
        const TField* field = CurrentValueField();
        if (field && field->Kind == TFieldKind::CheckBox)
            ToggleCheckBox();
    }
}

void TxEditGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TField* field = CurrentValueField();
    // Double-clicking the current pick-list cell steps to the next choice.
    if (field && field->Kind == TFieldKind::PickList && indexAt(event->position().toPoint()) == currentIndex()) {
        StepPickList(+1);
        event->accept();
        return;
    }
    if (field && field->Kind == TFieldKind::CheckBox) {
        event->accept(); // the press already toggled it
        return;
    }
    TxStringGrid::mouseDoubleClickEvent(event);
}

void TxEditGrid::scrollContentsBy(int dx, int dy)
{
    TxStringGrid::scrollContentsBy(dx, dy);
    // Scrolling moves the current cell, so the aids follow it.
    PlaceAids();
}

void TxEditGrid::resizeEvent(QResizeEvent* event)
{
    TxStringGrid::resizeEvent(event);
    // A resize can move the current cell, so the aids are placed again.
    PlaceAids();
}

bool TxEditGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the popup list are caught: Enter picks its current row, Escape closes it
    // and refocuses the grid, and every other event goes to the base filter.
    if (watched == pickList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickChoice(pickList_->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            pickList_->hide();
            setFocus();
            return true;
        }
    }
    return TxStringGrid::eventFilter(watched, event);
}

} // namespace pelkaron

/*
 * Lays out a record table in which each column gets a field built from one definition line. Row 0
 * carries the caption and unit, column 0 carries the row numbers, and the other cells start with
 * the field's initial text. defs_ keeps the lines beside the grid's fields. A header press on a
 * column that is not a pick list goes to the units-click handler.
 */
#include "util/controls/ColGrid.h"

#include "base/Format.h"
#include "units/FieldDef.h"
#include "util/QtText.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace pelkaron {

TxColGrid::TxColGrid(QWidget* parent) : TxEditGrid(parent)
{
    SetColCount(5);
    SetRowCount(5);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect | xgoColSizing |
               xgoEditing);
    SetColWidths(0, 20);
    SetColWidths(1, 50);
    SetColWidths(2, 50);
    SetUnitsClickHandler(&TxEditGrid::ChooseFieldUnits);
    // The filter on the header viewport catches presses on column captions before the header
    // itself handles them.
    horizontalHeader()->viewport()->installEventFilter(this);
    NumberItems();
}

void TxColGrid::SetShowItemNumbers(bool on)
{
    showItemNumbers_ = on;
    NumberItems();
}

void TxColGrid::NumberItems()
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCells(0, r, showItemNumbers_ ? ToQ(IntToStr(r)) : QString());
}

void TxColGrid::SetFieldDefs(const QStringList& defs)
{
    // An open editor is committed first, so its text lands in the old field before the columns are
    // rebuilt.
    if (IsEditing())
        CommitEditor();
    defs_ = defs;
    ClearFields();
    // At least two columns remain: three lines give columns 0 to 2, while an empty list gives
    // column 1 built from empty text.
    SetColCount(std::max<int>(2, static_cast<int>(defs.size())));
    SetFixedCols(1);
    // Column 0 gets a plain field; its definition line only supplies the corner caption.
    SetField(0, std::make_unique<TField>());
    const char delim = static_cast<char>(Delim().toLatin1());
    SetCells(0, 0, defs.isEmpty() ? QString() : ToQ(CreateField(ToStd(defs.front()), delim).caption));
    for (int c = 1; c < ColCount(); ++c)
        BuildColumn(c, c < defs.size() ? defs[c] : QString());
    NumberItems();
}

void TxColGrid::ReplaceFieldDef(int col, const QString& line)
{
    if (col < FixedCols() || col >= ColCount()) {
        ShowMessage(QStringLiteral("Error replacing field def (col) ") + ToQ(IntToStr(col)));
        return;
    }
    if (IsEditing())
        CommitEditor();
    // defs_ can be shorter than the grid when fewer than two lines were set, so the stored line is
    // replaced only where one exists.
    if (col < defs_.size())
        defs_[col] = line;
    BuildColumn(col, line);
    RefreshAids();
}

void TxColGrid::BuildColumn(int col, const QString& line)
{
    TFieldDef def = CreateField(ToStd(line), static_cast<char>(Delim().toLatin1()));
    // A bad definition is reported, but the column is still built from the field that CreateField
    // returned.
    if (!def.error.empty())
        ShowMessage(ToQ(def.error));
    QString caption = ToQ(def.caption);
    if (!def.unitText.empty())
        caption += QLatin1Char(',') + ToQ(def.unitText);
    SetCells(col, 0, caption);
    const QString initial = ToQ(def.field->InitialText());
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCells(col, r, initial);
    SetField(col, std::move(def.field));
}

std::vector<QPoint> TxColGrid::ValueCells(int index) const
{
    std::vector<QPoint> cells;
    for (int r = FixedRows(); r < RowCount(); ++r)
        cells.emplace_back(index, r);
    return cells;
}

void TxColGrid::ShowUnitLabel(int index, const QString& label)
{
    const QString caption = Cells(index, 0);
    const qsizetype comma = caption.indexOf(QLatin1Char(','));
    // Everything up to and including the first comma is kept: "Flow,m3" with label "l/s" becomes
    // "Flow,l/s", and a caption without a comma gets one appended.
    SetCells(index, 0, (comma < 0 ? caption + QLatin1Char(',') : caption.left(comma + 1)) + label);
}

bool TxColGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // logicalIndexAt gives -1 off every section; adding FixedCols turns the header index into
        // the grid column whose field is checked.
        const int logical = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
        const TField* field = Field(logical + FixedCols());
        if (mouse->button() == Qt::LeftButton && logical >= 0 && field && field->Kind != TFieldKind::PickList) {
            UnitsClick(logical + FixedCols(), mouse->globalPosition().toPoint());
            // Returning true keeps the header from handling the same press as well.
            return true;
        }
    }
    return TxEditGrid::eventFilter(watched, event);
}

} // namespace pelkaron

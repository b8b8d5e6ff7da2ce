#include "util/controls/EntryGrid.h"

#include "units/FieldDef.h"
#include "base/StringHelpers.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

namespace pelkaron {

TEntryGrid::TEntryGrid(QWidget* parent) : TxEditGrid(parent)
{
    SetColCount(3);
    SetRowCount(4);
    SetFixedCols(0);
    SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect | xgoColSizing |
               xgoEditing);
    SetColWidths(0, 90);
    SetColWidths(1, 60);
    SetColWidths(2, 50);
    resize(206, 72);
    SetUnitsClickHandler(&TxEditGrid::ChooseFieldUnits);
    SetField(0, std::make_unique<TField>());
}

void TEntryGrid::SetLines(const QStringList& lines)
{
    if (IsEditing())
        CommitEditor();
    lines_ = lines;
    ClearFields();
    SetRowCount(std::max<int>(2, static_cast<int>(lines.size())));
    const char delim = static_cast<char>(Delim().toLatin1());

    const std::vector<std::string> header =
        lines.isEmpty() ? std::vector<std::string>() : SplitDefinition(lines.front().toStdString(), delim);
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, 0, c < static_cast<int>(header.size()) ? QString::fromStdString(header[static_cast<size_t>(c)])
                                                           : QString());
    SetField(0, std::make_unique<TField>());

    for (int r = 1; r < RowCount(); ++r) {
        if (r >= lines.size()) {
            SetField(r, std::make_unique<TField>());
            SetRows(r, QStringList(ColCount(), QString()));
            continue;
        }
        TFieldDef def = CreateField(lines[r].toStdString(), delim);
        if (!def.error.empty())
            ShowMessage(QString::fromStdString(def.error));
        QStringList cells(ColCount(), QString());
        cells[0] = QString::fromStdString(def.caption);
        cells[kValueCol] = QString::fromStdString(def.field->InitialText());
        if (unitCol_ < ColCount())
            cells[unitCol_] = QString::fromStdString(def.unitText);
        SetRows(r, cells);
        SetField(r, std::move(def.field));
    }
    SetCurrentCell(kValueCol, FixedRows());
    RefreshAids();
}

std::vector<QPoint> TEntryGrid::ValueCells(int index) const { return {QPoint(kValueCol, index)}; }

void TEntryGrid::ShowUnitLabel(int index, const QString& label)
{
    if (unitCol_ < ColCount()) {
        SetCells(unitCol_, index, label);
        return;
    }
    // A two-column grid: "Pressure,kPa".
    const QString caption = Cells(0, index);
    const qsizetype comma = caption.indexOf(QLatin1Char(','));
    SetCells(0, index, (comma < 0 ? caption + QLatin1Char(',') : caption.left(comma + 1)) + label);
}

void TEntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Captions and units are not for editing: the cursor stays in the value column.
    if (current.isValid() && ColOf(current) != kValueCol && kValueCol < ColCount()) {
        QTableWidget::currentChanged(current, previous); // finishes an edit in progress
        selectionModel()->setCurrentIndex(IndexOf(kValueCol, RowOf(current)), QItemSelectionModel::ClearAndSelect);
        return;
    }
    TxEditGrid::currentChanged(current, previous);
}

void TEntryGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && ColOf(index) == unitCol_ && Field(RowOf(index))) {
        const int row = RowOf(index);
        UnitsClick(row, event->globalPosition().toPoint());
        SetCurrentCell(kValueCol, row);
        setFocus();
        event->accept();
        return;
    }
    TxEditGrid::mousePressEvent(event);
}

} // namespace pelkaron

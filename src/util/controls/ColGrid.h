#pragma once
// TxColGrid: a table of records driven by field definitions, one per column.
// Row 0 holds the column captions (with the unit after a ","), column 0
// numbers the records, every further row is one record. A click on a column's
// caption runs the units-click handler (by default the units chooser).

#include "util/controls/EditGrid.h"

#include <QStringList>

namespace pelkaron {

class TxColGrid : public TxEditGrid {
    Q_OBJECT
public:
    /// 5 x 5 cells with one fixed row and column; column widths 20, 50, 50.
    explicit TxColGrid(QWidget* parent = nullptr);

    /// One definition line per column, the first for the item-number column
    /// (its caption goes into the corner cell); setting them rebuilds the columns.
    const QStringList& FieldDefs() const { return defs_; }
    void SetFieldDefs(const QStringList& defs);
    /// Re-creates one column's field and refreshes its caption and cells;
    /// a column outside the grid shows "Error replacing field def (col) <col>".
    void ReplaceFieldDef(int col, const QString& line);

    /// Whether column 0 numbers the records 1, 2, ...
    bool ShowItemNumbers() const { return showItemNumbers_; }
    void SetShowItemNumbers(bool on);

protected:
    int FieldIndex(int col, int row) const override { return col; }
    bool IsValueCell(int col, int row) const override { return col >= FixedCols() && row >= FixedRows(); }
    std::vector<QPoint> ValueCells(int index) const override;
    void ShowUnitLabel(int index, const QString& label) override;
    QString IndexWord() const override { return QStringLiteral("field def"); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildColumn(int col, const QString& line);
    void NumberItems();

    QStringList defs_;
    bool showItemNumbers_ = true;
};

} // namespace pelkaron

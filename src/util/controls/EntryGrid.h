#pragma once
// TEntryGrid: a property sheet driven by field-definition lines. Row 0 is the
// header (the first line split into cells); every further line makes one row:
// column 0 the caption, column 1 the value, column 2 the unit. Only value
// cells take the cursor; a click on a row's unit runs the units-click handler
// (by default the units chooser). The value column takes the width the
// caption and unit columns leave, and the grid asks for room enough to show
// every caption, value and unit whole.
//
//   grid.SetLines({"Property; Value; Units", "Barometer; %0.3f; kPa; PE; 70; 120"});
//   grid.SetRowUnits(1, utPressureBar, 0, 1, ft_Fixed, 0, 0);
//   grid.SetCellValue(1, 1, 101.325);          // kPa
//   double p = FieldValueAsFloat(grid.GetCellValue(1, 1), 0);

#include "util/controls/EditGrid.h"

#include <QStringList>

namespace pelkaron {

class TEntryGrid : public TxEditGrid {
    Q_OBJECT
public:
    /// 3 columns x 4 rows, one header row, no fixed column, columns 90, 60 and 50 pixels wide.
    explicit TEntryGrid(QWidget* parent = nullptr);

    /// The definition lines, the first being the header; setting them rebuilds
    /// the grid (a line that cannot be read shows "Error initialising
    /// <caption>" and becomes a text row).
    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines);

    /// Column of the units (2); a grid without it shows the unit in the
    /// caption, after its first ",".
    int UnitCol() const { return unitCol_; }

    /// Width each column needs to show its widest text whole (the value
    /// column with room for the editing aid), pixels.
    int NeededColWidth(int col) const;
    /// Room for every caption, value and unit, and a few rows.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    int FieldIndex(int col, int row) const override { return row; }
    bool IsValueCell(int col, int row) const override { return col == kValueCol && row >= FixedRows(); }
    std::vector<QPoint> ValueCells(int index) const override;
    void ShowUnitLabel(int index, const QString& label) override;
    QString IndexWord() const override { return QStringLiteral("row"); }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Gives the value column the room the other columns leave (never less
    /// than the width it was given).
    void FitValueColumn();

    static constexpr int kValueCol = 1;
    QStringList lines_;
    int unitCol_ = 2;
    int valueColWidth_ = 60; // as set, before stretching
    bool fitting_ = false;
};

} // namespace pelkaron

/*
 * Turns a list of delimited definition lines into an editable property sheet built on TxEditGrid.
 * SetLines makes the first line the header row and builds one row per further line: a caption, the
 * value text and the unit text, with one field per row. The value column gets whatever width the
 * other columns leave in the viewport. FitValueColumn runs on every resize and on every header
 * section resize, and fitting_ stops its own width change from feeding back through
 * sectionResized. The size hints add up each column's widest text, and currentChanged and
 * mousePressEvent keep the cursor on value cells.
 */
#include "util/controls/EntryGrid.h"

#include "base/StringHelpers.h"
#include "units/FieldDef.h"
#include "util/QtText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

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
    // A click on a row's unit cell calls this handler (see mousePressEvent).
    SetUnitsClickHandler(&TxEditGrid::ChooseFieldUnits);
    // Row 0, the header, also gets an empty field.
    SetField(0, std::make_unique<TField>());
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // FitValueColumn's own setColumnWidth also raises sectionResized, so that call must
        // neither overwrite the remembered width nor recurse.
        if (fitting_)
            return;
        // Header sections count from the first non-fixed column, so adding FixedCols gives the
        // grid column. Any width given to the value column from outside becomes its floor.
        if (logical + FixedCols() == kValueCol)
            valueColWidth_ = size;
        // A caption or unit column that grew or shrank changes the room left for the values.
        FitValueColumn();
    });
    // Texts that change may need more room.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

void TEntryGrid::FitValueColumn()
{
    // With fewer than two columns there is no value column to stretch.
    if (kValueCol >= ColCount())
        return;
    int others = 0;
    for (int c = FixedCols(); c < ColCount(); ++c)
        if (c != kValueCol)
            others += ColWidths(c);
    // Example: with a viewport 200 pixels wide and the defaults 90 and 50, the room is 60. With a
    // viewport of 300, the room is 160.
    const int room = viewport()->width() - others;
    fitting_ = true;
    // setColumnWidth takes a header section, hence the minus FixedCols. The value column never
    // gets narrower than valueColWidth_, even when the viewport is smaller.
    setColumnWidth(kValueCol - FixedCols(), std::max(valueColWidth_, room));
    fitting_ = false;
}

void TEntryGrid::resizeEvent(QResizeEvent* event)
{
    // The base runs first so that the viewport already has its new width.
    TxEditGrid::resizeEvent(event);
    FitValueColumn();
}

int TEntryGrid::NeededColWidth(int col) const
{
    const QFontMetrics metrics = fontMetrics();
    // Twice the focus frame margin plus one, plus 4 pixels. For example, a margin metric of 2
    // gives 2 * 3 + 4 = 10.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    int widest = 0;
    // Only data rows are measured here; the header text is measured below.
    for (int r = FixedRows(); r < RowCount(); ++r) {
        QString text = Cells(col, r);
        // A value cell is measured by its field's display text, which can differ from the stored
        // cell text.
        if (col == kValueCol)
            if (const TField* field = Field(r))
                text = ToQ(field->DisplayText(ToStd(text)));
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    if (FixedRows() > 0)
        widest = std::max(widest, metrics.horizontalAdvance(Cells(col, 0)));
    // The value column leaves room for a drop-down, spin or editor button.
    const int aid = col == kValueCol ? DefaultRowHeight() : 0;
    // Example: a widest value of 80, a margin of 10 and a row height of 20 give 110 for the value
    // column; a caption of 80 gives 90.
    return widest + margin + aid;
}

QSize TEntryGrid::minimumSizeHint() const
{
    // Both frame edges plus a vertical scroll bar's width, so that the columns still fit when the
    // bar shows.
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int c = 0; c < ColCount(); ++c)
        width += NeededColWidth(c);
    const int header = FixedRows() > 0 ? horizontalHeader()->sizeHint().height() : 0;
    // At most three data rows are guaranteed; a grid with fewer rows asks for fewer.
    const int rows = std::min(3, RowCount() - FixedRows());
    return {width, 2 * frameWidth() + header + rows * DefaultRowHeight()};
}

QSize TEntryGrid::sizeHint() const
{
    QSize hint = minimumSizeHint();
    // Uses each row's actual height rather than the default, so that taller rows are counted. The
    // result is never below the minimum hint.
    int height = 2 * frameWidth() + (FixedRows() > 0 ? horizontalHeader()->sizeHint().height() : 0);
    for (int r = FixedRows(); r < RowCount(); ++r)
        height += RowHeights(r);
    hint.setHeight(std::max(hint.height(), height));
    return hint;
}

void TEntryGrid::SetLines(const QStringList& lines)
{
    // Commits the open editor first, so its text is applied before the rows are replaced.
    if (IsEditing())
        CommitEditor();
    lines_ = lines;
    ClearFields();
    // There are always at least the header and one data row. Example: a single line gives 2 rows,
    // and five lines give 5 rows.
    SetRowCount(std::max<int>(2, static_cast<int>(lines.size())));
    const char delim = static_cast<char>(Delim().toLatin1());

    // An empty list leaves every header cell blank. Header parts beyond ColCount are dropped.
    const std::vector<std::string> header = lines.isEmpty() ? std::vector<std::string>()
                                                            : SplitDefinition(ToStd(lines.front()), delim);
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, 0, c < static_cast<int>(header.size()) ? ToQ(header[static_cast<size_t>(c)]) : QString());
    // ClearFields also removed row 0's field, so it is put back.
    SetField(0, std::make_unique<TField>());

    for (int r = 1; r < RowCount(); ++r) {
        // This is reached only when lines holds at most one entry: row 1 is then blank, with an
        // empty field.
        if (r >= lines.size()) {
            SetField(r, std::make_unique<TField>());
            SetRows(r, QStringList(ColCount(), QString()));
            continue;
        }
        TFieldDef def = CreateField(ToStd(lines[r]), delim);
        // The message is shown, but the row is still built from whatever CreateField returned.
        if (!def.error.empty())
            ShowMessage(ToQ(def.error));
        QStringList cells(ColCount(), QString());
        cells[0] = ToQ(def.caption);
        // def.field is read here before it is moved into the grid further down, so this order must
        // stay.
        cells[kValueCol] = ToQ(def.field->InitialText());
        // Without a unit column, the unit text from the definition is not placed in any cell.
        if (unitCol_ < ColCount())
            cells[unitCol_] = ToQ(def.unitText);
        SetRows(r, cells);
        SetField(r, std::move(def.field));
    }
    // Puts the cursor on the first data row's value cell.
    SetCurrentCell(kValueCol, FixedRows());
    RefreshAids();
    // The size hints depend on the new texts and row count.
    updateGeometry();
}

// Each field index is a row, and its only value cell is column 1 of that row.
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
        // This bypasses TxEditGrid for the caption or unit cell. The setCurrentIndex below
        // re-enters currentChanged with the value cell, and that call reaches TxEditGrid.
        QTableWidget::currentChanged(current, previous); // finishes an edit in progress
        selectionModel()->setCurrentIndex(IndexOf(kValueCol, RowOf(current)), QItemSelectionModel::ClearAndSelect);
        return;
    }
    TxEditGrid::currentChanged(current, previous);
}

void TEntryGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Left clicks on the unit cell of a row that has a field are taken over here; all other
    // presses go to the base.
    if (event->button() == Qt::LeftButton && index.isValid() && ColOf(index) == unitCol_ && Field(RowOf(index))) {
        const int row = RowOf(index);
        // The global point lets the handler open its chooser at the click.
        UnitsClick(row, event->globalPosition().toPoint());
        // The cursor returns to the row's value cell with focus, and accepting the event keeps the
        // base from selecting the unit cell.
        SetCurrentCell(kValueCol, row);
        setFocus();
        event->accept();
        return;
    }
    TxEditGrid::mousePressEvent(event);
}

} // namespace pelkaron

#pragma once
// TxStringGrid: the program's grid of texts. It is Qt's table widget with four
// additions the rest of the program relies on:
//   1. the in-place editor is the formatted edit (TxInplaceEdit), which takes
//      a number format per column (ColFormatStr; "%S", free text, by default);
//   2. doSetData(col, row) reports a cell committed from the editor, and
//      CanEditShow / OnCanEditShow let the owner forbid the editor per cell;
//   3. AlwaysShowCell keeps the selection visible while the grid has no focus
//      (otherwise a selected cell of an unfocused grid looks like any other);
//   4. a new grid has 5 x 5 cells, one fixed row and column, columns 64 pixels
//      wide and rows at least 16 pixels high.
//
// Cells are addressed (col, row) as in a spreadsheet, fixed cells included:
// row 0 of a grid with a fixed row is its header. A fixed row and a fixed
// column (at most one of each) are Qt's header sections, so they stay in view
// while the cells scroll.

#include <QStyledItemDelegate>
#include <QTableWidget>

class QAbstractButton;

#include <functional>
#include <stdexcept>
#include <vector>

namespace pelkaron {

class TxInplaceEdit;

/// Options of a grid; each has the meaning of the ordinary grid option of the same name.
enum TxGridOption : unsigned {
    xgoFixedVertLine = 1u << 0,
    xgoFixedHorzLine = 1u << 1,
    xgoVertLine = 1u << 2,
    xgoHorzLine = 1u << 3,
    xgoRangeSelect = 1u << 4,
    xgoDrawFocusSelected = 1u << 5,
    xgoRowSizing = 1u << 6,
    xgoColSizing = 1u << 7,
    xgoRowMoving = 1u << 8,
    xgoColMoving = 1u << 9,
    xgoEditing = 1u << 10,
    xgoTabs = 1u << 11,
    xgoRowSelect = 1u << 12,
    xgoAlwaysShowEditor = 1u << 13,
    xgoThumbTracking = 1u << 14,
};
using TxGridOptions = unsigned;

/// Bad sizes and indexes: "Grid index out of range", "Too many rows or
/// columns deleted", "Grid too large for operation".
class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TxStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TxStringGrid(QWidget* parent = nullptr);
    ~TxStringGrid() override;

    /// Cell counts, fixed cells included; a count below 0 or above
    /// 134,217,725 throws EInvalidGridOperation.
    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    /// Fixed (header) columns and rows: 0 or 1, and fewer than the cells.
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    /// A cell's text; cells outside the grid read as empty and are not written.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    /// A column's or a row's texts.
    QStringList Cols(int col) const;
    void SetCols(int col, const QStringList& texts);
    QStringList Rows(int row) const;
    void SetRows(int row, const QStringList& texts);

    /// Column widths and row heights, pixels (of the header for a fixed one).
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    /// Setting a default gives every column (row) that size.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    /// Width of the lines between cells, pixels.
    int GridLineWidth() const { return 1; }

    /// Number format of a column's editor (at most 12 characters). Writing
    /// an index >= ColCount throws EInvalidGridOperation("Grid index out of range").
    QString ColFormatStr(int col) const;
    void SetColFormatStr(int col, const QString& format);
    /// Setting the default gives every column that format.
    QString DefaultColFormatStr() const { return defaultColFormat_; }
    void SetDefaultColFormatStr(const QString& format);

    /// The current cell.
    int Col() const;
    int Row() const;
    void SetCurrentCell(int col, int row);

    TxGridOptions Options() const { return options_; }
    void SetOptions(TxGridOptions options);

    bool AlwaysShowCell() const { return alwaysShowCell_; }
    void SetAlwaysShowCell(bool on);

    /// Asked whenever the editor would be shown for a cell, with the grid's own
    /// answer in canEditShow; may change it.
    std::function<void(int col, int row, bool& canEditShow)> OnCanEditShow;

    /// True while the in-place editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    /// The open in-place editor, or null.
    TxInplaceEdit* InplaceEditor() const;
    /// Finishes the edit in progress as leaving the cell does (validated,
    /// written back, doSetData); nothing when no editor is open.
    void CommitEditor();

    /// The item data role under which derived grids keep the value a value
    /// cell's text shows; writing the text (SetCells) drops it.
    static constexpr int kKeptValueRole = Qt::UserRole + 7;

    /// Typing never jumps to another row whose text starts with the key (the
    /// item view's keyboard search): a key goes to the current cell or nowhere.
    void keyboardSearch(const QString& search) override;

    /// Cell (col, row) of a model index, and back.
    int ColOf(const QModelIndex& index) const { return index.column() + fixedCols_; }
    int RowOf(const QModelIndex& index) const { return index.row() + fixedRows_; }
    QModelIndex IndexOf(int col, int row) const;

    // The grid's steps, for derived grids.

    /// Text the editor starts with (the cell's text).
    virtual QString GetEditText(int col, int row) const;
    /// Writes the editor's text back (into the cell).
    virtual void SetEditText(int col, int row, const QString& text);
    /// Whether the editor may open on the cell: editing on, no row selection, not fixed.
    virtual bool CanEditShow(int col, int row) const;
    /// Prepares the editor for a cell (its FormatStr from ColFormatStr).
    virtual void PrepareEditor(TxInplaceEdit& editor, int col, int row) const;
    /// Where the editor of a cell goes (the cell's rectangle).
    virtual QRect EditorRect(int col, int row, const QRect& cellRect) const { return cellRect; }
    /// A cell was written from the editor: raises doSetData.
    virtual void EditDone(int col, int row);
    /// Adjusts how a cell is drawn (text, colours, check indicator) before it is painted.
    virtual void InitCellStyle(QStyleOptionViewItem& option, int col, int row) const;
    /// The current cell moved to (col, row): raises cellSelected.
    virtual void SelectCell(int col, int row);
    /// A key pressed in the in-place editor, before the editor sees it;
    /// true when the grid took it (here: none).
    virtual bool EditorKeyPress(QKeyEvent* event);

signals:
    /// The in-place editor wrote its text into cell (col, row).
    void doSetData(int col, int row);
    /// The current cell moved to (col, row).
    void cellSelected(int col, int row);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    /// Ctrl+V on a cell opens its editor and pastes there (through the editor's key rules).
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// True while the grid or its editor has the focus.
    bool ShowsFocus() const;

private:
    friend class TxGridDelegate;
    void ApplyOptions();
    void CheckCount(int count) const;
    void PaintCorner(QWidget* corner);
    void SetHeaderText(Qt::Orientation orientation, int section, const QString& text);
    /// Gives header sections without a text an empty one (instead of their number).
    void ClearHeaderNumbers();

    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 16;
    QString defaultColFormat_ = QStringLiteral("%S");
    std::vector<QString> colFormats_; // empty until one column gets its own
    QString corner_;                  // text of the cell where the fixed row and column meet
    QAbstractButton* cornerButton_ = nullptr;
    TxGridOptions options_;
    bool alwaysShowCell_ = false;
};

/// The delegate of TxStringGrid: makes the in-place editor, fills it, writes
/// it back, and lets the grid adjust how cells are drawn.
class TxGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TxGridDelegate(TxStringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    /// Paints over the selection panel the view drew under a cell whose
    /// selection the grid does not show (InitCellStyle).
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    /// Lets the grid take an editor's key first (TxStringGrid::EditorKeyPress).
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TxStringGrid* grid_;
};

} // namespace pelkaron

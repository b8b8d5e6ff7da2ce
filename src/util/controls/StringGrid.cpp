/*
 * Maps spreadsheet addresses (col, row), fixed cells included, onto a QTableWidget. The fixed row
 * and column live in its header sections, and the cell where they meet is drawn on the view's
 * corner button. Every accessor shifts by fixedCols_ and fixedRows_ through IndexOf, ColOf and
 * RowOf, so a fixed cell never has a body model index. Editing runs through TxGridDelegate: edit()
 * asks CanEditShow and OnCanEditShow, the delegate fills a TxInplaceEdit from PrepareEditor and
 * GetEditText, and a changed text goes back through SetEditText and EditDone, which raises
 * doSetData. The options bit set becomes view settings in ApplyOptions.
 */
#include "util/controls/StringGrid.h"

#include "util/controls/ControlLook.h"
#include "util/controls/InplaceEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>

namespace pelkaron {

namespace {

// CheckCount rejects any row or column count above this bound.
constexpr int kMaxCells = 134217725;
// CutFormat keeps this many characters of a column format, so a 15-character format keeps only its
// first 12.
constexpr int kFormatLength = 12;

QString CutFormat(const QString& format) { return format.left(kFormatLength); }

} // namespace

TxStringGrid::TxStringGrid(QWidget* parent)
    : QTableWidget(parent),
      options_(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect | xgoEditing)
{
    // The delegate is created with the grid as its parent, so the grid owns it.
    setItemDelegate(new TxGridDelegate(this));
    MuteInactiveSelection(*this);
    // Rows high enough for the font, and never below 16 pixels.
    defaultRowHeight_ = std::max(16, fontMetrics().height() + 4);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // These are body counts: with one fixed column and one fixed row, ColCount and RowCount both
    // read 5.
    setColumnCount(4);
    setRowCount(4);
    // Without this the new header sections would show Qt's section numbers 1 to 4.
    ClearHeaderNumbers();
    // The first direct child button is taken as the view's corner button. When there is none, the
    // corner text is kept but never drawn.
    cornerButton_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (cornerButton_)
        cornerButton_->installEventFilter(this);
    // Turns the initial options_ into selection, edit-trigger, resize and grid-line settings.
    ApplyOptions();
}

TxStringGrid::~TxStringGrid() = default;

void TxStringGrid::CheckCount(int count) const
{
    // A negative count is what deleting more rows or columns than exist produces, hence this
    // message.
    if (count < 0)
        throw EInvalidGridOperation("Too many rows or columns deleted");
    if (count > kMaxCells)
        throw EInvalidGridOperation("Grid too large for operation");
}

int TxStringGrid::ColCount() const { return columnCount() + fixedCols_; }

void TxStringGrid::SetColCount(int count)
{
    CheckCount(count);
    // A fixed column must leave at least one column, so it is dropped first: SetColCount(1) with
    // one fixed column gives 0 fixed, then 1 body column.
    if (fixedCols_ > 0 && count <= fixedCols_)
        SetFixedCols(count > 0 ? count - 1 : 0);
    setColumnCount(count - fixedCols_);
    // Per-column formats exist only once SetColFormatStr has run; columns added then take the
    // default format.
    if (!colFormats_.empty())
        colFormats_.resize(static_cast<size_t>(count), defaultColFormat_);
    ClearHeaderNumbers();
}

int TxStringGrid::RowCount() const { return rowCount() + fixedRows_; }

void TxStringGrid::SetRowCount(int count)
{
    CheckCount(count);
    if (fixedRows_ > 0 && count <= fixedRows_)
        SetFixedRows(count > 0 ? count - 1 : 0);
    setRowCount(count - fixedRows_);
    ClearHeaderNumbers();
}

void TxStringGrid::SetFixedCols(int count)
{
    // The clamp allows 0 or 1, and 0 when the grid has a single column: ColCount 1 gives min(1, 0)
    // = 0.
    count = std::clamp(count, 0, std::max(0, std::min(1, ColCount() - 1)));
    if (count == fixedCols_)
        return;
    // Keep every text where it is in grid terms while the first column moves
    // between the cells and the header.
    const int cols = ColCount(), rows = RowCount();
    // The texts are read by grid address before the split moves. Rewriting them afterwards shifts
    // every text between header and body, so (0, r) keeps its text. SetCells drops kKeptValueRole
    // on each body cell it writes.
    std::vector<QStringList> texts;
    for (int r = 0; r < rows; ++r)
        texts.push_back(Rows(r));
    fixedCols_ = count;
    setColumnCount(cols - fixedCols_);
    for (int r = 0; r < rows; ++r)
        SetRows(r, texts[static_cast<size_t>(r)]);
    // The vertical header is the fixed column, so it shows only while there is one.
    verticalHeader()->setVisible(fixedCols_ > 0);
}

void TxStringGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, std::max(0, std::min(1, RowCount() - 1)));
    if (count == fixedRows_)
        return;
    const int cols = ColCount(), rows = RowCount();
    std::vector<QStringList> texts;
    for (int c = 0; c < cols; ++c)
        texts.push_back(Cols(c));
    fixedRows_ = count;
    setRowCount(rows - fixedRows_);
    for (int c = 0; c < cols; ++c)
        SetCols(c, texts[static_cast<size_t>(c)]);
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

// A fixed cell maps to a negative model row or column, so the index it yields is not valid.
QModelIndex TxStringGrid::IndexOf(int col, int row) const { return model()->index(row - fixedRows_, col - fixedCols_); }

QString TxStringGrid::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
    // The meeting cell has no header section of its own; its text lives in corner_ and is drawn by
    // PaintCorner.
    if (col < fixedCols_ && row < fixedRows_)
        return corner_;
    if (row < fixedRows_) {
        const QTableWidgetItem* item = horizontalHeaderItem(col - fixedCols_);
        return item ? item->text() : QString();
    }
    if (col < fixedCols_) {
        const QTableWidgetItem* item = verticalHeaderItem(row - fixedRows_);
        return item ? item->text() : QString();
    }
    return IndexOf(col, row).data(Qt::DisplayRole).toString();
}

void TxStringGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    if (col < fixedCols_ && row < fixedRows_) {
        corner_ = text;
        if (cornerButton_)
            cornerButton_->update();
    } else if (row < fixedRows_) {
        SetHeaderText(Qt::Horizontal, col - fixedCols_, text);
    } else if (col < fixedCols_) {
        SetHeaderText(Qt::Vertical, row - fixedRows_, text);
    } else {
        // A value a derived grid kept for this cell would disagree with the new text, so it is
        // cleared before the text is written.
        if (QTableWidgetItem* cell = item(row - fixedRows_, col - fixedCols_))
            cell->setData(kKeptValueRole, QVariant());
        model()->setData(IndexOf(col, row), text, Qt::DisplayRole);
    }
}

void TxStringGrid::SetHeaderText(Qt::Orientation orientation, int section, const QString& text)
{
    const bool horizontal = orientation == Qt::Horizontal;
    // A section that already has a header item just takes the new text.
    if (QTableWidgetItem* item = horizontal ? horizontalHeaderItem(section) : verticalHeaderItem(section)) {
        item->setText(text);
        return;
    }
    // Sections without a text of their own would show their numbers: give
    // every section its text at once.
    QStringList labels;
    const int count = horizontal ? columnCount() : rowCount();
    for (int i = 0; i < count; ++i) {
        const QTableWidgetItem* item = horizontal ? horizontalHeaderItem(i) : verticalHeaderItem(i);
        labels.append(i == section ? text : item ? item->text() : QString());
    }
    if (horizontal)
        setHorizontalHeaderLabels(labels);
    else
        setVerticalHeaderLabels(labels);
}

void TxStringGrid::ClearHeaderNumbers()
{
    // Rewriting the last section with its own current text makes SetHeaderText relabel every
    // section when that one has no item, so all sections get empty text instead of a number.
    if (columnCount() > 0)
        SetHeaderText(Qt::Horizontal, columnCount() - 1, Cells(ColCount() - 1, 0));
    if (rowCount() > 0)
        SetHeaderText(Qt::Vertical, rowCount() - 1, Cells(0, RowCount() - 1));
}

QStringList TxStringGrid::Cols(int col) const
{
    QStringList out;
    // The list is always RowCount long, fixed cells included.
    for (int r = 0; r < RowCount(); ++r)
        out.append(Cells(col, r));
    return out;
}

void TxStringGrid::SetCols(int col, const QStringList& texts)
{
    // Extra texts are ignored, and a short list leaves the remaining cells untouched.
    for (int r = 0; r < texts.size() && r < RowCount(); ++r)
        SetCells(col, r, texts[r]);
}

QStringList TxStringGrid::Rows(int row) const
{
    QStringList out;
    for (int c = 0; c < ColCount(); ++c)
        out.append(Cells(c, row));
    return out;
}

void TxStringGrid::SetRows(int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size() && c < ColCount(); ++c)
        SetCells(c, row, texts[c]);
}

int TxStringGrid::ColWidths(int col) const
{
    // A fixed column is the vertical header, so its width is the header's width, or the default
    // while the header is hidden.
    if (col < fixedCols_)
        return verticalHeader()->isVisible() ? verticalHeader()->width() : defaultColWidth_;
    return columnWidth(col - fixedCols_);
}

void TxStringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        throw EInvalidGridOperation("Grid index out of range");
    // The header is given a fixed width, so it no longer sizes itself to its labels.
    if (col < fixedCols_)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(col - fixedCols_, width);
}

int TxStringGrid::RowHeights(int row) const
{
    if (row < fixedRows_)
        return horizontalHeader()->isVisible() ? horizontalHeader()->height() : defaultRowHeight_;
    return rowHeight(row - fixedRows_);
}

void TxStringGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= RowCount())
        throw EInvalidGridOperation("Grid index out of range");
    if (row < fixedRows_)
        horizontalHeader()->setFixedHeight(height);
    else
        setRowHeight(row - fixedRows_, height);
}

void TxStringGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    horizontalHeader()->setDefaultSectionSize(width);
    // Every existing column is reset, including ones given their own width.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width);
}

void TxStringGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

QString TxStringGrid::ColFormatStr(int col) const
{
    // With no per-column formats, and for any column outside them, the default applies.
    if (col >= 0 && static_cast<size_t>(col) < colFormats_.size())
        return colFormats_[static_cast<size_t>(col)];
    return defaultColFormat_;
}

void TxStringGrid::SetColFormatStr(int col, const QString& format)
{
    if (col < 0 || col >= ColCount())
        throw EInvalidGridOperation("Grid index out of range");
    // The first individual format fills the vector with copies of the default, one per column,
    // fixed columns included.
    if (colFormats_.empty())
        colFormats_.assign(static_cast<size_t>(ColCount()), defaultColFormat_);
    colFormats_[static_cast<size_t>(col)] = CutFormat(format);
}

void TxStringGrid::SetDefaultColFormatStr(const QString& format)
{
    defaultColFormat_ = CutFormat(format);
    // Dropping the per-column formats makes every column read the new default.
    colFormats_.clear();
}

// With no current index the first body cell is reported.
int TxStringGrid::Col() const { return currentIndex().isValid() ? ColOf(currentIndex()) : fixedCols_; }

int TxStringGrid::Row() const { return currentIndex().isValid() ? RowOf(currentIndex()) : fixedRows_; }

void TxStringGrid::SetCurrentCell(int col, int row)
{
    const QModelIndex index = IndexOf(col, row);
    // A fixed or out-of-range address gives an invalid index and leaves the current cell
    // unchanged.
    if (index.isValid())
        setCurrentIndex(index);
}

void TxStringGrid::SetOptions(TxGridOptions options)
{
    options_ = options;
    ApplyOptions();
}

void TxStringGrid::ApplyOptions()
{
    // Either line option turns on all body grid lines; the two fixed-line options are not read
    // here.
    setShowGrid((options_ & (xgoVertLine | xgoHorzLine)) != 0);
    setSelectionMode((options_ & xgoRangeSelect) ? ExtendedSelection : SingleSelection);
    setSelectionBehavior((options_ & xgoRowSelect) ? SelectRows : SelectItems);
    // AnyKeyPressed lets typing on a cell open its editor, and the typed key goes into it.
    setEditTriggers((options_ & xgoEditing) ? (DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers);
    horizontalHeader()->setSectionResizeMode((options_ & xgoColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode((options_ & xgoRowSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setTabKeyNavigation((options_ & xgoTabs) != 0);
    // With tracking off, the view scrolls only when the scroll thumb is released.
    horizontalScrollBar()->setTracking((options_ & xgoThumbTracking) != 0);
    verticalScrollBar()->setTracking((options_ & xgoThumbTracking) != 0);
}

void TxStringGrid::SetAlwaysShowCell(bool on)
{
    alwaysShowCell_ = on;
    viewport()->update();
}

TxInplaceEdit* TxStringGrid::InplaceEditor() const
{
    if (!IsEditing())
        return nullptr;
    // Looks up the editor at the current cell; the result is null if that widget is not a
    // TxInplaceEdit.
    return qobject_cast<TxInplaceEdit*>(indexWidget(currentIndex()));
}

void TxStringGrid::CommitEditor()
{
    if (TxInplaceEdit* editor = InplaceEditor()) {
        // commitData runs the delegate's setModelData, which validates, writes the cell and raises
        // doSetData. Closing follows with no hint, so the current cell does not move.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QString TxStringGrid::GetEditText(int col, int row) const { return Cells(col, row); }

void TxStringGrid::SetEditText(int col, int row, const QString& text) { SetCells(col, row, text); }

bool TxStringGrid::CanEditShow(int col, int row) const
{
    // Row selection forbids editing, as do the fixed cells, which are headers.
    return (options_ & xgoEditing) && !(options_ & xgoRowSelect) && col >= fixedCols_ && row >= fixedRows_;
}

void TxStringGrid::PrepareEditor(TxInplaceEdit& editor, int col, int row) const
{
    editor.SetFormatStr(ColFormatStr(col));
}

void TxStringGrid::EditDone(int col, int row) { emit doSetData(col, row); }

void TxStringGrid::InitCellStyle(QStyleOptionViewItem& option, int col, int row) const
{
    // The selection shows only while the grid has the focus, unless AlwaysShowCell.
    if (!alwaysShowCell_ && (!isEnabled() || !ShowsFocus()))
        option.state &= ~QStyle::State_Selected;
}

void TxStringGrid::SelectCell(int col, int row) { emit cellSelected(col, row); }

bool TxStringGrid::EditorKeyPress(QKeyEvent*) { return false; }

bool TxStringGrid::ShowsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The editor is a child of the grid, so focus inside it still counts as the grid's focus.
    return hasFocus() || (focus && isAncestorOf(focus));
}

bool TxStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only an attempt that could actually open an editor is checked. Triggers the view has not
    // enabled, or a cell already being edited, go straight to the base class, which refuses them.
    if (index.isValid() && trigger != NoEditTriggers && (editTriggers() & trigger || trigger == AllEditTriggers) &&
        !IsEditing()) {
        bool can = CanEditShow(ColOf(index), RowOf(index));
        // The owner sees the grid's own answer first and may reverse it either way.
        if (OnCanEditShow)
            OnCanEditShow(ColOf(index), RowOf(index), can);
        if (!can)
            return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

// Left empty on purpose: a typed key must not move the current cell to a row starting with that
// letter.
void TxStringGrid::keyboardSearch(const QString&) {}

void TxStringGrid::keyPressEvent(QKeyEvent* event)
{
    // The paste opens the editor as an edit key would, so it needs xgoEditing and the checks in
    // edit().
    if (event->matches(QKeySequence::Paste) && !IsEditing() && currentIndex().isValid() &&
        edit(currentIndex(), EditKeyPressed, event)) {
        if (TxInplaceEdit* editor = InplaceEditor()) {
            editor->selectAll(); // a paste replaces the cell, as typing does
            editor->PasteText();
        }
        // Accepted so the base view does not handle the same Ctrl+V again.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TxStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    // Losing the current cell, with an invalid index, raises no cellSelected.
    if (current.isValid())
        SelectCell(ColOf(current), RowOf(current));
}

void TxStringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The whole viewport is repainted because InitCellStyle hides or shows the selection depending
    // on focus.
    viewport()->update();
}

void TxStringGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

bool TxStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // With an empty corner_ the button paints itself. Returning true stops its own paint, which
    // would draw over the text.
    if (event->type() == QEvent::Paint && watched == cornerButton_ && !corner_.isEmpty()) {
        PaintCorner(static_cast<QWidget*>(watched));
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TxStringGrid::PaintCorner(QWidget* corner)
{
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    // Drawn as a lone header section with left-aligned text, matching the header defaults set in
    // the constructor.
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = corner_;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

TxGridDelegate::TxGridDelegate(TxStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* TxGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every editable cell gets the same editor type; the per-column format comes later from
    // PrepareEditor.
    return new TxInplaceEdit(parent);
}

void TxGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<TxInplaceEdit*>(editor);
    if (!edit)
        return;
    const int col = grid_->ColOf(index), row = grid_->RowOf(index);
    grid_->PrepareEditor(*edit, col, row);
    edit->setText(grid_->GetEditText(col, row));
    edit->BeginEdit();
    // The whole text is selected, so typing replaces it.
    edit->selectAll();
}

void TxGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* edit = qobject_cast<TxInplaceEdit*>(editor);
    // An unchanged editor writes nothing and raises no doSetData.
    if (!edit || !edit->isModified())
        return;
    const int col = grid_->ColOf(index), row = grid_->RowOf(index);
    // Validation runs before the text is read, so the cell receives the validated text.
    edit->ValidateEdit();
    grid_->SetEditText(col, row, edit->text());
    // Clearing the modified flag keeps a second commit of the same editor, such as CommitEditor
    // then closing, from writing twice.
    edit->setModified(false);
    grid_->EditDone(col, row);
}

void TxGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    editor->setGeometry(grid_->EditorRect(grid_->ColOf(index), grid_->RowOf(index), option.rect));
}

void TxGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected) {
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        // initStyleOption runs the grid's InitCellStyle on a copy, showing whether the grid hides
        // this cell's selection.
        if (!(shown.state & QStyle::State_Selected))
            painter->fillRect(option.rect,
                              shown.backgroundBrush.style() != Qt::NoBrush ? shown.backgroundBrush
                                                                           : shown.palette.brush(QPalette::Base));
    }
    // The base paint runs initStyleOption again, so the text is also drawn as unselected.
    QStyledItemDelegate::paint(painter, option, index);
}

bool TxGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Only key presses in a TxInplaceEdit are offered; true swallows the key before the editor
    // sees it.
    if (event->type() == QEvent::KeyPress && qobject_cast<TxInplaceEdit*>(object) &&
        grid_->EditorKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}

void TxGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The grid's hook runs after the base fill, so it can override the text, colours and state the
    // model supplied.
    grid_->InitCellStyle(*option, grid_->ColOf(index), grid_->RowOf(index));
}

} // namespace pelkaron

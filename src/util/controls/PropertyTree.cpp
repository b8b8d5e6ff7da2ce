/*
 * Builds a two-level tree of categories and fields from the vector fields_, which stays the source
 * of truth. Rebuild recreates the items after fields are added. Each field item stores its index
 * in fields_ under kIndexRole, and category headings store -1, so every lookup goes item to index
 * to record. TPropertyTreeDelegate makes a combo box for pick lists, or a TFmtEdit for integers,
 * text and unit numbers. It fills the editor from the record and writes back through CommitValue,
 * which updates the record and the item text, then raises edited. Cursor, key and mouse overrides
 * skip headings, keep the current cell in column 1 and keep the captions in view.
 */
#include "util/controls/PropertyTree.h"

#include "base/Format.h"
#include "units/UnitCatalog.h"
#include "util/QtText.h"
#include "util/controls/ControlLook.h"
#include "util/controls/FmtEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

namespace pelkaron {

namespace {

// Column 0 data under this role holds the field index, or -1 on a category heading.
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kMinCaptionWidth = 40; // pixels: what a caption keeps when room is short

/// A key that moves between rows of the list.
bool IsRowKey(const QKeyEvent* e)
{
    // With Alt, Ctrl or Meta held, a key is not a row key, so Alt+Down stays with an open combo
    // box.
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

bool IsOpenListKey(const QKeyEvent* e)
{
    // F4 alone, or Down with Alt held, opens the current pick list.
    return (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) ||
        (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
}

} // namespace

TVirtualPropertyTree::TVirtualPropertyTree(QWidget* parent) : QTreeWidget(parent)
{
    // Column 0 shows the caption and column 1 the value.
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemDelegate(new TPropertyTreeDelegate(this));
    MuteInactiveSelection(*this);
    // An editor opens when an item becomes current, on a click on an already selected item, or on
    // the platform's edit key.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    // Column 1 takes what column 0 leaves (FitColumns), so nothing scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(20);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TVirtualPropertyTree::ClearFields()
{
    // Items and records are cleared together, so no item is left holding an index into an emptied
    // vector.
    clear();
    fields_.clear();
}

int TVirtualPropertyTree::AddField(TTreeField field)
{
    // The returned index is what the item will carry and what CommitValue and ItemOf take. No item
    // exists until Rebuild runs.
    fields_.push_back(std::move(field));
    return static_cast<int>(fields_.size()) - 1;
}

QString TVirtualPropertyTree::ValueText(const TTreeField& field)
{
    switch (field.Kind) {
    case TTreeField::kInteger: return ToQ(IntToStr(FieldValueAsInt(field.Value, 0)));
    case TTreeField::kText: return ToQ(FieldValueAsText(field.Value));
    case TTreeField::kPickList: {
        const long long i = FieldValueAsInt(field.Value, -1);
        // A negative or out-of-range choice, including the -1 used when the value holds no
        // integer, shows as empty text.
        return i >= 0 && i < field.PickList.size() ? field.PickList[static_cast<qsizetype>(i)] : QString();
    }
    // A check box shows its state through the check mark, not through text.
    case TTreeField::kCheckBox: return {};
    case TTreeField::kColour: {
        const long long c = FieldValueAsInt(field.Value, 0);
        // The lowest byte comes first. Example: 0x804020 shows as "32, 64, 128".
        return ToQ(Format("%d, %d, %d", {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}));
    }
    case TTreeField::kUnitNumber: {
        const double x = FieldValueAsFloat(field.Value, 0.0);
        // With no unit type, the field's own format is applied to the raw value.
        if (field.UnitsType == utNone)
            return ToQ(FormatValue(ToStd(field.FormatStr), x));
        const TUnitInfo info = GetUnitInfo(field.UnitsType, field.UnitsValue, field.UnitsBase);
        // With a unit, the stored value is converted to the chosen display unit through factor and
        // offset, then formatted with that unit's format.
        return ToQ(FormatValue(info.format, ToDisplay(x, info.factor, info.offset)));
    }
    default: return {};
    }
}

void TVirtualPropertyTree::Rebuild()
{
    // An editor still open shows the value from before: it goes without
    // committing, and the item it was on stays current.
    const int current = IndexOf(currentItem());
    if (QWidget* editor = indexWidget(currentIndex().siblingAtColumn(1)))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    clear();
    QList<QTreeWidgetItem*> categories;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const TTreeField& field = fields_[i];
        QTreeWidgetItem* category = nullptr;
        // Categories keep the order in which they first appear, and a field joins its category
        // even when the two are not adjacent. Example: A/x, B/y, A/z puts x and z under A and y
        // under B.
        for (QTreeWidgetItem* c : categories)
            if (c->text(0) == field.Category)
                category = c;
        if (!category) {
            category = new QTreeWidgetItem(this, QStringList(field.Category));
            QFont bold = category->font(0);
            bold.setBold(true);
            category->setFont(0, bold);
            // Headings are enabled only, never selectable or editable.
            category->setFlags(Qt::ItemIsEnabled);
            category->setData(0, kIndexRole, -1);
            categories.append(category);
        }
        auto* item = new QTreeWidgetItem(category, QStringList{field.Caption, ValueText(field)});
        // The item keeps its field index, because grouping by category changes the order of the
        // rows.
        item->setData(0, kIndexRole, static_cast<int>(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        if (field.Kind == TTreeField::kCheckBox)
            item->setCheckState(1, FieldValueAsInt(field.Value, 0) ? Qt::Checked : Qt::Unchecked);
    }
    expandAll();
    resizeColumnToContents(0);
    FitColumns();
    // If that index no longer exists, ItemOf returns null and nothing is made current.
    if (QTreeWidgetItem* item = ItemOf(current))
        setCurrentItem(item, 1);
}

QTreeWidgetItem* TVirtualPropertyTree::ItemOf(int index) const
{
    // Only children of top-level items are searched, so category headings never match.
    for (int c = 0; c < topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = topLevelItem(c);
        for (int k = 0; k < category->childCount(); ++k)
            if (category->child(k)->data(0, kIndexRole).toInt() == index)
                return category->child(k);
    }
    return nullptr;
}

QWidget* TVirtualPropertyTree::ValueEditor(int index) const
{
    QTreeWidgetItem* item = ItemOf(index);
    // Returns the editor open on the field's value cell, or null when none is open or the field
    // has no item.
    return item ? indexWidget(indexFromItem(item, 1)) : nullptr;
}

int TVirtualPropertyTree::IndexOf(const QTreeWidgetItem* item) const
{
    // A null item gives -1, the same as a heading, so callers treat both alike.
    return item ? item->data(0, kIndexRole).toInt() : -1;
}

void TVirtualPropertyTree::CommitValue(int index, const TFieldValue& value)
{
    // An index outside fields_ is ignored and raises no signal.
    if (index < 0 || index >= static_cast<int>(fields_.size()))
        return;
    TTreeField& field = fields_[static_cast<size_t>(index)];
    field.Value = value;
    if (QTreeWidgetItem* item = ItemOf(index)) {
        item->setText(1, ValueText(field));
        if (field.Kind == TTreeField::kCheckBox)
            item->setCheckState(1, FieldValueAsInt(value, 0) ? Qt::Checked : Qt::Unchecked);
    }
    // Raised on every call, whether or not the value changed.
    emit edited(index, 1);
}

int TVirtualPropertyTree::NeededValueWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    bool lists = false;
    for (const TTreeField& field : fields_) {
        // Pick-list choices are measured too, so every possible value fits, not just the current
        // one.
        widest = std::max(widest, metrics.horizontalAdvance(ValueText(field)));
        if (field.Kind == TTreeField::kPickList) {
            lists = true;
            for (const QString& choice : field.PickList)
                widest = std::max(widest, metrics.horizontalAdvance(choice));
        }
    }
    if (!lists)
        return widest + 12;
    QStyleOptionComboBox option;
    option.initFrom(this);
    // With any pick list, the style sizes a combo box around the widest text, so its frame and
    // arrow fit.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), this).width();
}

QSize TVirtualPropertyTree::minimumSizeHint() const
{
    const int captions = NeededCaptionWidth();
    const int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + captions +
        NeededValueWidth();
    // Four rows, each at least 16 pixels tall.
    const int rows = 4 * std::max(16, sizeHintForRow(0));
    return {width, 2 * frameWidth() + rows};
}

void TVirtualPropertyTree::FitColumns()
{
    // The values first: the caption column gives way (its texts are elided) when room is short.
    const int room = viewport()->width();
    const int values = NeededValueWidth();
    // Example: with room 300, values 120 and captions needing 150, the captions get 150 and the
    // values 150. With room 200, the captions get 80 and the values 120. With room 100, the
    // captions get 40 and the values still 120.
    const int captions = std::max(kMinCaptionWidth, std::min(NeededCaptionWidth(), room - values));
    setColumnWidth(0, captions);
    setColumnWidth(1, std::max(values, room - captions));
    // The horizontal scroll bar is hidden but still has a value, and resetting it keeps column 0
    // in view.
    horizontalScrollBar()->setValue(0);
}

QModelIndex TVirtualPropertyTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The base picks the target first; only vertical moves are corrected below.
    QModelIndex next = QTreeWidget::moveCursor(action, modifiers);
    bool down;
    switch (action) {
    case MoveDown:
    case MovePageDown:
    // Home counts as a downward move: the base lands on the first row, a heading, and the walk
    // goes down to the first field. End walks up from the last row in the same way.
    case MoveHome: down = true; break;
    case MoveUp:
    case MovePageUp:
    case MoveEnd: down = false; break;
    default: return next;
    }
    // Category headings are passed over; at the first or last item the cursor stays.
    while (next.isValid() && IndexOf(itemFromIndex(next)) < 0)
        next = down ? indexBelow(next) : indexAbove(next);
    // Walking past the first or last row leaves the cursor where it was.
    if (!next.isValid())
        return currentIndex();
    return next.siblingAtColumn(1);
}

void TVirtualPropertyTree::OpenCurrentList()
{
    const QModelIndex current = currentIndex().siblingAtColumn(1);
    const int i = IndexOf(itemFromIndex(current));
    // Headings and fields that are not pick lists are left alone.
    if (i < 0 || fields_[static_cast<size_t>(i)].Kind != TTreeField::kPickList)
        return;
    // edit opens the delegate's editor when none is open yet.
    if (!indexWidget(current))
        edit(current);
    if (auto* combo = qobject_cast<QComboBox*>(indexWidget(current))) {
        combo->setFocus();
        combo->showPopup();
    }
}

void TVirtualPropertyTree::updateGeometries()
{
    QTreeWidget::updateGeometries();
    // Runs after every geometry update, including viewport resizes, so the columns always fill the
    // width.
    FitColumns();
}

void TVirtualPropertyTree::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(0); // the captions stay in view
}

void TVirtualPropertyTree::keyPressEvent(QKeyEvent* event)
{
    if (IsOpenListKey(event)) {
        OpenCurrentList();
        event->accept();
        return;
    }
    // Outside editing, Enter is replaced by Down, which goes through moveCursor and so skips
    // headings. While editing, Enter goes to the base unchanged.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        // Enter on the list moves down, like the cursor key.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QTreeWidget::keyPressEvent(&down);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TVirtualPropertyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // An item is current in its value column, so that selecting it opens the editor there.
    QTreeWidget::currentChanged(current, previous); // closes the editor of the previous item
    // Only field rows have a valid parent. Moving them to column 1 re-enters currentChanged there,
    // and the CurrentChanged trigger then opens the editor.
    if (current.isValid() && current.parent().isValid() && current.column() == 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(1), QItemSelectionModel::ClearAndSelect);
}

void TVirtualPropertyTree::mousePressEvent(QMouseEvent* event)
{
    // The base runs first, so selection and any edit trigger happen before the check box toggles.
    QTreeWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const int i = IndexOf(itemFromIndex(index));
    if (event->button() == Qt::LeftButton && i >= 0 && index.column() == 1 &&
        fields_[static_cast<size_t>(i)].Kind == TTreeField::kCheckBox)
        CommitValue(i, FieldValueAsInt(fields_[static_cast<size_t>(i)].Value, 0) == 0);
}

TPropertyTreeDelegate::TPropertyTreeDelegate(TVirtualPropertyTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

QWidget* TPropertyTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    // Headings and the caption column get no editor.
    if (i < 0 || index.column() != 1)
        return nullptr;
    const TTreeField& field = tree_->Fields()[static_cast<size_t>(i)];
    switch (field.Kind) {
    case TTreeField::kPickList: {
        auto* combo = new QComboBox(parent);
        combo->addItems(field.PickList);
        // A choice counts at once.
        auto* self = const_cast<TPropertyTreeDelegate*>(this);
        // activated fires only on a user's choice, so the setCurrentIndex in setEditorData does
        // not commit.
        connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
        return combo;
    }
    case TTreeField::kInteger:
    case TTreeField::kText:
    case TTreeField::kUnitNumber: {
        auto* edit = new TFmtEdit(parent);
        if (field.Kind == TTreeField::kInteger) {
            edit->SetFormatStr(QStringLiteral("%d"));
            edit->SetRangeLo(field.IntLo);
            edit->SetRangeHi(field.IntHi);
        } else if (field.Kind == TTreeField::kText) {
            edit->SetFormatStr(QStringLiteral("%S"));
        } else {
            edit->SetFormatStr(field.FormatStr);
            edit->SetRangeLo(field.FloatLo);
            edit->SetRangeHi(field.FloatHi);
            edit->SetUnitsType(field.UnitsType);
            edit->SetUnitsBase(field.UnitsBase);
            edit->SetUnitsValue(field.UnitsValue);
        }
        return edit;
    }
    // Check boxes and colours get no editor; check boxes toggle in mousePressEvent instead.
    default: return nullptr;
    }
}

void TPropertyTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    if (i < 0)
        return;
    const TTreeField& field = tree_->Fields()[static_cast<size_t>(i)];
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value holding no integer gives -1, which leaves the combo with no choice.
        combo->setCurrentIndex(static_cast<int>(FieldValueAsInt(field.Value, -1)));
    } else if (auto* edit = qobject_cast<TFmtEdit*>(editor)) {
        edit->SetValue(field.Value);
        edit->BeginEdit();
        // Selecting all lets typing replace the whole value.
        edit->selectAll();
    }
}

bool TPropertyTreeDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsRowKey(key)) {
            // The list moves to another row (whose editor then opens); the
            // choice of this one stays as it is.
            QKeyEvent moved(QEvent::KeyPress, key->key(), key->modifiers());
            // A copy goes to the tree, which moves the row and closes this editor. Returning true
            // keeps arrow keys from changing the combo's choice.
            QApplication::sendEvent(tree_, &moved);
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            // On to the window's next (previous) control, not to the next row.
            emit commitData(combo);
            emit closeEditor(combo, QAbstractItemDelegate::NoHint);
            tree_->setFocus(Qt::OtherFocusReason);
            QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
            QApplication::sendEvent(tree_, &tab);
            return true;
        }
    }
    if (combo && event->type() == QEvent::Wheel) {
        // Turning the wheel over a closed list scrolls the window's list, never changes the unit.
        QApplication::sendEvent(tree_->viewport(), event);
        return true;
    }
    // Other editors and events get the base handling, which manages Tab, Enter and Escape for
    // them.
    return QStyledItemDelegate::eventFilter(object, event);
}

void TPropertyTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    if (i < 0)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The combo commits only on a real change. activated has already committed a choice, so
        // closing the editor afterwards raises no second edited.
        if (combo->currentIndex() != FieldValueAsInt(tree_->Fields()[static_cast<size_t>(i)].Value, -1))
            tree_->CommitValue(i, static_cast<long long>(combo->currentIndex()));
    } else if (auto* edit = qobject_cast<TFmtEdit*>(editor)) {
        // An editor opened and closed without typing commits nothing.
        if (!edit->isModified())
            return;
        // Validation runs before the value is read, so the value committed is the one the edit
        // accepts.
        edit->ValidateEdit();
        tree_->CommitValue(i, edit->GetValue());
    }
}

} // namespace pelkaron

#include "util/controls/PropertyTree.h"

#include "util/controls/FmtEdit.h"
#include "base/Format.h"
#include "units/UnitCatalog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace pelkaron {

namespace {

constexpr int kIndexRole = Qt::UserRole + 1;

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TVirtualPropertyTree::TVirtualPropertyTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemDelegate(new TPropertyTreeDelegate(this));
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    // Column 1 takes what column 0 leaves (FitColumns), so nothing scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(20);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TVirtualPropertyTree::ClearFields()
{
    clear();
    fields_.clear();
}

int TVirtualPropertyTree::AddField(TTreeField field)
{
    fields_.push_back(std::move(field));
    return static_cast<int>(fields_.size()) - 1;
}

QString TVirtualPropertyTree::ValueText(const TTreeField& field)
{
    switch (field.Kind) {
    case TTreeField::kInteger:
        return ToQ(IntToStr(FieldValueAsInt(field.Value, 0)));
    case TTreeField::kText:
        return ToQ(FieldValueAsText(field.Value));
    case TTreeField::kPickList: {
        const long long i = FieldValueAsInt(field.Value, -1);
        return i >= 0 && i < field.PickList.size() ? field.PickList[static_cast<qsizetype>(i)] : QString();
    }
    case TTreeField::kCheckBox:
        return {};
    case TTreeField::kColour: {
        const long long c = FieldValueAsInt(field.Value, 0);
        return ToQ(Format("%d, %d, %d", {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}));
    }
    case TTreeField::kUnitNumber: {
        const double x = FieldValueAsFloat(field.Value, 0.0);
        if (field.UnitsType == utNone)
            return ToQ(FormatValue(field.FormatStr.toStdString(), x));
        const TUnitInfo info = GetUnitInfo(field.UnitsType, field.UnitsValue, field.UnitsBase);
        return ToQ(FormatValue(info.format, ToDisplay(x, info.factor, info.offset)));
    }
    default:
        return {};
    }
}

void TVirtualPropertyTree::Rebuild()
{
    clear();
    QList<QTreeWidgetItem*> categories;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const TTreeField& field = fields_[i];
        QTreeWidgetItem* category = nullptr;
        for (QTreeWidgetItem* c : categories)
            if (c->text(0) == field.Category)
                category = c;
        if (!category) {
            category = new QTreeWidgetItem(this, QStringList(field.Category));
            QFont bold = category->font(0);
            bold.setBold(true);
            category->setFont(0, bold);
            category->setFlags(Qt::ItemIsEnabled);
            category->setData(0, kIndexRole, -1);
            categories.append(category);
        }
        auto* item = new QTreeWidgetItem(category, QStringList{field.Caption, ValueText(field)});
        item->setData(0, kIndexRole, static_cast<int>(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        if (field.Kind == TTreeField::kCheckBox)
            item->setCheckState(1, FieldValueAsInt(field.Value, 0) ? Qt::Checked : Qt::Unchecked);
    }
    expandAll();
    resizeColumnToContents(0);
    FitColumns();
}

QTreeWidgetItem* TVirtualPropertyTree::ItemOf(int index) const
{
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
    return item ? indexWidget(indexFromItem(item, 1)) : nullptr;
}

int TVirtualPropertyTree::IndexOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kIndexRole).toInt() : -1;
}

void TVirtualPropertyTree::CommitValue(int index, const TFieldValue& value)
{
    if (index < 0 || index >= static_cast<int>(fields_.size()))
        return;
    TTreeField& field = fields_[static_cast<size_t>(index)];
    field.Value = value;
    if (QTreeWidgetItem* item = ItemOf(index)) {
        item->setText(1, ValueText(field));
        if (field.Kind == TTreeField::kCheckBox)
            item->setCheckState(1, FieldValueAsInt(value, 0) ? Qt::Checked : Qt::Unchecked);
    }
    emit edited(index, 1);
}

void TVirtualPropertyTree::FitColumns()
{
    setColumnWidth(1, std::max(20, viewport()->width() - columnWidth(0)));
    horizontalScrollBar()->setValue(0);
}

void TVirtualPropertyTree::updateGeometries()
{
    QTreeWidget::updateGeometries();
    FitColumns();
}

void TVirtualPropertyTree::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTreeWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(0); // the captions stay in view
}

void TVirtualPropertyTree::keyPressEvent(QKeyEvent* event)
{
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
    if (current.isValid() && current.parent().isValid() && current.column() == 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(1), QItemSelectionModel::ClearAndSelect);
}

void TVirtualPropertyTree::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const int i = IndexOf(itemFromIndex(index));
    if (event->button() == Qt::LeftButton && i >= 0 && index.column() == 1 &&
        fields_[static_cast<size_t>(i)].Kind == TTreeField::kCheckBox)
        CommitValue(i, FieldValueAsInt(fields_[static_cast<size_t>(i)].Value, 0) == 0);
}

TPropertyTreeDelegate::TPropertyTreeDelegate(TVirtualPropertyTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

QWidget* TPropertyTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    if (i < 0 || index.column() != 1)
        return nullptr;
    const TTreeField& field = tree_->Fields()[static_cast<size_t>(i)];
    switch (field.Kind) {
    case TTreeField::kPickList: {
        auto* combo = new QComboBox(parent);
        combo->addItems(field.PickList);
        // A choice counts at once.
        auto* self = const_cast<TPropertyTreeDelegate*>(this);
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
    default:
        return nullptr;
    }
}

void TPropertyTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    if (i < 0)
        return;
    const TTreeField& field = tree_->Fields()[static_cast<size_t>(i)];
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(static_cast<int>(FieldValueAsInt(field.Value, -1)));
    } else if (auto* edit = qobject_cast<TFmtEdit*>(editor)) {
        edit->SetValue(field.Value);
        edit->BeginEdit();
        edit->selectAll();
    }
}

void TPropertyTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const int i = tree_->IndexOf(tree_->itemFromIndex(index));
    if (i < 0)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() != FieldValueAsInt(tree_->Fields()[static_cast<size_t>(i)].Value, -1))
            tree_->CommitValue(i, static_cast<long long>(combo->currentIndex()));
    } else if (auto* edit = qobject_cast<TFmtEdit*>(editor)) {
        if (!edit->isModified())
            return;
        edit->ValidateEdit();
        tree_->CommitValue(i, edit->GetValue());
    }
}

} // namespace pelkaron

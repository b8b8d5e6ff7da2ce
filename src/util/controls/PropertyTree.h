#pragma once
// TVirtualPropertyTree: a two-column, two-level property list. Root rows are
// categories (bold, caption only), child rows are items with a caption and a
// value. Selecting an item opens the editor of its kind over the value: a
// drop-down list for a pick list, a formatted edit for numbers and text; a
// check box item toggles on a click. Enter or Tab commits (a pick list
// commits as soon as a choice is made), Escape restores the shown value;
// every commit raises edited(index, column).
//
// Keys: Up, Down, Page Up, Page Down, Home and End move between items (never
// onto a category heading), also while an item's drop-down list is open over
// its value, whose choice they leave alone; Enter on the tree moves down; F4
// or Alt+Down opens the current item's list (Up, Down, Enter in it choose);
// Tab and Shift+Tab go on to the window's other controls. The value column
// is as wide as the widest value; the captions take what is left.

#include "units/Field.h"
#include "units/UnitsType.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <vector>

namespace pelkaron {

/// One item of the property list.
struct TTreeField {
    /// How the value is shown and edited.
    enum Kinds {
        kInteger = 0,    ///< decimal text
        kText = 1,       ///< as it is
        kPickList = 2,   ///< the string at the stored index
        kCheckBox = 3,   ///< a check box
        kColour = 4,     ///< "r, g, b" of a 0x00BBGGRR value (shown, not edited)
        kUnitNumber = 5, ///< a number in base units, shown in the item's unit
    };

    QString Caption;
    QString Category;
    /// What the owner uses to find the object the item edits.
    int Tag = -1;
    int Kind = kPickList;
    /// The item has an extra dialog button (not drawn yet).
    bool EditButton = false;
    QStringList PickList;
    int IntLo = 0, IntHi = 0;
    double FloatLo = 0.0, FloatHi = 0.0;
    QString FormatStr = QStringLiteral("%0.1f");
    TUnitsType UnitsType = utNone;
    int UnitsBase = 0;
    int UnitsValue = 0;
    /// The value: an index (pick list), an integer, text, a flag, a colour or
    /// a number in base units.
    TFieldValue Value = 0LL;
};

class TVirtualPropertyTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TVirtualPropertyTree(QWidget* parent = nullptr);

    /// Drops every item.
    void ClearFields();
    /// Appends an item; returns its index. Call Rebuild to show it.
    int AddField(TTreeField field);
    const std::vector<TTreeField>& Fields() const { return fields_; }
    TTreeField& FieldAt(int index) { return fields_[static_cast<size_t>(index)]; }

    /// Shows the items: categories in order of first use, items in order;
    /// column 0 sized to its content, column 1 takes the rest. An editor
    /// open over a value is dropped without committing (it shows the value
    /// from before); the current item stays current.
    void Rebuild();
    /// The value column's text of an item.
    static QString ValueText(const TTreeField& field);

    /// The row of an item, or null.
    QTreeWidgetItem* ItemOf(int index) const;
    /// The editor open over an item's value, or null.
    QWidget* ValueEditor(int index) const;
    /// The item index of a row, or -1 for a category.
    int IndexOf(const QTreeWidgetItem* item) const;

    /// Stores a new value for an item, re-shows it and raises edited.
    void CommitValue(int index, const TFieldValue& value);

    /// Scrolls vertically only: the captions stay in view.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    /// Width the value column needs to show every value whole, with the
    /// drop-down's button; pixels.
    int NeededValueWidth() const;
    /// Width the caption column needs for every caption (indented), pixels.
    int NeededCaptionWidth() const { return sizeHintForColumn(0); }
    /// Room for every caption and value, and a few rows.
    QSize minimumSizeHint() const override;
    /// Opens the current item's drop-down list (F4, Alt+Down).
    void OpenCurrentList();

signals:
    /// An item's value was committed from its editor.
    void edited(int index, int column);

protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// Up, Down and the page keys skip category headings.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void FitColumns();

    std::vector<TTreeField> fields_;
};

/// The editors of the property list's value column.
class TPropertyTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPropertyTreeDelegate(TVirtualPropertyTree* tree);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    /// The row keys and the wheel go from a drop-down to the list; Tab leaves the list.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TVirtualPropertyTree* tree_;
};

} // namespace pelkaron

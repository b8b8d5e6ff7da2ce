#pragma once
// TUnitsForm: the pop-up units chooser. A borderless list of a unit type's
// labels, sized to its items, shown modally at a given screen position. Enter,
// Escape or any mouse press on the list closes it, and so does a click
// elsewhere; there is no cancel: the highlighted unit is the answer.

#include "units/UnitsType.h"

#include <QDialog>

class QListWidget;

namespace pelkaron {

class TUnitsForm : public QDialog {
    Q_OBJECT
public:
    /// A chooser listing type's unit labels with unit index current highlighted.
    TUnitsForm(TUnitsType type, int current, QWidget* parent = nullptr);

    /// The list of unit labels.
    QListWidget* ListBox1;

    /// The highlighted unit index.
    int SelectedIndex() const;

    /// Shows a chooser with its top-left corner at globalPos and returns the
    /// unit index highlighted when it closed (current for utNone, which has
    /// no chooser).
    static int Choose(TUnitsType type, int current, const QPoint& globalPos, QWidget* parent = nullptr);

    /// Where a chooser opened by a label goes: 5 pixels right of and below the mouse.
    static QPoint NearCursor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace pelkaron

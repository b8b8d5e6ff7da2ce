/*
 * Shows a modal pop-up list of a unit type's labels, sized to fit its rows and widest label, and
 * returns the highlighted row as the chosen unit index. Choose builds the dialog on the stack,
 * places it and runs it. An event filter on the list and on its viewport closes it by accepting on
 * Enter, Return, Escape or a mouse press.
 */
#include "util/controls/UnitsForm.h"

#include "units/UnitCatalog.h"
#include "util/QtText.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelkaron {

TUnitsForm::TUnitsForm(TUnitsType type, int current, QWidget* parent) : QDialog(parent, Qt::Popup)
{
    setWindowTitle(tr("Units"));
    ListBox1 = new QListWidget(this);
    ListBox1->setFrameShape(QFrame::Box);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);

    int widest = 0;
    for (const std::string& label : UnitLabels(type)) {
        const QString text = ToQ(label);
        ListBox1->addItem(text);
        widest = std::max(widest, ListBox1->fontMetrics().horizontalAdvance(text));
    }
    // An out-of-range index is clamped, so current 7 with three labels highlights row 2 and -1
    // highlights row 0.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(std::clamp(current, 0, ListBox1->count() - 1));

    const int itemHeight = ListBox1->count() > 0 ? ListBox1->sizeHintForRow(0) : fontMetrics().height();
    const int frame = 2 * ListBox1->frameWidth();
    // The height allows half a row more than the rows need, plus the frame: four rows of 18 pixels
    // with a 1-pixel frame give lround(4.5 × 18) + 2 = 83.
    const int height = static_cast<int>(std::lround((ListBox1->count() + 0.5) * itemHeight)) + frame;
    const int width = std::max(50, widest) + 10 + frame;
    setFixedSize(width, height);

    // Key presses arrive at the list itself but mouse presses arrive at its viewport, so both need
    // the filter.
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);
}

int TUnitsForm::SelectedIndex() const { return ListBox1->currentRow(); }

bool TUnitsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Escape also accepts, so Choose reads the highlighted row whichever key closed the
            // list.
            accept();
            return true;
        }
    }
    // The press is not consumed and still reaches the list, because the queued accept runs only
    // once control returns to the event loop.
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Let the list highlight the item under the mouse first.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TUnitsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ListBox1->setFocus(Qt::PopupFocusReason);
}

int TUnitsForm::Choose(TUnitsType type, int current, const QPoint& globalPos, QWidget* parent)
{
    if (UnitCount(type) == 0)
        return current;
    TUnitsForm chooser(type, current, parent);
    chooser.move(globalPos);
    chooser.exec();
    const int chosen = chooser.SelectedIndex();
    // currentRow is -1 when no row is current, and the caller's index is then kept.
    return chosen < 0 ? current : chosen;
}

QPoint TUnitsForm::NearCursor() { return QCursor::pos() + QPoint(5, 5); }

} // namespace pelkaron

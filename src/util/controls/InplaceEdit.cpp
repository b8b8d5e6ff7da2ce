/*
 * A frameless formatted edit for in-grid editing, starting with the "%S" format. Its key handler
 * lets Left and Home at the start, and Right and End at the end, pass to the grid unhandled, so
 * the cursor can leave the cell.
 */
#include "util/controls/InplaceEdit.h"

#include <QKeyEvent>

namespace pelkaron {

TxInplaceEdit::TxInplaceEdit(QWidget* parent) : TxCustomEdit(parent)
{
    setFrame(false);
    SetFormatStr(QStringLiteral("%S"));
}

void TxInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int length = static_cast<int>(text().size());
    // When all the text is selected, the cursor counts as being both at the start and at the end,
    // so plain Left or Right leaves the cell.
    const bool allSelected = hasSelectedText() && selectionStart() == 0 && selectedText().size() == length;
    const bool atStart = (!hasSelectedText() && cursorPosition() == 0) || allSelected;
    const bool atEnd = (!hasSelectedText() && cursorPosition() == length) || allSelected;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Home:
        if (atStart && event->modifiers() == Qt::NoModifier) {
            event->ignore(); // to the grid: the previous cell
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (atEnd && event->modifiers() == Qt::NoModifier) {
            // Goes to the grid, which moves to the next cell.
            event->ignore();
            return;
        }
        break;
    case Qt::Key_F2:
        // F2 drops the selection and puts the caret at the end, so typing adds to the existing
        // text.
        deselect();
        end(false);
        event->accept();
        return;
    default: break;
    }
    TxCustomEdit::keyPressEvent(event);
}

} // namespace pelkaron

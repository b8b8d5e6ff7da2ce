#include "coildlg/RootForm.h"

#include <QKeyEvent>

namespace pelkaron {

TRootForm::TRootForm(QWidget* parent) : QDialog(parent, parent ? Qt::Tool : Qt::Window)
{
    setWindowTitle(QStringLiteral("Inspector"));
}

void TRootForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !isModal()) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelkaron

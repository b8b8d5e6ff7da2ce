/*
 * Serves as the shared base of the tool windows. The constructor makes the window a tool window
 * when it has an owner and a top-level window otherwise. Escape is passed on unless the window is
 * modal. Once KeepPlacement has stored a settings store, the placement is saved when the window is
 * deactivated while visible, when it is hidden, and when it is destroyed while still visible.
 */
#include "coildlg/RootForm.h"

#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QEvent>
#include <QKeyEvent>

namespace pelkaron {

TRootForm::TRootForm(QWidget* parent) : QDialog(parent, parent ? Qt::Tool : Qt::Window)
{
    setWindowTitle(QStringLiteral("Inspector"));
}

TRootForm::~TRootForm()
{
    // A hidden window has already saved its placement in hideEvent, so only a visible one saves
    // here.
    if (isVisible())
        SavePlacementNow();
}

bool TRootForm::KeepPlacement(const TSettingsStore& store)
{
    placementStore_ = store;
    const std::string name = ToStd(objectName());
    const bool found = store.SectionExists(name);
    if (found)
        RestoreFormPlacement(*this, store, name, false, true);
    return found;
}

void TRootForm::SavePlacementNow()
{
    if (placementStore_)
        SaveFormPlacement(*this, *placementStore_, ToStd(objectName()));
}

void TRootForm::keyPressEvent(QKeyEvent* event)
{
    // An ignored Escape goes on to the parent rather than reaching QDialog's handling, which would
    // close the window.
    if (event->key() == Qt::Key_Escape && !isModal()) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRootForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The visibility check keeps a window that is being hidden from saving a second time here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        SavePlacementNow();
}

void TRootForm::hideEvent(QHideEvent* event)
{
    SavePlacementNow();
    QDialog::hideEvent(event);
}

} // namespace pelkaron

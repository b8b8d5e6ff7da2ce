#pragma once
// TRootForm: the plain base of the tool windows (caption "Inspector", which
// each window replaces by its own title): a sizeable window that is a tool
// window of its owner when it has one. Shown modally (exec) Escape cancels
// it; shown alone it stays open on Escape. A window that keeps its placement
// (KeepPlacement) comes back where the user left it.

#include "persist/SettingsStore.h"

#include <QDialog>

#include <optional>

namespace pelkaron {

class TRootForm : public QDialog {
    Q_OBJECT
public:
    explicit TRootForm(QWidget* parent = nullptr);
    /// A window still open when the program ends saves its placement too.
    ~TRootForm() override;

    /// Keeps the window's placement in store, in the section named after the
    /// window's object name: restores position and size now, and saves them
    /// whenever the window is deactivated, hidden or closed. False when the
    /// store had no placement for it yet (the window stays where it is).
    bool KeepPlacement(const TSettingsStore& store);
    /// Saves the placement now (when it is kept).
    void SavePlacementNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::optional<TSettingsStore> placementStore_;
};

} // namespace pelkaron

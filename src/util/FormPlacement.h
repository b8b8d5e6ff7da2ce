#pragma once
// A window's placement in the per-user settings store, in a section named
// after the window: restored when the window is made, saved when it is
// deactivated or closed. The rules (keys, keeping the window on the screen)
// are the core's (persist/WindowPlacement.h); these two functions only copy
// the geometry between the window and those plain values.

#include "persist/SettingsStore.h"

#include <string>

class QWidget;

namespace pelkaron {

/// Restores Left and Top (withSize: Width and Height; withVisible: Visible)
/// and the window state of window from section name.
void RestoreFormPlacement(QWidget& window, const TSettingsStore& store, const std::string& name, bool withVisible,
                          bool withSize);

/// Saves window's placement into section name. A store that cannot be written
/// is left as it is (placement is not worth interrupting the user for).
void SaveFormPlacement(const QWidget& window, TSettingsStore& store, const std::string& name);

} // namespace pelkaron

#pragma once
// Where a window sits, kept in the per-user store (a section named after the
// window) or, for the few windows placed through the program's INI file, in
// that file. The windowing layer copies its geometry into TWindowPlacement and
// back; the screen rule keeps a restored window reachable.

#include "persist/IniFile.h"
#include "persist/SettingsStore.h"

#include <string>

namespace pelkaron {

/// A window's geometry and state; pixels.
struct TWindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    /// 0 normal, 1 minimised, 2 maximised.
    int WinState = 0;
};

/// Size of the screen the window is shown on; pixels.
struct TScreenSize {
    int Width = 0;
    int Height = 0;
};

/// Reads Left and Top (with withSize also Width and Height, with withVisible
/// also Visible, default hidden) and WinState from the window's section; the
/// current values are the defaults. Then keeps the window on the screen: a
/// negative Left becomes 0, a Left beyond screen width - 100 becomes screen
/// width - 200; the same for Top with the screen height.
void RestorePlacement(const TSettingsStore& store, const std::string& windowName, TWindowPlacement& window,
                      TScreenSize screen, bool withVisible, bool withSize);

/// Writes Left, Top, Width, Height, Visible and WinState.
void SavePlacement(TSettingsStore& store, const std::string& windowName, const TWindowPlacement& window);

/// The program-INI form: Left, Top, Width and Height only, same screen rule.
void RestoreIniPlacement(const TCustomIniFile& ini, const std::string& windowName, TWindowPlacement& window,
                         TScreenSize screen);
void SaveIniPlacement(TCustomIniFile& ini, const std::string& windowName, const TWindowPlacement& window);

} // namespace pelkaron

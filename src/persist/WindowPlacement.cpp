/*
 * Restores and saves window geometry in a settings store or an INI file. Each value is read with
 * the window's current value as the default, so a key absent from the store leaves that field as
 * it was. Both restore paths pass Left and Top through KeepOnScreen after reading, while Width and
 * Height are stored and restored unchanged.
 */
#include "persist/WindowPlacement.h"

#include <algorithm>

namespace pelkaron {

namespace {

/// A position on a screen of the given extent that leaves the window reachable.
int KeepOnScreen(int position, int extent)
{
    if (position < 0)
        return 0;
    // A window starting in the last 100 pixels is pulled back to 200 pixels from the edge: on a
    // 1920 screen Left 1850 becomes 1720. On a screen narrower than 200 the result is 0, and a
    // zero TScreenSize puts every position at 0.
    if (position > extent - 100)
        return std::max(0, extent - 200);
    return position;
}

} // namespace

void RestorePlacement(const TSettingsStore& store, const std::string& windowName, TWindowPlacement& window,
                      TScreenSize screen, bool withVisible, bool withSize)
{
    window.Left = store.ReadInteger(windowName, "Left", window.Left);
    window.Top = store.ReadInteger(windowName, "Top", window.Top);
    if (withSize) {
        window.Width = store.ReadInteger(windowName, "Width", window.Width);
        window.Height = store.ReadInteger(windowName, "Height", window.Height);
    }
    if (withVisible)
        window.Visible = store.ReadBool(windowName, "Visible", false);
    // Clamping comes after reading, so stored positions are corrected as well as the defaults.
    window.Left = KeepOnScreen(window.Left, screen.Width);
    window.Top = KeepOnScreen(window.Top, screen.Height);
    const int state = store.ReadInteger(windowName, "WinState", window.WinState);
    // A stored state outside 0 to 2 is ignored and the current state kept.
    if (state >= 0 && state <= 2)
        window.WinState = state;
}

void SavePlacement(TSettingsStore& store, const std::string& windowName, const TWindowPlacement& window)
{
    // Width, Height and Visible are written even for windows restored without them.
    store.WriteInteger(windowName, "Left", window.Left);
    store.WriteInteger(windowName, "Top", window.Top);
    store.WriteInteger(windowName, "Width", window.Width);
    store.WriteInteger(windowName, "Height", window.Height);
    store.WriteBool(windowName, "Visible", window.Visible);
    store.WriteInteger(windowName, "WinState", window.WinState);
}

void RestoreIniPlacement(const TCustomIniFile& ini, const std::string& windowName, TWindowPlacement& window,
                         TScreenSize screen)
{
    // The INI form neither reads nor writes Visible and WinState.
    window.Left = KeepOnScreen(ini.ReadInteger(windowName, "Left", window.Left), screen.Width);
    window.Top = KeepOnScreen(ini.ReadInteger(windowName, "Top", window.Top), screen.Height);
    window.Width = ini.ReadInteger(windowName, "Width", window.Width);
    window.Height = ini.ReadInteger(windowName, "Height", window.Height);
}

void SaveIniPlacement(TCustomIniFile& ini, const std::string& windowName, const TWindowPlacement& window)
{
    ini.WriteInteger(windowName, "Left", window.Left);
    ini.WriteInteger(windowName, "Top", window.Top);
    ini.WriteInteger(windowName, "Width", window.Width);
    ini.WriteInteger(windowName, "Height", window.Height);
}

} // namespace pelkaron

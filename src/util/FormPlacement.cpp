/*
 * Copies a window's geometry and state into a TWindowPlacement and back. Which keys are stored and
 * the on-screen rules are left to RestorePlacement and SavePlacement. Restore first fills the
 * placement with the window's current values, and then applies whatever comes back.
 */
#include "util/FormPlacement.h"

#include "persist/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <exception>

namespace pelkaron {

namespace {

TScreenSize ScreenOf(const QWidget& window)
{
    // Uses the available area of the window's own screen, else the primary screen. When there is
    // no screen at all, a fixed 1024 by 768 area is used.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

// The state codes are 1 for minimized, 2 for maximized and 0 otherwise. Restore reads the same
// numbers back.
int StateOf(const QWidget& window)
{
    if (window.isMinimized())
        return 1;
    if (window.isMaximized())
        return 2;
    return 0;
}

} // namespace

void RestoreFormPlacement(QWidget& window, const TSettingsStore& store, const std::string& name, bool withVisible,
                          bool withSize)
{
    TWindowPlacement p;
    p.Left = window.x();
    p.Top = window.y();
    p.Width = window.width();
    p.Height = window.height();
    p.Visible = window.isVisible();
    p.WinState = StateOf(window);
    RestorePlacement(store, name, p, ScreenOf(window), withVisible, withSize);
    window.move(p.Left, p.Top);
    // A zero or negative stored size is not applied, so the window keeps its current size.
    if (withSize && p.Width > 0 && p.Height > 0)
        window.resize(p.Width, p.Height);
    if (withVisible)
        window.setVisible(p.Visible);
    // The maximized or minimized flag is added to the window's existing state flags rather than
    // replacing them.
    if (p.WinState == 2)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else if (p.WinState == 1)
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

void SaveFormPlacement(const QWidget& window, TSettingsStore& store, const std::string& name)
{
    TWindowPlacement p;
    // For a maximized or minimized window the normal geometry is saved. After a maximized session
    // the window therefore reopens with the size it had before it was maximized.
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    p.Left = window.isMaximized() || window.isMinimized() ? normal.x() : window.x();
    p.Top = window.isMaximized() || window.isMinimized() ? normal.y() : window.y();
    p.Width = normal.width();
    p.Height = normal.height();
    p.Visible = window.isVisible();
    p.WinState = StateOf(window);
    try {
        SavePlacement(store, name, p);
    } catch (const std::exception&) {
        // A read-only settings folder: the window simply opens where it did before.
    }
}

} // namespace pelkaron

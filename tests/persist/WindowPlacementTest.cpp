/*
 * Tests saving and restoring a window's position, size, visibility and state in a settings store,
 * and a form that keeps only the geometry in a TMemIniFile. When restored, a window is pulled back
 * onto a screen smaller than the one it was saved on.
 */
#include "persist/WindowPlacement.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// A width of 640 and height of 480 fit on every screen used below, so only the position rule moves
// the window.
TWindowPlacement Saved(int left, int top)
{
    TWindowPlacement p;
    p.Left = left;
    p.Top = top;
    p.Width = 640;
    p.Height = 480;
    p.Visible = true;
    p.WinState = 2;
    return p;
}

} // namespace

TEST(WindowPlacement, ScreenRuleBringsWindowsBackOntoASmallerScreen)
{
    struct Case {
        int left, top;
        int expectLeft, expectTop;
    };
    const TScreenSize screen{1024, 768};
    // A left edge beyond width minus 100 is set to width minus 200: on a 1024-wide screen, 924
    // stays, while both 925 and 1800 become 824. Top works the same way with 768, giving a limit
    // of 668 and a reset value of 568; negative values become 0.
    const Case cases[] = {
        {100, 50, 100, 50},    // on the screen
        {-30, -5, 0, 0},       // above or left of it
        {1800, 700, 824, 568}, // beyond the right and bottom edges
        {924, 668, 924, 668},  // exactly at the limit stays
        {925, 669, 824, 568},  // one past it comes back
    };
    for (const Case& c : cases) {
        TempDir dir;
        TSettingsStore store(dir.file("Pelkaron.ini"));
        SavePlacement(store, "CompForm", Saved(c.left, c.top));
        TWindowPlacement w;
        RestorePlacement(store, "CompForm", w, screen, true, true);
        EXPECT_EQ(w.Left, c.expectLeft) << c.left;
        EXPECT_EQ(w.Top, c.expectTop) << c.top;
        EXPECT_EQ(w.Width, 640);
        EXPECT_TRUE(w.Visible);
        EXPECT_EQ(w.WinState, 2);
    }
}

TEST(WindowPlacement, RestoresOnlyWhatIsAskedAndMissingVisibleHides)
{
    TempDir dir;
    const std::string path = dir.file("Pelkaron.ini");
    WriteFileText(path, "[PelkaronForm]\nLeft=10\nTop=20\nWidth=300\nHeight=200\nWinState=9\n");
    TSettingsStore store(path);
    TWindowPlacement w;
    w.Width = 800;
    w.Height = 600;
    w.Visible = true;
    w.WinState = 1;
    // With both flags false, only the position is read; WinState 9 is out of range either way.
    RestorePlacement(store, "PelkaronForm", w, {1920, 1080}, false, false);
    EXPECT_EQ(w.Left, 10);
    EXPECT_EQ(w.Width, 800);
    EXPECT_TRUE(w.Visible);
    EXPECT_EQ(w.WinState, 1); // an impossible state keeps the current one
    RestorePlacement(store, "PelkaronForm", w, {1920, 1080}, true, true);
    EXPECT_EQ(w.Width, 300);
    // The section has no Visible key, so a full restore hides the window.
    EXPECT_FALSE(w.Visible);

    TWindowPlacement fresh;
    fresh.Left = 5;
    RestorePlacement(store, "NeverSaved", fresh, {1920, 1080}, true, true);
    EXPECT_EQ(fresh.Left, 5);
}

TEST(WindowPlacement, ProgramIniFormKeepsOnlyTheGeometry)
{
    TempDir dir;
    TMemIniFile ini(dir.file("Pelkaron.program.ini"));
    SaveIniPlacement(ini, "MnfForm", Saved(3000, 40));
    EXPECT_EQ(ini.ReadSection("MnfForm"), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
    TWindowPlacement w;
    RestoreIniPlacement(ini, "MnfForm", w, {1280, 1024});
    // The same rule on a 1280-wide screen brings 3000 back to 1080.
    EXPECT_EQ(w.Left, 1080);
    EXPECT_EQ(w.Top, 40);
    EXPECT_EQ(w.Height, 480);
    // Visible is not stored in this form, so the fresh placement keeps its false.
    EXPECT_FALSE(w.Visible);
}

/*
 * Tests a single psychrometric point of the aircon model. It checks how the point gets its name
 * from its item number and its caption, how it completes its air state from two fields picked by a
 * mode, and which message and status it gives for states that cannot exist. It also checks that a
 * state that cannot be computed leaves the record as it was, how the editor is placed, and that
 * Refresh notifies an attached editor. CountingEditor stands in for the editor so that each
 * notification can be counted.
 */
#include "thermo/PsyPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

constexpr double kStd = 101.325; // kPa

// Counts each ItemChanged call so that a test can tell whether Refresh reached the attached
// editor.
struct CountingEditor : TAirconEditor {
    int changes = 0;
    void ItemChanged(const TAirconItem&) override { ++changes; }
};

} // namespace

TEST(PsyPoint, NameAndCaption)
{
    // The name is built from the item number, "Node" followed by 1. The caption is the given text,
    // and falls back to the name when no text is given, as TPsyPoint(3) shows.
    const TPsyPoint air(1, "Air");
    EXPECT_EQ(air.Name(), "Node1");
    EXPECT_EQ(air.Caption(), "Air");
    EXPECT_EQ(air.ItemNumber(), 1);
    EXPECT_EQ(TPsyPoint(3).Caption(), "Node3");
    // A new point has no position until PlaceEditor stores one.
    EXPECT_EQ(air.Left(), TAirconItem::kNotPlaced);
    EXPECT_EQ(air.Top(), TAirconItem::kNotPlaced);
}

TEST(PsyPoint, CompletesTheStateFromThePair)
{
    TPsyPoint p;
    p.State().pa = kStd;
    p.State().db = 30;
    p.State().rh = 0.5;
    p.State().ma = 2.0;
    // Mode 3 pairs dry bulb with relative humidity. So 30 °C at 0.5 and 101.325 kPa gives the
    // 22.005 °C wet bulb of the reference table in the psychrometrics tests.
    EXPECT_EQ(p.CompleteState(3), "");
    EXPECT_NEAR(p.State().wb, 22.005, 5e-5);
    // The mass flow is not part of the pair, so completing the state must carry it through
    // unchanged.
    EXPECT_EQ(p.State().ma, 2.0);

    // The user now types an enthalpy with the relative humidity kept: mode 16.
    p.State().ha = 70;
    // Mode 16 pairs enthalpy with relative humidity. Raising the enthalpy from about 64.2 kJ/kg
    // (30 °C, rh 0.5) to 70 at the same humidity can only be met with a warmer dry bulb.
    EXPECT_EQ(p.CompleteState(16), "");
    EXPECT_EQ(p.State().ha, 70);
    EXPECT_EQ(p.State().rh, 0.5);
    EXPECT_GT(p.State().db, 30);
}

TEST(PsyPoint, AStateWithNoPhysicalMeaningFailsWithItsMessage)
{
    struct Case {
        int mode;
        double db, second;
        int status;
        const char* message;
    };
    // Modes 0 to 3 all take the dry bulb first, so each case gives only the second value. The "Dry
    // bulb too high" case is the one that returns a message while the status stays psOk: the state
    // at 120 °C is computed but still flagged to the user.
    const Case cases[] = {
        {3, 20, 1.2, psNonPhysical, "Wet Bulb > Dry Bulb °C..."},
        {0, 20, 25, psNonPhysical, "Wet Bulb > Dry Bulb °C..."},
        {3, -40, 1.05, psNonPhysical, "High Relative Humidity..."},
        {1, 20, 10, psNonPhysical, "Low Relative Humidity..."},
        {2, 20, -2e-5, psNonPhysical, "Absolute Humidity < 0 g/kg..."},
        {3, 120, 0.01, psOk, "Dry bulb too high..."},
        {3, 20, 1.005, psNonPhysical, "Bad data..."},
    };
    for (const Case& c : cases) {
        TPsyPoint p;
        p.State().pa = kStd;
        p.State().db = c.db;
        int f1 = 0, f2 = 0;
        // PsyModeFields gives the field numbers of a mode's pair, so the second value can be
        // written by number whatever field it is.
        ASSERT_TRUE(PsyModeFields(c.mode, f1, f2));
        p.State().field(f2) = c.second;
        EXPECT_EQ(p.CompleteState(c.mode), c.message) << c.mode << " " << c.db << " " << c.second;
        EXPECT_EQ(p.PsyStatus(), c.status);
        // A failed state is still written back to the point, so the window can show the values
        // that are wrong.
        EXPECT_EQ(p.State().db, c.db) << "the computed state stays for the window to show";
    }
}

TEST(PsyPoint, AStateThatCannotBeComputedIsInvalidAndKept)
{
    TPsyPoint p;
    p.State().pa = kStd;
    p.State().db = 25;
    p.State().rh = 0.5;
    ASSERT_EQ(p.CompleteState(3), "");
    const TAirState good = p.State();

    // Mode 6 has no pair (psBadMode), and a NaN pressure is bad input. Both give "Invalid air
    // state" and must leave every field of the earlier good state in place. The pressure is put
    // back first because the test itself set it to NaN.
    EXPECT_EQ(p.CompleteState(6), "Invalid air state");
    p.State().pa = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(p.CompleteState(3), "Invalid air state");
    p.State().pa = good.pa;
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        EXPECT_EQ(p.State().field(i), good.field(i)) << i;
}

TEST(PsyPoint, EditorPlacementAndRefresh)
{
    TPsyPoint p;
    // Coordinates of -99 mean "not placed". With no stored position the editor goes to the cursor,
    // 300 by 200. A real position such as -50 is stored, and a later unplaced request leaves it in
    // place.
    p.PlaceEditor(-99, -99, 300, 200);
    EXPECT_EQ(p.Left(), 300) << "not placed: at the mouse cursor";
    EXPECT_EQ(p.Top(), 200);
    p.PlaceEditor(-50, 40, 1, 1);
    EXPECT_EQ(p.Left(), -50) << "-98 and above is a position";
    EXPECT_EQ(p.Top(), 40);
    p.PlaceEditor(-99, -99, 5, 5);
    EXPECT_EQ(p.Left(), -50) << "an unplaced request keeps the stored position";
    EXPECT_EQ(p.Top(), 40);

    CountingEditor editor;
    // Refresh with no editor attached must do nothing. It counts once after SetEditor, and stops
    // counting again after SetEditor(nullptr).
    p.Refresh();
    p.SetEditor(&editor);
    p.Refresh();
    EXPECT_EQ(editor.changes, 1);
    p.SetEditor(nullptr);
    p.Refresh();
    EXPECT_EQ(editor.changes, 1);
}

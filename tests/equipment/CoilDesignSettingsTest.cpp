// The design settings: the limits of their edits, the condenser coil's
// defaults, the stored settings and what reaches the coil.

#include "equipment/CoilDesignSettings.h"
#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelkaron;

namespace {

// Members initialise in declaration order, so the library exists before the coil built on it, and
// the folder exists before the store that names a file inside it.
struct Rig {
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
    test::TempDir dir;
    TSettingsStore store{dir.file("Pelkaron.ini")};
};

} // namespace

// Each Limit function clamps an edit into its range. Rows, fins and fluid temperature are rounded
// to whole numbers (3.6 becomes 4, 9.4 becomes 9, 49.4 becomes 49), and NaN gives the lower bound,
// 0.5 for aspect and 1 for rows.
TEST(CoilDesignSettings, EditsKeepTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(LimitAspect(0.3), 0.5);
    EXPECT_EQ(LimitAspect(7), 5.0);
    EXPECT_EQ(LimitAspect(1.4), 1.4);
    EXPECT_EQ(LimitDesignVf(0.2), 1.0);
    EXPECT_EQ(LimitDesignVf(9), 5.0);
    EXPECT_EQ(LimitDesignRows(7), 6);
    EXPECT_EQ(LimitDesignRows(3.6), 4);
    EXPECT_EQ(LimitDesignRows(0), 1);
    EXPECT_EQ(LimitDesignFins(13), 12);
    EXPECT_EQ(LimitDesignFins(9.4), 9);
    EXPECT_EQ(LimitDesignFins(2), 8);
    EXPECT_EQ(LimitFluidIn(-80), -60);
    EXPECT_EQ(LimitFluidIn(300), 250);
    EXPECT_EQ(LimitFluidIn(49.4), 49);
    EXPECT_EQ(LimitAspect(nan), 0.5);
    EXPECT_EQ(LimitDesignRows(nan), 1);
}

TEST(CoilDesignSettings, EnteringAirIsNormalized)
{
    // Both temperatures come back with one decimal. A wet bulb above the dry bulb is held to it,
    // so 30/35 gives 30.0/30.0, and text that cannot be read gives the third argument unchanged.
    EXPECT_EQ(NormalizeDesignAirOn("25/17", 101.325, "x"), "25.0/17.0");
    EXPECT_EQ(NormalizeDesignAirOn("30/35", 101.325, "x"), "30.0/30.0");
    // A lone dry bulb at 45 % relative humidity.
    TPsychrometrics psy;
    // The expected wet bulb comes from the same psychrometric call at 45 %, so the test follows
    // any change in that calculation.
    EXPECT_EQ(NormalizeDesignAirOn("30", 101.325, "x"),
              "30.0/" + FormatValue("%0.1f", psy.WetBulb(101.325, 30, 0.45, 3)));
    EXPECT_EQ(NormalizeDesignAirOn("warm", 101.325, "30.0/20.0"), "30.0/20.0");
}

TEST(CoilDesignSettings, RestoreDefaultsGivesTheCondenserCoilsValues)
{
    Rig rig;
    // The defaults come from the condenser coil, including its 3 rows and 8 fins.
    const TCoilDesignSettings d = CoilDefaultSettings(rig.coil);
    EXPECT_EQ(d.Aspect, 1.0);
    EXPECT_EQ(d.Vf, 2.8);
    EXPECT_EQ(d.Rows, 3);
    EXPECT_EQ(d.Fins, 8);
    EXPECT_EQ(d.AirOn, "30.0/20.0");
    EXPECT_EQ(d.FluidIn, 49.0);
    EXPECT_TRUE(d.UseFouling);
    // With nothing stored the defaults are read.
    EXPECT_EQ(ReadCoilDesignSettings(rig.store, rig.coil), d);
}

TEST(CoilDesignSettings, StoredValuesRoundTripWithinTheLimitsAndReachTheCoil)
{
    Rig rig;
    TCoilDesignSettings s;
    s.Aspect = 2.0;
    s.Vf = 3.0;
    s.Rows = 5;
    s.Fins = 11;
    s.AirOn = "35.0/24.0";
    s.FluidIn = 55;
    s.UseFouling = false;
    // Every field is written with a value inside its limits, so the read-back must equal the
    // written set exactly.
    WriteCoilDesignSettings(rig.store, s);
    EXPECT_EQ(ReadCoilDesignSettings(rig.store, rig.coil), s);

    // Applying copies each setting onto the coil's design fields, including the fouling flag.
    ApplyDesignSettings(rig.coil, s);
    EXPECT_EQ(rig.coil.DesignAspect, 2.0);
    EXPECT_EQ(rig.coil.DesignVf, 3.0);
    EXPECT_EQ(rig.coil.DesignRows, 5);
    EXPECT_EQ(rig.coil.DesignFins, 11.0);
    EXPECT_FALSE(rig.coil.UseFouling);

    // A damaged settings file never takes a coil out of its limits.
    rig.store.WriteString(kCoilSettingsSection, "DesignRows", "99");
    // A stored NaN velocity is read as the default 2.8, not clamped to the 1.0 lower limit.
    rig.store.WriteString(kCoilSettingsSection, "DesignVf", "nan");
    rig.store.WriteString(kCoilSettingsSection, "DesignAirOn", "hot");
    // An out-of-range 99 rows clamps to 6, and unreadable air-on text falls back to the default
    // 30.0/20.0.
    const TCoilDesignSettings read = ReadCoilDesignSettings(rig.store, rig.coil);
    EXPECT_EQ(read.Rows, 6);
    EXPECT_EQ(read.Vf, 2.8);
    EXPECT_EQ(read.AirOn, "30.0/20.0");
}

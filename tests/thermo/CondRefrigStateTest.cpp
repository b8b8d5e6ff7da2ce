/*
 * Tests the refrigerant state tied to a condensing fluid: its creation values, how a duty sets the
 * fluid's mass flow from the cycle enthalpies, and saving to and loading from XML. The fixture
 * links state and fluid in its constructor, so every test starts with the link made. SetTc and
 * loading both pass the condensing temperature on to the fluid, which recomputes its properties.
 */
#include "thermo/CondRefrigState.h"

#include "persist/XmlFile.h"
#include "thermo/CondensingRefrig.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelkaron;

namespace {

class CondRefrigStateTest : public ::testing::Test {
protected:
    // Members are built in declaration order, lib first, so fluid and state can use it; the link
    // is made only once all three exist.
    CondRefrigStateTest() { state.SetFluid(&fluid); }
    TRefrigLib lib{""}; // the built-in R22
    TCondensingRefrig fluid{lib, "Refrigerant", 45, "R22"};
    TCondRefrigState state{lib};
};

} // namespace

TEST_F(CondRefrigStateTest, CreationValues)
{
    TCondRefrigState s(lib);
    EXPECT_EQ(s.Fluid, nullptr);
    EXPECT_EQ(s.Vr, 0);
    EXPECT_EQ(s.FPhase, 10.0);
    EXPECT_EQ(s.RefRatio, 1.0);
    EXPECT_EQ(s.sh, 7.5);
    EXPECT_EQ(s.sc, 5.0);
    EXPECT_EQ(s.Ie, 0.7);
    EXPECT_EQ(s.GetTe(), 5.5);
    // SetDuty needs a fluid and throws logic_error without one.
    EXPECT_THROW(s.SetDuty(10), std::logic_error); // no fluid yet
    EXPECT_EQ(state.Fluid, &fluid);
    EXPECT_EQ(state.CondFluid(), &fluid);
}

TEST_F(CondRefrigStateTest, DutyGivesTheMassFlowOfTheR22Example)
{
    // te 5.5, sh 7.5, tc 45, sc 5, Ie 0.7: h1 412.57, W 27.78, h3 249.68 kJ/kg.
    EXPECT_NEAR(lib.SuperheatEnthalpy(5.5, 13) * 0.001, 412.57, 0.005);
    EXPECT_NEAR(lib.IsentropicWork(5.5, 45, 13) * 0.001, 27.78, 0.005);
    EXPECT_NEAR(lib.LiquidEnthalpy(40) * 0.001, 249.68, 0.005);
    // Worked numbers: the liquid is at tc minus sc, 45 - 5 = 40. dh = h1 + W / Ie - h3 = 412.57 +
    // 27.78 / 0.7 - 249.68 = 202.58 kJ/kg, and the duty of 10 gives m = 10 / 202.58 = 0.0494 kg/s.
    state.SetDuty(10);
    EXPECT_NEAR(fluid.dh, 202.58, 0.005);
    EXPECT_NEAR(fluid.m, 0.0494, 0.00005);

    state.SetDuty(-10); // a negative duty gives the same positive flow
    EXPECT_NEAR(fluid.m, 0.0494, 0.00005);

    state.SetTc(50);
    EXPECT_EQ(fluid.t, 50);
    EXPECT_DOUBLE_EQ(fluid.hfg, lib.LatentHeat(50) * 0.001); // the fluid was updated
    state.SetDuty(10);
    EXPECT_GT(fluid.m, 0.0494); // less liquid enthalpy, more work: another flow
}

TEST_F(CondRefrigStateTest, XmlRoundTripWithTheFluidInside)
{
    state.SetTe(-2.25);
    state.SetTc(47.5);
    state.Vr = 1.25;
    state.FPhase = 8;
    state.RefRatio = 0.5;
    state.sh = 10;
    state.sc = 3;
    state.Ie = 0.65;
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
    state.SaveToXML(xml, root);
    // Saving twice must replace the element, not add a second one, which the count of "te" checks.
    state.SaveToXML(xml, root);
    pugi::xml_node node = root.child("refstate");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node.child("condrefrig"));
    EXPECT_EQ(xml.CollectChildren(node, "te").size(), 1u);
    // te and tc are written with three decimals.
    EXPECT_STREQ(node.child("te").text().get(), "-2.250");
    EXPECT_STREQ(node.child("tc").text().get(), "47.500");

    TCondensingRefrig otherFluid(lib, "x", 30, "R22");
    TCondRefrigState other(lib);
    other.SetFluid(&otherFluid);
    // Loading writes into other's fluid, so the saved caption "Refrigerant" replaces "x" and hfg
    // is recomputed at the loaded tc.
    other.LoadFromXML(xml, root);
    EXPECT_EQ(other.GetTe(), -2.25);
    EXPECT_EQ(other.GetTc(), 47.5);
    EXPECT_EQ(otherFluid.Caption, "Refrigerant");
    EXPECT_DOUBLE_EQ(otherFluid.hfg, lib.LatentHeat(47.5) * 0.001);
    EXPECT_EQ(other.Vr, 1.25);
    EXPECT_EQ(other.FPhase, 8);
    EXPECT_EQ(other.RefRatio, 0.5);
    EXPECT_EQ(other.sh, 10);
    EXPECT_EQ(other.sc, 3);
    EXPECT_EQ(other.Ie, 0.65);
}

TEST_F(CondRefrigStateTest, MissingValuesKeepTheStateButTcStillUpdatesTheFluid)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
    pugi::xml_node node = root.append_child("refstate");
    xml.WriteText(node, "tc", true, "35");
    state.SetTe(-10);
    // hfg is zeroed so that the check after loading shows SetTc recomputed it.
    fluid.hfg = 0; // stale properties are recomputed by SetTc
    state.LoadFromXML(xml, root);
    EXPECT_EQ(state.GetTe(), -10);
    EXPECT_EQ(state.GetTc(), 35);
    EXPECT_DOUBLE_EQ(fluid.hfg, lib.LatentHeat(35) * 0.001);
    // Values missing from the element, here te and sh, keep what they held, sh its creation value.
    EXPECT_EQ(state.sh, 7.5);

    // No "refstate": nothing changes.
    TXMLFile none;
    pugi::xml_node bare = none.NewDocument("datafile", "pelkaron", "1.0.0.0");
    state.LoadFromXML(none, bare);
    EXPECT_EQ(state.GetTc(), 35);
    EXPECT_EQ(state.GetTe(), -10);
}

/*
 * Tests the condensing refrigerant fluid over a small library file written for each test. It
 * checks that properties come from the library at the fluid's temperature, the temperature clamp,
 * the flux range, refrigerant selection, and round trips through streams and XML. The fluid and
 * the library share the current refrigerant: selecting one, reading a stream or loading XML
 * changes the library's selection, which the tests check after each step.
 */
#include "thermo/CondensingRefrig.h"

#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

using namespace pelkaron;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// R22 plus a second refrigerant that differs in its critical point and
// liquid enthalpy, so a selection shows in the numbers.
std::string WriteLibrary(const TempDir& dir)
{
    // The file goes into the fixture's TempDir; RX differs from R22 in its critical temperature
    // and its liquid enthalpy line.
    WriteFileText(dir.path() / "RefLib8.rdf",
                  "[R22]\nInternalNumber=0\n"
                  "[RX]\nInternalNumber=7\nRNumber=RX\nTCrit=70\n"
                  "lh=190000, 1200, 1.3, 0.01\n");
    return dir.file("RefLib8.rdf");
}

class CondensingRefrigTest : public ::testing::Test {
protected:
    // dir is declared before lib, so the file exists when lib reads it and is removed only after
    // lib is destroyed.
    TempDir dir;
    TRefrigLib lib{WriteLibrary(dir)};
};

} // namespace

TEST_F(CondensingRefrigTest, PropertiesComeFromTheLibraryAtT)
{
    TCondensingRefrig f(lib, "Refrigerant", 40, "R22");
    EXPECT_EQ(f.Name(), "Condensing R22");
    EXPECT_EQ(f.Description(), "Condensing R22");
    EXPECT_EQ(f.Caption, "Refrigerant");
    EXPECT_EQ(f.tfi, 40);
    EXPECT_EQ(f.tfo, 40);
    EXPECT_EQ(f.m, 0);
    EXPECT_EQ(f.Flux, 10);
    // The fluid keeps Cp, Ko and hfg scaled by 0.001 from the library's values, ro as the inverse
    // of the liquid specific volume, and Pr computed from its own stored values.
    EXPECT_DOUBLE_EQ(f.Cp, lib.LiquidCp(40) * 0.001);
    EXPECT_DOUBLE_EQ(f.ro, 1 / lib.LiquidVolume(40));
    EXPECT_DOUBLE_EQ(f.Ko, lib.LiquidConductivity(40) * 0.001);
    EXPECT_DOUBLE_EQ(f.mu, lib.LiquidViscosity(40));
    EXPECT_DOUBLE_EQ(f.mug, lib.VaporViscosity(40));
    EXPECT_DOUBLE_EQ(f.vv, lib.VaporVolume(40));
    EXPECT_DOUBLE_EQ(f.hfg, lib.LatentHeat(40) * 0.001);
    EXPECT_DOUBLE_EQ(f.Pr, f.Cp * f.mu / f.Ko);
    EXPECT_DOUBLE_EQ(f.GetP(), lib.SatPressure(40));
    EXPECT_EQ(f.TempClamped, 0);

    // SetP inverts the saturation curve: the pressure at 30 °C moves t to 30, and tfi and tfo move
    // with it.
    f.SetP(lib.SatPressure(30));
    EXPECT_NEAR(f.t, 30, 1e-9);
    EXPECT_EQ(f.tfi, f.t);
    EXPECT_EQ(f.tfo, f.t);
    EXPECT_DOUBLE_EQ(f.hfg, lib.LatentHeat(f.t) * 0.001);
}

TEST_F(CondensingRefrigTest, TemperatureAboveTheRangeIsClamped)
{
    TCondensingRefrig f(lib, "", 40, "R22");
    // 120 is out of range. t keeps 120 and TempClamped is set, while the expectations show Cp read
    // at 88.88 and the pressure at the 20 °C saturation value.
    f.SetT(120);
    EXPECT_EQ(f.t, 120);
    EXPECT_EQ(f.TempClamped, 1);
    EXPECT_DOUBLE_EQ(f.Cp, lib.LiquidCp(88.88) * 0.001);
    EXPECT_DOUBLE_EQ(f.GetP(), lib.SatPressure(20));
    f.SetT(40); // an update never clears the flag
    EXPECT_EQ(f.TempClamped, 1);
    // Within 0.1 K of the limit: no flag on a fresh fluid.
    TCondensingRefrig g(lib, "", -60.05, "R22");
    // -60.05 lies within 0.1 K of the lower limit, so a fresh fluid is not flagged, although the
    // pressure still shows the out-of-range value.
    EXPECT_EQ(g.TempClamped, 0);
    EXPECT_DOUBLE_EQ(g.GetP(), lib.SatPressure(20)); // below MinTemperature
}

TEST_F(CondensingRefrigTest, FluxIsKeptWithinItsRange)
{
    TCondensingRefrig f(lib, "", 40, "R22");
    const struct {
        double in, out;
    } cases[] = {{0, 10}, {-5, 10}, {2e6, 100}, {1e6, 1e6}, {25, 25}};
    for (auto c : cases) {
        f.Flux = c.in;
        f.UpdateProperties();
        EXPECT_EQ(f.Flux, c.out) << c.in;
    }
}

TEST_F(CondensingRefrigTest, RefrigerantSelectionSetsTheCaption)
{
    TCondensingRefrig f(lib, "x", 40, "R22");
    // The lookup ignores case: "rx" selects RX, and the name, the caption and the library all take
    // the library's spelling.
    f.SetRefName("rx");
    EXPECT_EQ(f.RefName(), "RX");
    EXPECT_EQ(f.Caption, "RX");
    EXPECT_EQ(lib.Refrigerant(), "RX");
    EXPECT_EQ(f.Name(), "Condensing RX");
    f.SetRefIndex(0);
    EXPECT_EQ(f.Caption, "R22");
    EXPECT_EQ(f.RefIndex(), 0);
}

TEST_F(CondensingRefrigTest, StreamRoundTripSelectsTheRefrigerant)
{
    TCondensingRefrig a(lib, "Cond", 45, "RX");
    a.m = 0.05;
    a.Flux = 3.5;
    a.CondRate = 0.0123;
    TStreamWriter w;
    a.WriteStream(w);

    // The library is switched back to R22 first, so the check below shows that reading the stream
    // selects RX again.
    lib.SetRefrigerant("R22");
    TCondensingRefrig b(lib, "other", 20, "R22");
    TStreamReader r(w.Data());
    b.ReadStream(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(lib.Refrigerant(), "RX");
    EXPECT_EQ(b.Caption, "Cond");
    EXPECT_EQ(b.t, 45);
    EXPECT_EQ(b.m, 0.05);
    EXPECT_EQ(b.Flux, 3.5);
    EXPECT_EQ(b.hfg, a.hfg);
    EXPECT_EQ(b.vv, a.vv);
    EXPECT_EQ(b.Cp, a.Cp);
    EXPECT_EQ(b.CondRate, 0.0123);

    // A stream cut anywhere is an error; nothing changes, not even the library.
    lib.SetRefrigerant("R22");
    // Cuts at the start, in the middle and one byte short of the end.
    for (size_t cut : {size_t{0}, w.Data().size() / 2, w.Data().size() - 1}) {
        TCondensingRefrig c(lib, "kept", 20, "R22");
        TStreamReader shortReader(std::string_view(w.Data()).substr(0, cut));
        try {
            c.ReadStream(shortReader);
            ADD_FAILURE() << "read a stream cut at " << cut;
        } catch (const EStreamError& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
        EXPECT_EQ(c.Caption, "kept");
        EXPECT_EQ(c.t, 20);
        EXPECT_EQ(c.CondRate, 0);
        // The library stays on R22, so a refrigerant read from a broken stream is never applied.
        EXPECT_EQ(lib.Refrigerant(), "R22");
    }
}

TEST_F(CondensingRefrigTest, XmlRoundTripInsideItsOwnElement)
{
    TCondensingRefrig a(lib, "Cond", 45, "RX");
    a.m = 0.0494;
    a.CondRate = 0.00012345;
    TempDir out;
    {
        TXMLFile xml;
        // The file is named in a scratch folder, so Save writes a real file that the second
        // TXMLFile reads back.
        xml.SetFileName(out.file("coil.aqx"));
        pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
        a.SaveToXML(xml, root);
        ASSERT_TRUE(root.child("condrefrig"));
        EXPECT_FALSE(root.child("t")); // every value inside "condrefrig"
        EXPECT_STREQ(root.child("condrefrig").child("RNum").text().get(), "RX");
        EXPECT_STREQ(root.child("condrefrig").child("CondRate").text().get(), "0.00012345");
        RecordingMessages messages;
        ASSERT_TRUE(xml.Save(messages));
    }

    lib.SetRefrigerant("R22");
    TCondensingRefrig b(lib, "other", 20, "R22");
    TXMLFile xml(out.file("coil.aqx"));
    b.LoadFromXML(xml, xml.Root());
    EXPECT_EQ(lib.Refrigerant(), "RX");
    EXPECT_EQ(b.Caption, "Cond");
    EXPECT_EQ(b.t, 45);
    // m comes back as 0.049 because 0.0494 is saved with three decimals.
    EXPECT_DOUBLE_EQ(b.m, 0.049);
    EXPECT_NEAR(b.hfg, a.hfg, 0.0005);
    EXPECT_DOUBLE_EQ(b.CondRate, 0.00012345);

    // Without "RNum" the library keeps its refrigerant; without "condrefrig"
    // nothing changes at all.
    xml.Root().child("condrefrig").remove_child("RNum");
    lib.SetRefrigerant("R22");
    b.LoadFromXML(xml, xml.Root());
    EXPECT_EQ(lib.Refrigerant(), "R22");
    xml.Root().remove_child("condrefrig");
    b.Caption = "mine";
    b.LoadFromXML(xml, xml.Root());
    EXPECT_EQ(b.Caption, "mine");
}

TEST_F(CondensingRefrigTest, FluxReadAsZeroBecomesTenOnUpdate)
{
    TCondensingRefrig a(lib, "Cond", 45, "R22");
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
    a.SaveToXML(xml, root);
    // The saved Flux is replaced with 0.
    xml.WriteText(root.child("condrefrig"), "Flux", true, "0");
    a.LoadFromXML(xml, root);
    // Loading takes 0 as it is; the range is applied only by the update that the next SetT runs,
    // which turns it into 10.
    EXPECT_EQ(a.Flux, 0);
    a.SetT(40);
    EXPECT_EQ(a.Flux, 10);
}

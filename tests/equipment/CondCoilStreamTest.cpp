// The condenser coil in the component stream and in XML.

#include "equipment/CondCoil.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace pelkaron {
namespace {

// Compares byte for byte, so a record holding NaN compares equal to its own copy, which == on the
// fields would not.
bool SameRecord(const TAirState& a, const TAirState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Tests compare these strings to show whether anything in a coil changed.
std::string StreamOf(const TCondCoil& coil)
{
    TStreamWriter w;
    coil.WriteStream(w);
    return w.Take();
}

class CondCoilStream : public ::testing::Test {
protected:
    // Solving the duty once gives the written coil results (Qt, leaving air, refrigerant flow) to
    // carry through the stream.
    CondCoilStream()
    {
        written.SetAirOnText("33/22");
        written.SetPressure(97.0);
        written.SetFaceVelocity(2.2);
        written.SetCircuits(11.5);
        written.Duty(2.0, 47.0);
    }

    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil written{lib, nullptr, "Default", 6.5, "700 x 1500 4r 11f 12c", 4};
    // Built with another geometry and subcooling, so a round trip must overwrite both; 777 checks
    // the subcooling of 6.5.
    TCondCoil read{lib, nullptr, "Default", 5.0, "544 x 720 4r 12f 14c", 4};
};

TEST_F(CondCoilStream, RoundTrip)
{
    const std::string data = StreamOf(written);
    TStreamReader in(data);
    read.ReadStream(in);
    EXPECT_TRUE(in.AtEnd());

    EXPECT_EQ(read.Qt, written.Qt);
    EXPECT_EQ(read.Qs, written.Qs);
    EXPECT_EQ(read.Geometry().Rec(), written.Geometry().Rec());
    EXPECT_EQ(read.GetModel(), written.GetModel());
    EXPECT_EQ(read.Model, written.GetModel());
    EXPECT_TRUE(SameRecord(read.AirOn(), written.AirOn()));
    EXPECT_TRUE(SameRecord(read.AirOff(), written.AirOff()));
    EXPECT_EQ(read.AirMass(), written.AirMass());
    EXPECT_DOUBLE_EQ(read.FaceVelocity(), written.FaceVelocity());
    EXPECT_EQ(read.Ao, written.Ao);
    EXPECT_EQ(read.CondState().sc, 6.5);
    EXPECT_EQ(read.CondState().GetTc(), 47.0);
    EXPECT_EQ(read.CondFluid().m, written.CondFluid().m);
    EXPECT_EQ(read.CondFluid().Flux, written.CondFluid().Flux);
    // Writing the coil that was read gives the same bytes.
    EXPECT_EQ(StreamOf(read), data);

    // The coil read solves as the one written.
    EXPECT_NEAR(read.Duty(2.0, 47.0), written.Duty(2.0, 47.0), 1e-9);

    // Through the port the unit uses.
    TStreamWriter w;
    // The port the unit writes through gives the same bytes as WriteStream.
    static_cast<const CondenserPort&>(written).WriteData(w);
    EXPECT_EQ(w.Data(), StreamOf(written));
}

TEST_F(CondCoilStream, TruncatedOrBrokenStreamsChangeNothing)
{
    const std::string data = StreamOf(written);
    const std::string before = StreamOf(read);
    // Every shorter prefix of the stream must throw and must leave the coil unchanged, so a
    // partial read applies none of its values.
    for (std::size_t n = 0; n < data.size(); ++n) {
        TStreamReader in(std::string_view(data).substr(0, n));
        EXPECT_THROW(read.ReadStream(in), EStreamError) << n;
        ASSERT_EQ(StreamOf(read), before) << n;
    }
    // The library's refrigerant is also unchanged by the failed reads.
    EXPECT_EQ(lib.Refrigerant(), "R22");

    // A stored air record with a value that is not a number.
    TStreamWriter w;
    // Written in the order of a coil's stream: two floats, the geometry, the entering and leaving
    // air records field by field, then a last float, with the entering air's k set to NaN.
    w.WriteFloat(1.0);
    w.WriteFloat(1.0);
    written.Geometry().WriteStream(w);
    TAirState bad = written.AirOn();
    bad.k = std::numeric_limits<double>::quiet_NaN();
    for (const TAirState* s : {&bad, &written.AirOff()}) {
        for (int i = 0; i < TAirState::kFieldCount; ++i)
            w.WriteRawDouble(s->field(i));
    }
    w.WriteFloat(1.0);
    TStreamReader in(w.Data());
    try {
        read.ReadStream(in);
        ADD_FAILURE() << "a NaN in the air record was read";
    } catch (const EStreamError& e) {
        // The error names the entering air record.
        EXPECT_NE(std::string(e.what()).find("entering air"), std::string::npos) << e.what();
    }
    EXPECT_EQ(StreamOf(read), before);
}

TEST_F(CondCoilStream, Xml)
{
    test::TempDir dir;
    RecordingMessages messages;
    {
        TXMLFile xml;
        xml.SetFileName(dir.file("coil.aqx"));
        const pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
        written.SaveToXML(xml, root);
        written.SaveToXML(xml, root); // saving again replaces
        ASSERT_TRUE(xml.Save(messages));
    }
    const std::string text = test::ReadFileText(dir.path() / "coil.aqx");
    // First and last occurrence are the same, so only one condcoil element remains.
    EXPECT_EQ(text.find("<condcoil>"), text.rfind("<condcoil>"));
    for (const char* element : {"<Qt>", "<e>", "<Ntu>", "<Cr>", "<finandtube>", "<air>", "<Pa>97.000</Pa>",
                                "<MassFlow>", "<refstate>", "<condrefrig>", "<sc>6.500</sc>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;

    TXMLFile xml(dir.file("coil.aqx"));
    read.LoadFromXML(xml, xml.Root());
    EXPECT_EQ(read.Geometry().Rec(), written.Geometry().Rec());
    // The XML holds three decimals (Pa is written as 97.000), hence the tolerance of 5e-4.
    EXPECT_NEAR(read.Qt, written.Qt, 5e-4);
    EXPECT_NEAR(read.e, written.e, 5e-4);
    EXPECT_NEAR(read.Ntu, written.Ntu, 5e-4);
    EXPECT_EQ(read.AirOn().pa, 97.0);
    EXPECT_EQ(read.AirOff().pa, 97.0);
    EXPECT_NEAR(read.AirOn().db, 33.0, 5e-4);
    EXPECT_NEAR(read.AirOn().wb, 22.0, 5e-4);
    EXPECT_NEAR(read.AirOff().db, written.AirOff().db, 5e-4);
    EXPECT_NEAR(read.AirOff().wb, written.AirOff().wb, 5e-4);
    EXPECT_NEAR(read.AirMass(), written.AirMass(), 5e-4);
    EXPECT_EQ(read.CondState().GetTc(), 47.0);
    EXPECT_EQ(read.CondState().GetTe(), 2.0);
    EXPECT_EQ(read.CondState().sc, 6.5);
    // The duty is solved from inputs rounded to three decimals, so only 1e-2 agreement is
    // expected.
    EXPECT_NEAR(read.Duty(2.0, 47.0), written.Duty(2.0, 47.0), 1e-2);
}

TEST_F(CondCoilStream, XmlWithoutOrWithPartsMissing)
{
    test::TempDir dir;
    const std::string before = StreamOf(read);
    test::WriteFileText(dir.path() / "a.aqx", "<datafile><other/></datafile>");
    TXMLFile none(dir.file("a.aqx"));
    // A document without a condcoil element leaves the coil as it was.
    read.LoadFromXML(none, none.Root());
    EXPECT_EQ(StreamOf(read), before);

    // Only an air element: the rest keeps its values, the exchanger's results
    // read as 0, and a pressure that is no pressure keeps the records' one.
    read.Qt = 3.0;
    test::WriteFileText(dir.path() / "b.aqx",
                        "<datafile><condcoil><air><Pa>-5</Pa><dbi>28</dbi><MassFlow>1.5</MassFlow></air>"
                        "</condcoil></datafile>");
    TXMLFile partial(dir.file("b.aqx"));
    const TModelRec rec = read.Geometry().Rec();
    read.LoadFromXML(partial, partial.Root());
    EXPECT_EQ(read.Geometry().Rec(), rec);
    EXPECT_EQ(read.Qt, 0.0);
    // The Pa of -5 is refused, so the pressure stays 101.325.
    EXPECT_EQ(read.AirOn().pa, 101.325);
    EXPECT_EQ(read.AirOn().db, 28.0);
    EXPECT_EQ(read.AirMass(), 1.5);
    EXPECT_EQ(read.Duty(5.0, 40.0) > 0.0, true);
}

} // namespace
} // namespace pelkaron

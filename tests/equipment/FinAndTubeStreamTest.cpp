// The fin-and-tube geometry in the component stream (three versions and the
// older raw record) and in XML.

#include "equipment/FinAndTube.h"

#include "ModelRecPrint.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "equipment/CoilMaterials.h"
#include "persist/ComponentStream.h"
#include "persist/XmlFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;
using pelkaron::test::WriteFileText;

namespace {

// A geometry with every field away from its default.
TModelRec Unusual()
{
    TModelRec r;
    r.Mnf = "Acme";
    r.Tube = 107;
    r.Model = "7 mm";
    r.Code = caCD;
    r.fHeight = 0.609;
    r.fLength = 1.2345;
    r.Rows = 3;
    r.fpi = 14.5;
    r.Circ = 12;
    r.cb = 1;
    r.Sx = 0.0127;
    r.Sy = 0.021;
    r.tp = 1;
    r.ID = 0.0065;
    r.OD = 0.007;
    r.tf = 0.0001;
    r.fc = 1.12;
    r.ft = 1.5;
    r.Rifle = true;
    r.Sections = 2;
    r.Mf = kEpoxyAluminium;
    r.Mt = kCopper;
    r.Mc = kStainlessSteel;
    r.tc = 0.0012;
    return r;
}

TFinAndTube Geometry(const TModelRec& r, TCoilMakers* makers = nullptr)
{
    TFinAndTube g(makers);
    EXPECT_TRUE(g.AssignModel(r));
    return g;
}

std::string StreamOf(const TFinAndTube& g)
{
    TStreamWriter w;
    g.WriteStream(w);
    return w.Take();
}

// An older stream written by hand: version 1 has neither Model, cb nor ft;
// version 2 adds cb.
std::string OlderStream(int version, const TModelRec& r)
{
    TStreamWriter w;
    w.WriteString(version == 1 ? "FAT 1.0.0.1" : "FAT 1.0.0.2");
    w.WriteString(r.Mnf);
    w.WriteInteger(r.Tube);
    w.WriteInteger(r.Code);
    w.WriteFloat(r.fHeight);
    w.WriteFloat(r.fLength);
    w.WriteFloat(r.Rows + 0.75); // a float count: read back truncated
    w.WriteDouble(r.fpi);        // any float tag will do
    w.WriteInteger(static_cast<int>(r.Circ));
    if (version == 2)
        w.WriteInteger(r.cb);
    w.WriteInteger(r.Serp);
    w.WriteFloat(r.Sx);
    w.WriteFloat(r.Sy);
    w.WriteInteger(r.tp);
    w.WriteFloat(r.ID);
    w.WriteFloat(r.OD);
    w.WriteFloat(r.tf);
    w.WriteFloat(r.fc);
    w.WriteBoolean(r.Rifle);
    w.WriteInteger(r.Sections);
    w.WriteInteger(r.Mf);
    w.WriteInteger(r.Mt);
    w.WriteInteger(r.Mc);
    w.WriteFloat(r.tc);
    return w.Take();
}

// A database that lists the maker "Acme" with the 7 mm model of Unusual().
struct AcmeDb {
    TempDir dir;
    RecordingMessages messages;
    TCoilMakers makers{dir.file("CoilMakers.xml"), messages};
    AcmeDb()
    {
        WriteFileText(dir.path() / "CoilMakers.xml", R"(<catalog>
  <item><maker>Acme</maker>
    <model name="7 mm" d="107"><fin t="0.1" f="1.12"/><tube id="6.5" od="7" f="1.5"/>
      <pat sx="12.7" sy="21" kind="In-line"/><circ basis="depth"/></model>
    <model name="3/8 inch" d="3"><fin t="0.12"/><tube id="8.915" od="9.525"/><pat sx="22" sy="25.4"/></model>
  </item></catalog>)");
    }
};

TEST(FinAndTubeStreamTest, CurrentVersionReadsBackIdentically)
{
    const TFinAndTube written = Geometry(Unusual());
    const std::string bytes = StreamOf(written) + StreamOf(TFinAndTube());
    TStreamReader in(bytes);
    TFinAndTube read;
    read.ReadStream(in);
    EXPECT_EQ(read.Rec(), written.Rec());
    EXPECT_EQ(read.Description(), written.Description());
    // The next object starts right after it.
    TFinAndTube second = Geometry(Unusual());
    second.ReadStream(in);
    EXPECT_EQ(second.Rec(), TFinAndTube().Rec());
    EXPECT_TRUE(in.AtEnd());

    // With a database that lists the model, nothing changes either.
    AcmeDb db;
    TFinAndTube withDb(&db.makers);
    TStreamReader again(bytes);
    withDb.ReadStream(again);
    EXPECT_EQ(withDb.Rec(), written.Rec());
}

TEST(FinAndTubeStreamTest, OlderVersionsFillWhatTheyLack)
{
    TModelRec r = Unusual();
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        const std::string bytes = OlderStream(version, r);
        TStreamReader in(bytes);
        TFinAndTube g = Geometry(Unusual());
        g.ReadStream(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(g.Rec().Model, "");
        EXPECT_DOUBLE_EQ(g.Rec().ft, 1.0);
        EXPECT_EQ(g.Rec().cb, version == 1 ? 0 : 1);
        EXPECT_EQ(g.Rec().Rows, 3);
        EXPECT_DOUBLE_EQ(g.Rec().fpi, 14.5);
        EXPECT_DOUBLE_EQ(g.Rec().Circ, 12);
        EXPECT_DOUBLE_EQ(g.Rec().tc, r.tc);
        EXPECT_EQ(g.Rec().Mc, kStainlessSteel);
    }
}

TEST(FinAndTubeStreamTest, OlderStreamIsCompletedFromTheDatabase)
{
    AcmeDb db;
    TModelRec r = Unusual();
    const std::string bytes = OlderStream(2, r);
    TStreamReader in(bytes);
    TFinAndTube g(&db.makers);
    g.ReadStream(in);
    // The database names the model and gives its tube factor.
    EXPECT_EQ(g.Rec().Model, "7 mm");
    EXPECT_EQ(g.Rec().Tube, 107);
    EXPECT_DOUBLE_EQ(g.Rec().ft, 1.5);
}

TEST(FinAndTubeStreamTest, RawRecordOfAKnownMaker)
{
    AcmeDb db;
    TModelRec r = Unusual();
    r.cb = 0;
    r.tp = 0;
    r.fpi = 12;
    // Lengths as the database reads them (millimetres / 1000), so that its
    // model completes the record without changing a bit.
    r.Sx = 22 / 1000.0;
    r.Sy = 25.4 / 1000.0;
    r.ID = 8.915 / 1000.0;
    r.OD = 9.525 / 1000.0;
    r.tf = 0.12 / 1000.0;
    r.fc = 1.0;
    r.ft = 1.0;
    r.Model.clear();
    r.Tube = 3;
    const TFinAndTube written = Geometry(r);
    TStreamWriter w;
    w.WriteFloat(12.5); // what a coil writes before its geometry
    written.WriteRawRecord(w);
    const std::string bytes = w.Take();
    ASSERT_EQ(bytes.size(), 11u + TFinAndTube::kRawRecordSize); // tag and 10-byte float first

    TStreamReader in(bytes);
    EXPECT_DOUBLE_EQ(in.ReadFloat(), 12.5);
    TFinAndTube g(&db.makers, caHR);
    g.ReadStream(in);
    EXPECT_TRUE(in.AtEnd());
    TModelRec expected = r;
    expected.Code = caHR;        // a raw record leaves the application code as it was
    expected.Model = "3/8 inch"; // completed from the database
    EXPECT_EQ(g.Rec(), Geometry(expected).Rec());

    // Fins per inch are whole numbers in the raw record.
    TModelRec fractional = r;
    fractional.fpi = 12.7;
    TStreamWriter w2;
    Geometry(fractional).WriteRawRecord(w2);
    TStreamReader in2(w2.Data());
    g.ReadStream(in2);
    EXPECT_DOUBLE_EQ(g.Rec().fpi, 12);

    // Without the maker in the database the same bytes are no geometry.
    TFinAndTube noDb;
    TStreamReader in3(w2.Data());
    EXPECT_THROW(noDb.ReadStream(in3), EStreamError);
    EXPECT_EQ(noDb.Rec(), TFinAndTube().Rec());
}

TEST(FinAndTubeStreamTest, TruncatedStreamsFailCleanly)
{
    AcmeDb db;
    const TFinAndTube source = Geometry(Unusual());
    std::string raw;
    {
        TModelRec r = Unusual();
        r.Mnf = "Acme";
        TStreamWriter w;
        Geometry(r).WriteRawRecord(w);
        raw = w.Take();
    }
    for (const std::string& bytes : {StreamOf(source), OlderStream(1, Unusual()), raw}) {
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::string cut = bytes.substr(0, n);
            TStreamReader in(cut);
            TFinAndTube g(&db.makers);
            EXPECT_THROW(g.ReadStream(in), EStreamError) << n;
            EXPECT_EQ(g.Rec(), TFinAndTube().Rec()) << n;
        }
    }
}

TEST(FinAndTubeStreamTest, MalformedStreamsNameTheFault)
{
    auto fault = [](const std::string& bytes) -> std::string {
        TStreamReader in(bytes);
        TFinAndTube g;
        try {
            g.ReadStream(in);
        } catch (const EStreamError& e) {
            EXPECT_EQ(g.Rec(), TFinAndTube().Rec());
            return e.what();
        }
        return "no error";
    };
    TStreamWriter version;
    version.WriteString("FAT 9.9");
    EXPECT_NE(fault(version.Take()).find("FAT 9.9"), std::string::npos);

    TModelRec bad = Unusual();
    bad.OD = 0.006; // below the inside diameter
    EXPECT_NE(fault(OlderStream(2, bad)).find("outside diameter"), std::string::npos);
    bad = Unusual();
    bad.Mf = 17;
    EXPECT_NE(fault(OlderStream(2, bad)).find("material"), std::string::npos);
    bad = Unusual();
    bad.fpi = 0;
    EXPECT_NE(fault(OlderStream(2, bad)).find("fin density"), std::string::npos);
    bad.fpi = 1001; // fins a hair thick, thousands per inch
    bad.tf = 1e-7;
    EXPECT_NE(fault(OlderStream(2, bad)).find("fins per inch"), std::string::npos);
    // Found by fuzzing: 4.4e12 fins per inch of 5e-15 m passed every check and
    // then overflowed the raw record's integer.
    EXPECT_NE(
        fault(ReadFileText(test::TestDataDir() / "fuzz" / "geometry_stream-fpi-beyond-int")).find("fins per inch"),
        std::string::npos);

    // A float where an integer belongs.
    TStreamWriter w;
    w.WriteString("FAT 1.0.0.3");
    w.WriteString("Default");
    w.WriteString("");
    w.WriteFloat(4);
    EXPECT_NE(fault(w.Take()), "no error");
    // Rows beyond any coil.
    TStreamWriter huge;
    huge.WriteString("FAT 1.0.0.1");
    huge.WriteString("Default");
    huge.WriteInteger(4);
    huge.WriteInteger(0);
    huge.WriteFloat(0.5);
    huge.WriteFloat(0.7);
    huge.WriteFloat(1e300);
    EXPECT_NE(fault(huge.Take()).find("rows"), std::string::npos);
}

TEST(FinAndTubeStreamTest, CorruptedBytesGiveAnErrorOrAUsableCoil)
{
    AcmeDb db;
    std::string raw;
    {
        TStreamWriter w;
        Geometry(Unusual()).WriteRawRecord(w);
        raw = w.Take();
    }
    for (const std::string& good : {StreamOf(Geometry(Unusual())), raw}) {
        for (std::size_t i = 0; i < good.size(); ++i) {
            for (unsigned char value : {0x00, 0x01, 0x05, 0x7F, 0x80, 0xFF}) {
                std::string bytes = good;
                bytes[i] = static_cast<char>(value);
                TStreamReader in(bytes);
                TFinAndTube g(&db.makers);
                try {
                    g.ReadStream(in);
                } catch (const EStreamError&) {
                    EXPECT_EQ(g.Rec(), TFinAndTube().Rec());
                    continue;
                }
                EXPECT_TRUE(std::isfinite(g.Weight()) && g.Weight() > 0) << i;
                EXPECT_TRUE(g.SurfaceEfficiency() > 0 && g.SurfaceEfficiency() < 1) << i;
                EXPECT_FALSE(g.ManufacturingReport().empty());
            }
        }
    }
    EXPECT_TRUE(db.messages.messages.empty());
}

TEST(FinAndTubeStreamTest, XmlRoundTripThroughAFile)
{
    TempDir dir;
    RecordingMessages messages;
    const TFinAndTube written = Geometry(Unusual());
    {
        TXMLFile xml;
        xml.SetFileName(dir.file("coil.aqx"));
        const pugi::xml_node root = xml.NewDocument("datafile", "pelkaron", "1.0.0.0");
        written.SaveToXML(xml, root);
        written.SaveToXML(xml, root); // saving again replaces, never duplicates
        ASSERT_TRUE(xml.Save(messages));
    }
    const std::string text = ReadFileText(dir.path() / "coil.aqx");
    EXPECT_EQ(text.find("<finandtube>"), text.rfind("<finandtube>"));
    EXPECT_NE(text.find("<Code caption=\"CD\">4</Code>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Serp caption=\"4\">"), std::string::npos) << text; // 12 circuits, 3 rows
    EXPECT_NE(text.find("<Mf caption=\"Ale\">5</Mf>"), std::string::npos);
    EXPECT_NE(text.find("<Mc caption=\"SS\">4</Mc>"), std::string::npos);
    EXPECT_NE(text.find("<fpi>14.500</fpi>"), std::string::npos);
    EXPECT_NE(text.find("<Rifle>true</Rifle>"), std::string::npos);

    TXMLFile xml(dir.file("coil.aqx"));
    TFinAndTube read;
    EXPECT_TRUE(read.LoadFromXML(xml, xml.Root()));
    EXPECT_EQ(read.Rec(), written.Rec());
}

TEST(FinAndTubeStreamTest, XmlReadsKeepCurrentValuesForMissingOrMalformedOnes)
{
    TempDir dir;
    WriteFileText(dir.path() / "c.xml", R"(<datafile><finandtube>
    <Rows>6</Rows><fHeight>tall</fHeight><Rifle>maybe</Rifle><Mnf>Elsewhere</Mnf>
  </finandtube></datafile>)");
    TXMLFile xml(dir.file("c.xml"));
    TFinAndTube g = Geometry(Unusual());
    EXPECT_TRUE(g.LoadFromXML(xml, xml.Root()));
    TModelRec expected = Unusual();
    expected.Rows = 6;
    expected.Mnf = "Elsewhere";
    EXPECT_EQ(g.Rec(), Geometry(expected).Rec());

    // No element, or no parent: nothing changes.
    TFinAndTube h = Geometry(Unusual());
    TXMLFile empty;
    EXPECT_TRUE(h.LoadFromXML(empty, empty.Root()));
    const pugi::xml_node other = xml.FindPath(xml.Root(), {"elsewhere"}, true);
    EXPECT_TRUE(h.LoadFromXML(xml, other));
    EXPECT_EQ(h.Rec(), Geometry(Unusual()).Rec());
}

TEST(FinAndTubeStreamTest, XmlThatDescribesNoCoilIsRefused)
{
    TempDir dir;
    WriteFileText(dir.path() / "c.xml", R"(<datafile><finandtube>
    <ID>0.02</ID><Mt>9</Mt></finandtube></datafile>)");
    TXMLFile xml(dir.file("c.xml"));
    TFinAndTube g = Geometry(Unusual());
    EXPECT_FALSE(g.LoadFromXML(xml, xml.Root()));
    EXPECT_EQ(g.TakeError(), 1);
    EXPECT_EQ(g.Rec(), Geometry(Unusual()).Rec());
}

TEST(FinAndTubeStreamTest, XmlGeometryTheDatabaseLacksIsKept)
{
    AcmeDb db;
    TModelRec r = Unusual();
    r.Sx = 0.0135; // no Acme model has this pitch
    r.Model = "special";
    TempDir dir;
    RecordingMessages messages;
    TXMLFile out;
    out.SetFileName(dir.file("c.xml"));
    Geometry(r).SaveToXML(out, out.NewDocument("datafile", "p", "1"));
    ASSERT_TRUE(out.Save(messages));

    TXMLFile in(dir.file("c.xml"));
    TFinAndTube g(&db.makers);
    ASSERT_TRUE(g.LoadFromXML(in, in.Root()));
    EXPECT_EQ(g.Rec(), Geometry(r).Rec());
    EXPECT_TRUE(db.messages.messages.empty());
}

} // namespace

// A value that the coil data file's XML form would write as zero (lengths in
// metres to 7 decimals, fin density to 3, area factors to 4) is refused when
// read, so no file is accepted that could not be read back once saved.
TEST(FinAndTubeXml, AValueTheFileWouldRoundToZeroIsRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(TModelRec&);
    };
    const Case cases[] = {
        {"inside diameter", [](TModelRec& r) { r.ID = 1e-9; }},
        {"fin thickness", [](TModelRec& r) { r.tf = 4e-8; }},
        {"tube pitch", [](TModelRec& r) { r.Sx = 3e-8; }},
        {"finned height", [](TModelRec& r) { r.fHeight = 2e-8; }},
        {"fin density", [](TModelRec& r) { r.fpi = 0.0004; }},
        {"area factor", [](TModelRec& r) { r.fc = 0.00004; }},
    };
    ASSERT_EQ(CheckModelRec(Unusual()), "");
    for (const Case& c : cases) {
        TModelRec r = Unusual();
        c.spoil(r);
        EXPECT_NE(CheckModelRec(r), "") << c.what;
    }
}

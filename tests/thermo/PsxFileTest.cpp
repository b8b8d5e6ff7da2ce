// The moist-air state file: round trip, damaged files refused with the state kept,
// and the XML copy of a state.

#include "thermo/PsxFile.h"
#include "base/ByteOrder.h"
#include "support/TestSupport.h"
#include "thermo/AirStateTable.h"
#include "thermo/Psychrometrics.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <limits>

using namespace pelkaron;

namespace {

// Builds a full state from dry bulb and wet bulb (mode 0) at pressure pa. SetState leaves the mass
// flow as it was, so 1.25 is set afterwards and the file must carry it like any other field.
TAirState StateOf(double pa, double db, double wb)
{
    TAirState s;
    TPsychrometrics psy;
    psy.SetState(s, pa, db, wb, 0);
    s.ma = 1.25;
    return s;
}

// The bytes of s with field `field` replaced by value.
std::string WithField(const TAirState& s, int field, double value)
{
    // Each field is one 8-byte double, so field n starts at byte 8n. The dry bulb, field 1, fills
    // bytes 8 to 15.
    std::string bytes = EncodePsx(s);
    std::string v;
    AppendDoubleLE(v, value);
    // Patching the encoded bytes gives a record that is inconsistent with the rest of its state,
    // which is what the decoder's checks must catch.
    bytes.replace(static_cast<std::size_t>(8 * field), 8, v);
    return bytes;
}

} // namespace

TEST(PsxFile, RoundTripsTheRecordByteForByte)
{
    const TAirState s = StateOf(101.325, 25.0, 17.0);
    const std::string bytes = EncodePsx(s);
    // The record is 15 doubles of 8 bytes. The damaged cases below show the size is 120 bytes,
    // since 121 is one byte too many.
    ASSERT_EQ(bytes.size(), kPsxFileSize);
    // Little-endian doubles in the record's order, whatever the machine.
    EXPECT_EQ(LoadDoubleLE(reinterpret_cast<const unsigned char*>(bytes.data()) + 8), 25.0);
    TAirState read;
    // An empty string means the decode succeeded; any text is the reason it failed.
    EXPECT_EQ(DecodePsx(bytes, read), "");
    // memcmp compares every byte of the 15 doubles, so even a change in the sign of a zero would
    // fail.
    EXPECT_EQ(std::memcmp(&read, &s, sizeof s), 0);

    test::TempDir dir;
    SavePsxFile(dir.file("air.psx"), s);
    TAirState loaded;
    EXPECT_EQ(LoadPsxFile(dir.file("air.psx"), loaded), "");
    // The file round trip is compared through the encoded bytes, which hold every field exactly.
    EXPECT_EQ(EncodePsx(loaded), bytes);
}

TEST(PsxFile, RefusesDamagedFilesAndKeepsTheState)
{
    const TAirState good = StateOf(95.0, 30.0, 20.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault; // a part of the reason
    };
    // Size is checked first (0, 96, which is 12 fields, and 121 bytes), then each field's
    // finiteness, then the row's bounds, such as pressure 60 to 130 kPa. Consistency comes last: a
    // wet bulb above the dry bulb, or an enthalpy that does not match the rest. So a record of all
    // zeros fails on its pressure.
    const Case cases[] = {
        {"empty", "", "size 0 bytes"},
        {"truncated", EncodePsx(good).substr(0, 96), "size 96 bytes"},
        {"one byte too many", EncodePsx(good) + "x", "size 121 bytes"},
        {"NaN dry bulb", WithField(good, TAirState::fDb, nan), "dry bulb is not a number"},
        {"infinite mass flow", WithField(good, TAirState::fMa, std::numeric_limits<double>::infinity()),
         "air mass flow is not a number"},
        {"pressure below the row's bounds", WithField(good, TAirState::fPa, 20.0), "pressure 20 outside 60"},
        {"pressure above them", WithField(good, TAirState::fPa, 500.0), "pressure 500 outside"},
        {"absurd dry bulb", WithField(good, TAirState::fDb, 1e300), "dry bulb"},
        {"wet bulb above the dry bulb", WithField(good, TAirState::fWb, 35.0), "Wet Bulb > Dry Bulb"},
        {"enthalpy of another state", WithField(good, TAirState::fHa, 120.0), "enthalpy 120 does not belong"},
        {"relative humidity above 1", WithField(good, TAirState::fRh, 1.5), "relative humidity 1.5 outside"},
        {"zero density", WithField(good, TAirState::fRo, 0.0), "density 0 outside"},
        {"all zero", std::string(kPsxFileSize, '\0'), "pressure 0 outside"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state starts from a different good state than the damaged records, so any partial
        // overwrite would change the bytes compared below.
        TAirState state = StateOf(101.325, 25.0, 17.0);
        const std::string before = EncodePsx(state);
        const std::string fault = DecodePsx(c.bytes, state);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_EQ(EncodePsx(state), before);

        test::WriteFileText(dir.path() / "bad.psx", c.bytes);
        const std::string message = LoadPsxFile(dir.file("bad.psx"), state);
        // LoadPsxFile puts "Invalid file format...\n" before the decoder's reason. rfind at
        // position 0 tests for that prefix.
        EXPECT_EQ(message.rfind("Invalid file format...\n", 0), 0u) << message;
        EXPECT_EQ(EncodePsx(state), before);
    }
    TAirState state;
    // A file that cannot be read gives a read error naming the path instead of a format fault.
    EXPECT_EQ(LoadPsxFile(dir.file("missing.psx"), state), "Error reading file " + dir.file("missing.psx"));
}

TEST(AirStateTable, FieldLinesCarryTheRowsBounds)
{
    const std::vector<std::string> lines = AirStateFieldLines();
    // The 13 lines are a header, a name line and one line for each of the 11 rows. The pressure's
    // bounds, 60 and 130, are the ones the PSX decoder enforces.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Property; Value; Units");
    EXPECT_EQ(lines[1], "Name; %S");
    EXPECT_EQ(lines[2], "Pressure; %0.3f; kPa;; 60; 130");
    EXPECT_EQ(lines[5], "Enthalpy; %0.1f; kJ/kg;; -60.35; 3867.599");
    EXPECT_EQ(lines[12], "Specific Heat; %0.1f; kJ/kg·K;; 0; 0");
}

TEST(AirStateTable, XmlCopyParsesWithItsNameEscaped)
{
    std::vector<TTableRow> rows;
    for (const TAirStateRow& row : kAirStateRows)
        rows.push_back({std::string(row.caption), "1.0", std::string(row.units)});
    // The name holds a quote, an ampersand and angle brackets. All of them must be escaped for the
    // document to parse and for the attribute to read back unchanged.
    const std::string xml = AirStateXml("Air \"A\" & <B>", rows);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);

    pugi::xml_document doc;
    // parse_declaration and parse_pi let pugixml accept the declaration line that the copy starts
    // with.
    ASSERT_TRUE(doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_pi));
    EXPECT_STREQ(doc.child("airstate").child("properties").attribute("name").value(), "Air \"A\" & <B>");
    int items = 0;
    for (pugi::xml_node item : doc.child("airstate").child("properties").children("item")) {
        EXPECT_STREQ(item.attribute("code").value(), std::string(kAirStateRows[items].xmlCode).c_str());
        ++items;
    }
    // There is one item for each entry of kAirStateRows, in the same order, each with its xmlCode.
    EXPECT_EQ(items, 11);
    EXPECT_STREQ(
        doc.child("airstate").child("properties").find_child_by_attribute("code", "rh").attribute("units").value(),
        "%");
}

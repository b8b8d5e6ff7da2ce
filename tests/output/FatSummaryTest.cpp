// The fin-and-tube editor's summary: its rows in order with the values in the
// chosen units, the warning colours, a maker name with HTML characters
// escaped, and the blend of black into the warning colour.

#include "output/FatSummary.h"

#include "equipment/CondCoil.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <string>

namespace pelkaron {
namespace {

// A newline follows every line, including the last.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

TEST(FatSummary, ColoursBlendFromBlackToTheWarning)
{
    // At or below the first limit the colour is black; at or above the second it is #FF4500.
    EXPECT_EQ(SummaryColour(2.4, 2.4, 3.1), "#000000");
    EXPECT_EQ(SummaryColour(2.0, 2.4, 3.1), "#000000");
    EXPECT_EQ(SummaryColour(3.1, 2.4, 3.1), "#FF4500");
    EXPECT_EQ(SummaryColour(9.0, 2.4, 3.1), "#FF4500");
    EXPECT_EQ(SummaryColour(125.0, 0.0, 250.0), "#802300"); // half way: 127.5 -> 128, 34.5 -> 35
    // With the limits reversed, the blend runs downward: 1 is black and 0 is the warning colour.
    EXPECT_EQ(SummaryColour(1.0, 1.0, 0.0), "#000000");     // effectiveness 1: black
    EXPECT_EQ(SummaryColour(0.0, 1.0, 0.0), "#FF4500");
    // NaN gets the warning colour.
    EXPECT_EQ(SummaryColour(std::nan(""), 0.0, 1.0), "#FF4500");
}

class FatSummaryTest : public ::testing::Test {
protected:
    FatSummaryTest()
    {
        coil.SetAirOnText("35/24");
        coil.SetFaceVelocity(2.5);
        // The condensing temperature is set directly here instead of solving with Duty.
        coil.CondState().SetTc(50.0);
    }
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
    TCoilUnitChoices units;
};

TEST_F(FatSummaryTest, RowsInOrderWithTheirUnits)
{
    // Fixed positions: "<html>" first and "<ul>" ninth.
    const std::vector<std::string> lines = FatSummaryHtml(coil, units);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "<html>");
    EXPECT_EQ(lines[8], "<ul>");
    const std::string html = Joined(lines);
    const char* rows[] = {"Face Area = 0.960\tm²",
                          "L/H = 2.041",
                          "Ao = ",
                          "Dry Weight = ",
                          "18 tubes high",
                          "6 tubes per circuit",
                          "0 unlinked tubes",
                          "Same side conns.",
                          "Air Vf = 2.50\tm/s",
                          "Air dP = ",
                          " dP = ",
                          "Total Duty = "};
    // Each search starts where the previous row was found, so the rows must appear in this order.
    size_t at = 0;
    for (const char* row : rows) {
        const size_t found = html.find(row, at);
        ASSERT_NE(found, std::string::npos) << row << "\n" << html;
        at = found;
    }
    EXPECT_NE(html.find("<li style=\"color:#000000\">0 unlinked tubes</li>"), std::string::npos);
    EXPECT_NE(html.find("\tPa</li>"), std::string::npos);  // air dP in Pa
    EXPECT_NE(html.find("\tkPa</li>"), std::string::npos); // refrigerant dP in kPa
    EXPECT_NE(html.find("\tkW</li>"), std::string::npos);
    EXPECT_EQ(lines.back(), "</html>");
    pugi::xml_document doc;
    // The whole summary must parse as XML, so its tags balance and its text is escaped.
    EXPECT_TRUE(doc.load_string(html.c_str())) << html;

    // Imperial units show through.
    units.ApplyPreset(true);
    const std::string imperial = Joined(FatSummaryHtml(coil, units));
    EXPECT_NE(imperial.find("\tft²"), std::string::npos) << imperial;
    EXPECT_NE(imperial.find("\tfpm"), std::string::npos) << imperial;
}

TEST_F(FatSummaryTest, WarningsAndAnUnsolvedCoil)
{
    coil.SetCircuits(7); // 54 tubes in 7 circuits of 7: 5 left over, opposite ends
    coil.SetFaceVelocity(3.5);
    std::string html = Joined(FatSummaryHtml(coil, units));
    // The leftover tubes and the 3.5 m/s face velocity are both drawn in the warning colour.
    EXPECT_NE(html.find("<li style=\"color:#FF4500\">5 unlinked tubes</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li style=\"color:#FF4500\">Air Vf = "), std::string::npos) << html;
    EXPECT_NE(html.find("Opposite side conns."), std::string::npos) << html;

    // Once the coil cannot solve, the Total Duty row is left out.
    coil.SetAirMass(0.0); // nothing to solve with
    html = Joined(FatSummaryHtml(coil, units));
    EXPECT_EQ(html.find("Total Duty"), std::string::npos);
}

TEST_F(FatSummaryTest, MakerTextsAreEscaped)
{
    // Every one of <, >, & and " must come out as an entity, both in the caption and in the
    // picture path.
    coil.CondFluid().Caption = "R<22> & \"friends\"";
    const std::string html = Joined(FatSummaryHtml(coil, units));
    EXPECT_NE(html.find("R&lt;22&gt; &amp; &quot;friends&quot; dP = "), std::string::npos) << html;
    EXPECT_EQ(html.find("R<22>"), std::string::npos);
    const std::string picture = Joined(CircuitPictureHtml("Coil<Circ>/3r6t.png"));
    EXPECT_NE(picture.find("<img src=\"Coil&lt;Circ&gt;/3r6t.png\" height=\"220\">"), std::string::npos);
}

} // namespace
} // namespace pelkaron

/*
 * Tests XmlElementName, which turns any text into a valid XML element name, and PropertyTableXml,
 * which writes a table of name, value and units rows as an XML document whose root is named after
 * the first row's value. The output is checked as raw text, for CRLF line ends and indentation,
 * and also by parsing it back with pugixml.
 */
#include "persist/TableXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace pelkaron;

namespace {

TEST(TableXml, ElementNames)
{
    struct Case {
        const char* in;
        const char* name;
    };
    for (const Case& c : {
             // Each character that is not allowed in a name becomes one underscore, whatever its
             // byte length. A leading digit or hyphen gets an underscore in front, and empty text
             // gives a single underscore.
             Case{"Air Volume", "Air_Volume"},
             Case{"686 1720 3r 8f 9c", "_686_1720_3r_8f_9c"},
             Case{"Design Duty §", "Design_Duty__"},
             Case{"Design Duty  ", "Design_Duty__"},
             Case{"", "_"},
             Case{"-x", "_-x"},
             Case{"a<b>&\"c\"", "a_b___c_"},
             Case{"ns:tag", "ns_tag"},
             Case{"Dichte ρ", "Dichte_ρ"},
             Case{"\xff", "_"},
         })
        EXPECT_EQ(XmlElementName(c.in), c.name) << c.in;
}

TEST(TableXml, TheCopiedTableIsWellFormedXml)
{
    const std::vector<TTableRow> rows = {
        {"Coil Model", "686 1720 3r 8f 9c", "Maker & Sons"},
        {"Barometer", "101.325", "kPa"},
        {"On Coil", "25.0/17.0", "°C"},
        {"Note <1>", "a < b & \"c\" > 'd'", "\"q\""},
    };
    const std::string xml = PropertyTableXml(rows);
    // 23 is the length of the 21-character declaration plus CR LF.
    EXPECT_EQ(xml.substr(0, 23), "<?xml version=\"1.0\"?>\r\n");
    EXPECT_NE(xml.find("\r\n<_686_1720_3r_8f_9c>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("  <Barometer Units=\"kPa\">101.325</Barometer>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("-//W3C//DTD XHTML 1.0 Transitional//EN"), std::string::npos);
    EXPECT_EQ(xml.substr(xml.size() - 23), "</_686_1720_3r_8f_9c>\r\n");

    pugi::xml_document doc;
    // parse_doctype is needed because the output carries an XHTML doctype.
    const pugi::xml_parse_result parsed = doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_doctype);
    ASSERT_TRUE(parsed) << parsed.description();
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "_686_1720_3r_8f_9c");
    EXPECT_STREQ(root.child("Barometer").child_value(), "101.325");
    EXPECT_STREQ(root.child("On_Coil").attribute("Units").value(), "°C");
    EXPECT_STREQ(root.child("Note__1_").child_value(), "a < b & \"c\" > 'd'");
    EXPECT_STREQ(root.child("Note__1_").attribute("Units").value(), "\"q\"");
    // The first row only names the outer element.
    EXPECT_FALSE(root.child("Coil_Model"));
}

TEST(TableXml, EmptyTableAndControlCharacters)
{
    pugi::xml_document doc;
    // An empty table still parses, and its root is named as empty text would be.
    EXPECT_TRUE(doc.load_string(PropertyTableXml({}).c_str()));
    EXPECT_STREQ(doc.document_element().name(), "_");

    // Control characters are dropped, except tab, CR and LF.
    EXPECT_EQ(XmlEscapeText("a\x01\tb\r\n"), "a\tb\r\n");
}

} // namespace

/*
 * These tests write one TResultReport three ways: as plain text, as HTML and as pages on a
 * recording canvas. They also check how TReportOptions are saved. Model adds result tables only
 * when the model is solved, and Fixture pairs one solved model with one unsolved model. The range
 * and model names contain markup characters, so the HTML escaping is tested by the same data.
 */
#include "output/ResultReport.h"
#include "RecordingCanvas.h"
#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace pelkaron {
namespace {

TReportModel Model(const std::string& name, bool solved)
{
    TReportModel m;
    m.name = name;
    m.description = "8 kW piston compressor";
    m.compressor = "SAMPLE-R22-P08";
    m.superheat = "7.5";
    m.subcooling = "5.0";
    m.temperatureChangeUnit = "K";
    m.refrigerant = "R22";
    m.coil = "686 x 1400  3r  8f  9c";
    m.coilText = "3/8 inch";
    m.barometer = "101.325";
    m.airflow = "2.786";
    m.velocity = "2.90";
    m.pressureUnit = "kPa";
    m.volumeFlowUnit = "m³/s";
    m.velocityUnit = "m/s";
    m.hasResults = solved;
    if (solved) {
        // ResultTable takes the Te column heads, the Ta row heads, then one row of cells for each
        // Ta.
        m.tables.emplace_back("Cooling, kW",
                              ResultTable({"10.0", "5.0"}, {"34.0", "36.0"}, {{"17.6", "15.1"}, {"17.2", "14.7"}}));
        m.tables.emplace_back("Envelope", ResultTable({"10.0", "5.0"}, {"34.0", "36.0"}, {{"0", "0"}, {"0", "1"}}));
    }
    return m;
}

TResultReport Fixture()
{
    TResultReport r;
    r.rangeName = "Sample <R22> & co";
    r.rangeDescription = "Air-cooled condensing units";
    r.models = {Model("CU-08", true), Model("CU<12>", false)};
    r.footer = "Pelkaron 0.1.0";
    return r;
}

TEST(ResultReport, ResultTableHasTheCornerTeRowAndTaColumn)
{
    const TReportTable t = ResultTable({"10.0", "5.0"}, {"34.0"}, {{"1", "2"}});
    EXPECT_EQ(t, (TReportTable{{"Ta \\ Te", "10.0", "5.0"}, {"34.0", "1", "2"}}));
}

TEST(ResultReport, TextHoldsEveryBlockAndSaysWhenAModelHasNoResults)
{
    const std::string text = ResultReportText(Fixture());
    // In the text form a label and its values are joined by ", ", and every table row ends with a
    // trailing ", ". A blank line separates a table's title from its rows.
    for (const char* part : {"Condensing Unit Design\nSample <R22> & co\n", "CU-08\n8 kW piston compressor\n",
                             "Compressor\nSAMPLE-R22-P08\nSuperheat, 7.5, K\nSubcooling, 5.0, K\nRefrigerant, R22\n",
                             "Condenser Coil\n686 x 1400  3r  8f  9c\n3/8 inch\nBarometer, 101.325, kPa\n",
                             "Cooling, kW\n\nTa \\ Te, 10.0, 5.0, \n34.0, 17.6, 15.1, \n", "CU<12>\n",
                             "No results: this model has not been solved.\n", "Pelkaron 0.1.0"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n--- in ---\n" << text;
    // The unsolved model prints no table.
    EXPECT_EQ(text.find("Cooling, kW", text.find("CU<12>")), std::string::npos);
}

TEST(ResultReport, HtmlIsWellFormedAndEscaped)
{
    const std::string html = ResultReportHtml(Fixture());
    pugi::xml_document doc;
    // The parse result's description and offset are printed on failure, so a fault in the HTML can
    // be found.
    const auto parsed = doc.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset << "\n" << html;
    EXPECT_NE(html.find("<h2>Sample &lt;R22&gt; &amp; co</h2>"), std::string::npos);
    EXPECT_NE(html.find("<h3>CU&lt;12&gt;</h3>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>Ta \\ Te</th><th>10.0</th><th>5.0</th></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>34.0</td><td>17.6</td><td>15.1</td></tr>"), std::string::npos);
}

TEST(ResultReport, PagesStartEachModelOnANewPage)
{
    TStdReport pages;
    InitResultReport(pages, Fixture());
    test::RecordingCanvas c;
    // Compose returns the page count. Each model starts a new page, so two models give two pages,
    // the second numbered "- 2 -".
    EXPECT_EQ(pages.Compose(c), 2);
    EXPECT_NE(c.Find(0, "Condensing Unit Design"), nullptr);
    EXPECT_NE(c.Find(0, "Sample <R22> & co"), nullptr);
    EXPECT_NE(c.Find(0, "CU-08"), nullptr);
    // The cell text is searched with the leading blank it is drawn with.
    EXPECT_NE(c.Find(0, " 17.6"), nullptr);
    EXPECT_NE(c.Find(1, "CU<12>"), nullptr);
    EXPECT_NE(c.Find(1, "No results: this model has not been solved."), nullptr);
    EXPECT_NE(c.Find(1, "- 2 -"), nullptr);
}

TEST(ResultReport, TheThreeOptionalTablesAreKeptInTheUserStore)
{
    test::TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    TReportOptions read;
    read.Load(store);
    EXPECT_EQ(read, TReportOptions{}); // none ticked at first

    TReportOptions s;
    s.showTc = true;
    s.showComp = true;
    s.Save(store);
    // Booleans are stored as "0" or "1", and an unticked option is written as well.
    EXPECT_EQ(store.ReadString("RepSettings", "ShowHeatRej", "?"), "0");
    EXPECT_EQ(store.ReadString("RepSettings", "ShowTc", "?"), "1");
    read.Load(store);
    EXPECT_EQ(read, s);

    // A nonzero number such as -1 reads as ticked, while a value that is not a number falls back
    // to the unticked default. An untouched key keeps its stored value.
    store.WriteString("RepSettings", "ShowHeatRej", "-1"); // written by another program
    store.WriteString("RepSettings", "ShowTc", "yes");     // not a number: the default
    read.Load(store);
    EXPECT_TRUE(read.showHeatRej);
    EXPECT_FALSE(read.showTc);
    EXPECT_TRUE(read.showComp);
}

} // namespace
} // namespace pelkaron

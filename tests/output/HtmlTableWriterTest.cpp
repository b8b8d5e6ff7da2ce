/*
 * These tests check the exact strings an HtmlTableWriter appends to a caller's vector, with one
 * string per call. Each test makes a fresh vector and writer, makes a series of calls and compares
 * the lines it collected. The escaping helpers Attr and HtmlPage are checked the same way. The
 * colour routines are checked through their round trips and limits: HtmlColour, ToHSL with
 * FromHSL, and BlendColour.
 */
#include "output/HtmlTableWriter.h"
#include "output/Colour.h"

#include <gtest/gtest.h>

namespace pelkaron {
namespace {

TEST(HtmlTableWriter, TagsAndRows)
{
    std::vector<std::string> out;
    HtmlTableWriter w(out);
    w.Tag("tr");
    w.Tag("table", "class=\"x\"");
    w.EndTag("tr");
    w.Gap();
    // The expected lines show rows filled out to three cells. One cell spans all three; with two
    // cells the last spans the remaining two; three cells need no colspan.
    w.SpanRow({"one"});
    w.SpanRow({"a", "b"});
    w.SpanRow({"a", "b", "c"});
    // The third list gives each header cell its attributes in order. An empty attribute string
    // gives a bare th with no trailing blank.
    w.HeaderRow({"", "", ""}, {}, {"width=\"135\"", "", "width=\"60\""});
    EXPECT_EQ(out,
              (std::vector<std::string>{
                  "<tr>",
                  "<table class=\"x\">",
                  "</tr>",
                  "<p>&nbsp;</p>",
                  "<tr><td colspan=\"3\">one</td></tr>",
                  "<tr><td>a</td><td colspan=\"2\">b</td></tr>",
                  "<tr><td>a</td><td>b</td><td>c</td></tr>",
                  "<tr><th width=\"135\"></th><th></th><th width=\"60\"></th></tr>",
              }));
}

TEST(HtmlTableWriter, EveryTextIsEscaped)
{
    std::vector<std::string> out;
    HtmlTableWriter w(out);
    w.Caption("Model <A&B>", "class=\"caption\"");
    w.Row({"\"quoted\" & 'single'", "x<y"});
    EXPECT_EQ(out[0], "<caption class=\"caption\">Model &lt;A&amp;B&gt;</caption>");
    EXPECT_EQ(out[1], "<tr><td>&quot;quoted&quot; &amp; &#39;single&#39;</td><td>x&lt;y</td></tr>");
    // Attr escapes its value too, so a quote inside it cannot end the attribute early.
    EXPECT_EQ(Attr("title", "a\"b<"), "title=\"a&quot;b&lt;\"");
    // HtmlPage wraps the collected lines in a page and escapes the title the same way as the
    // cells.
    const std::string page = HtmlPage("R&D <range>", out);
    EXPECT_NE(page.find("<title>R&amp;D &lt;range&gt;</title>"), std::string::npos);
}

TEST(HtmlTableWriter, ValueRowsInTheChosenUnit)
{
    std::vector<std::string> out;
    HtmlTableWriter w(out);
    // 2.5 kPa shown in Pa (unit 1 of utPressure), fixed format "%0.0f".
    w.ValueRow("Press Drop", utPressure, true, 0, 1, 2.5);
    // With unit 0 of utTemperature, PairRow joins the two values with a slash, each with one
    // decimal, and puts the unit in the last cell.
    w.PairRow("On Coil", utTemperature, true, 0, 0, 35.0, 24.0);
    EXPECT_EQ(out[0], "<tr><td>Press Drop</td><td>2500</td><td>Pa</td></tr>");
    EXPECT_EQ(out[1], "<tr><td>On Coil</td><td>35.0/24.0</td><td>°C</td></tr>");
}

TEST(Colour, HtmlCodesAreUpperCaseRedFirst)
{
    // The bytes are packed with red lowest, and HtmlColour writes them red first in upper-case
    // hex.
    EXPECT_EQ(HtmlColour(RGBColour(255, 0, 0)), "#FF0000");
    EXPECT_EQ(HtmlColour(0x00FF0000), "#0000FF"); // blue is the high byte
    EXPECT_EQ(HtmlColour(RGBColour(0xAB, 0x0C, 0xDE)), "#AB0CDE");
}

TEST(Colour, HslRoundTrip)
{
    struct Case {
        TColour c;
        double h, s, l;
    };
    // The primaries sit at hues 0, 1/3 and 2/3 with full saturation and lightness 0.5. White and
    // grey have saturation 0 and hue 0; grey's lightness is 128/255.
    for (const Case& k : {Case{RGBColour(255, 0, 0), 0, 1, 0.5}, Case{RGBColour(0, 255, 0), 1.0 / 3, 1, 0.5},
                          Case{RGBColour(0, 0, 255), 2.0 / 3, 1, 0.5}, Case{RGBColour(255, 255, 255), 0, 0, 1},
                          Case{RGBColour(128, 128, 128), 0, 0, 128 / 255.0}}) {
        const THSL hsl = ToHSL(k.c);
        EXPECT_NEAR(hsl.h, k.h, 1e-9) << HtmlColour(k.c);
        EXPECT_NEAR(hsl.s, k.s, 1e-9) << HtmlColour(k.c);
        EXPECT_NEAR(hsl.l, k.l, 1e-9) << HtmlColour(k.c);
        EXPECT_EQ(FromHSL(hsl.h, hsl.s, hsl.l), k.c);
    }
    // Colours with no special structure must still come back exactly after a round trip through
    // HSL.
    for (TColour c : {RGBColour(12, 200, 99), RGBColour(250, 128, 3), RGBColour(1, 2, 3)})
        EXPECT_EQ(FromHSL(ToHSL(c).h, ToHSL(c).s, ToHSL(c).l), c) << HtmlColour(c);
}

TEST(Colour, BlendColourLimitsAndMiddle)
{
    const TColour red = RGBColour(255, 0, 0), blue = RGBColour(0, 0, 255);
    // Positions below the second limit (0) give the first colour, and positions above the third
    // argument (10) give the second.
    EXPECT_EQ(BlendColour(red, blue, 10, 0, -5), red);
    EXPECT_EQ(BlendColour(red, blue, 10, 0, 0), red);
    EXPECT_EQ(BlendColour(red, blue, 10, 0, 20), blue);
    // Halfway the hue is 1/3 (no wrapping): green.
    EXPECT_EQ(BlendColour(red, blue, 10, 0, 5), RGBColour(0, 255, 0));
    // When both limits are equal, the result is the first colour.
    EXPECT_EQ(BlendColour(red, blue, 5, 5, 5), red);
}

} // namespace
} // namespace pelkaron

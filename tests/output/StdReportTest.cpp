#include "output/StdReport.h"
#include "RecordingCanvas.h"
#include "base/Messages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace pelkaron {
namespace {

using test::RecordingCanvas;

TStdReport MakeReport(TStdReport::Writer writer)
{
    TStdReport r;
    r.Init(std::move(writer), {"Condensing Unit Design"}, {"Sample range"});
    r.font.size = 10;         // line height 15 px at 40 px/cm
    r.stops = DefaultStops(); // mX1 3.5 cm = 140 px, mX2 11 cm = 440 px
    r.dateText = "13 December 2026";
    return r;
}

TEST(StdReport, FirstPageHeaderAndRowsOnTheColumnStops)
{
    TStdReport r = MakeReport([](TStdReport& rep) {
        rep.WriteLine("Compressor", true);
        rep.WriteRow("Superheat", "7.5", "K", true);
        rep.WriteRow("Refrigerant", "R22", "");
    });
    r.letterhead.lines = {"Sample Condensers Ltd", "1 Example Road"};
    RecordingCanvas c;
    EXPECT_EQ(r.Compose(c), 1);
    ASSERT_EQ(c.pages.size(), 1u);
    const auto* first = c.Find(0, "Sample Condensers Ltd");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->font.size, 10);
    EXPECT_TRUE(first->font.bold);
    EXPECT_EQ(c.Find(0, "1 Example Road")->font.size, 8);
    // The date ends at the right margin (840 - 100).
    const auto* date = c.Find(0, "13 December 2026");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x + c.TextWidth(date->text, date->font), 740);
    const auto* title = c.Find(0, "Condensing Unit Design");
    EXPECT_EQ(title->font.size, 13);
    EXPECT_EQ(c.Find(0, "Sample range")->font.size, 12);
    // Label at the left margin, value ending at mX1 (140 px), unit at mX2 (440 px).
    const auto* label = c.Find(0, "Superheat");
    const auto* value = c.Find(0, "7.5");
    const auto* unit = c.Find(0, "K");
    EXPECT_DOUBLE_EQ(label->x, 100);
    EXPECT_DOUBLE_EQ(value->x + c.TextWidth("7.5", value->font), 140);
    EXPECT_DOUBLE_EQ(unit->x, 440);
    EXPECT_DOUBLE_EQ(c.Find(0, "R22")->x, 140); // left-aligned from mX1
    // Rows one line height apart, in order.
    EXPECT_DOUBLE_EQ(c.Find(0, "Refrigerant")->y - label->y, 15);
    // A single page carries no page number.
    EXPECT_FALSE(c.Contains(0, "- 1 -"));
}

TEST(StdReport, MissingLetterheadFileGivesOneBlankLine)
{
    EXPECT_EQ(ReadLetterheadLines("/no/such/Letterhead.txt"), std::vector<std::string>{" "});
    test::TempDir dir;
    test::WriteFileText(dir.path() / "Letterhead.txt", "Line one\r\nLine two\n");
    EXPECT_EQ(ReadLetterheadLines(dir.file("Letterhead.txt")), (std::vector<std::string>{"Line one", "Line two"}));
}

TEST(StdReport, LogoPushesTheTitlesBelowIt)
{
    TStdReport r = MakeReport({});
    r.letterhead.lines = {"Sample"};
    r.letterhead.logoFile = "logo.gif";
    r.letterhead.logoSizeCm = 4; // 160 px wide, 80 high
    RecordingCanvas c;
    c.pictureFiles = {{"logo.gif", {200, 100}}};
    r.Compose(c);
    ASSERT_EQ(c.pages[0].pictures.size(), 1u);
    EXPECT_GE(c.Find(0, "13 December 2026")->y, 100 + 80);
}

TEST(StdReport, LongTableBreaksPagesRepeatsItsHeaderAndNumbersEveryPage)
{
    TReportTable table{{"Ta \\ Te", "10.0", "5.0"}};
    for (int i = 0; i < 150; ++i)
        table.push_back({"Row " + std::to_string(i), "1.23", "4.56"});
    TStdReport r = MakeReport([&](TStdReport& rep) { rep.WriteGrid(table); });
    RecordingCanvas c;
    const int pages = r.Compose(c);
    ASSERT_GE(pages, 3);
    ASSERT_EQ(c.pages.size(), static_cast<std::size_t>(pages));
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const std::string number = "- " + std::to_string(p + 1) + " -";
        ASSERT_NE(c.Find(p, number), nullptr);
        // The number sits at the bottom margin, centred.
        EXPECT_DOUBLE_EQ(c.Find(p, number)->y, 1188 - 100);
        // Every page starts its part of the table with the header row.
        EXPECT_NE(c.Find(p, " Ta \\ Te"), nullptr);
        // Nothing but the number below the bottom limit.
        for (const auto& t : c.pages[p].texts) {
            if (t.text != number) {
                EXPECT_LE(t.y, 1188 - 100 - 30);
            }
        }
        // Each page's part of the table is closed with lines.
        EXPECT_GE(c.pages[p].lines.size(), 4u);
    }
    // Every row printed exactly once.
    int rows = 0;
    for (const auto& page : c.pages)
        for (const auto& t : page.texts)
            rows += t.text.rfind(" Row ", 0) == 0;
    EXPECT_EQ(rows, 150);
    // The sub-title is on every page, the title on the first only.
    EXPECT_NE(c.Find(1, "Sample range"), nullptr);
    EXPECT_EQ(c.Find(1, "Condensing Unit Design"), nullptr);
}

TEST(StdReport, WideTableShrinksItsFontAndSaysSoWhenAsked)
{
    // At 10 points the nine bold headers are 68 px wide each, "Corner" 54:
    // 766 px from the left margin (100) against the right one (740).
    TReportTable table{{"Corner"}};
    for (int j = 0; j < 9; ++j)
        table[0].push_back("Column " + std::to_string(j));
    table.push_back(std::vector<std::string>(10, "1.5"));
    TStdReport r = MakeReport([&](TStdReport& rep) { rep.WriteGrid(table); });
    r.font.size = 12;
    RecordingMessages messages;
    r.fontMessages = &messages;
    RecordingCanvas c;
    r.Compose(c);
    EXPECT_EQ(r.LastTableFontSize(), 10);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Font size in table reduced to 10 to fit all columns");
    // Narrowed until it fits within the right margin.
    double rightmost = 0;
    for (const auto& l : c.pages[0].lines)
        rightmost = std::max({rightmost, l.x1, l.x2});
    EXPECT_LE(rightmost, 740);
}

TEST(StdReport, NumberTooWideForItsNarrowedCellPrintsStars)
{
    TReportTable table{{"A", "B"}, {std::string(200, 'x'), std::string(100, 'y')}};
    TStdReport r = MakeReport([&](TStdReport& rep) { rep.WriteGrid(table); });
    RecordingCanvas c;
    r.Compose(c);
    EXPECT_NE(c.Find(0, "*****"), nullptr);
}

TEST(StdReport, PictureMovesThePenBelowItAndBreaksThePageWhenItDoesNotFit)
{
    TStdReport r = MakeReport([](TStdReport& rep) {
        rep.WriteGraphic("chart.png", 15); // 600 x 600 px
        rep.WriteGraphic("chart.png", 15); // does not fit below the first
        rep.WriteLine("After");
        EXPECT_FALSE(rep.WriteGraphic("missing.png", 5));
    });
    RecordingCanvas c;
    c.pictureFiles = {{"chart.png", {100, 100}}};
    EXPECT_EQ(r.Compose(c), 2);
    EXPECT_EQ(c.pages[0].pictures.size(), 1u);
    EXPECT_EQ(c.pages[1].pictures.size(), 1u);
    EXPECT_GT(c.Find(1, "After")->y, 600);
}

} // namespace
} // namespace pelkaron

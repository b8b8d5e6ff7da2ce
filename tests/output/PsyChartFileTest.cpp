/*
 * These tests cover the chart file text. PsyChartText writes a TPsyChartFile as CR LF lines.
 * ReadPsyChartText parses them back and reports the first fault with its line number.
 * WritePsyChartFile and ReadPsyChartFile add disk access and send any failure to a message sink.
 * CondenserProcess builds a chart with two nodes and one process through MakeCoilProcessChart, and
 * kSampleText is its expected text byte for byte.
 */
#include "output/PsyChartFile.h"

#include "support/TestSupport.h"
#include "thermo/Psychrometrics.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelkaron;
using pelkaron::test::TempDir;

namespace {

// The texts hold single quotes, an empty line, a CR LF pair and a tab, so every quoting rule of
// the writer is exercised.
TProjectProperties Project()
{
    TProjectProperties p;
    p.ProjectName = "Cold store 'North'";
    p.ProjectNumber = "P-0042";
    p.Comments = {"Roof unit, 'quoted', and #13 literally", "", "Two\r\nlines\tand a tab"};
    p.Author = "A. O'Neill";
    p.Company = "Example Cooling Ltd";
    p.ProjectDate = {2024, 3, 5};
    return p;
}

// The on state comes from dry bulb 32 and wet bulb 21 (mode 0). The off state comes from dry bulb
// 44 and the same humidity ratio (mode 2). That is heating at constant moisture with a mass flow
// of 1.23456 kg/s.
TPsyChartFile CondenserProcess()
{
    TPsychrometrics psy;
    TAirState on, off;
    psy.SetState(on, 101.325, 32.0, 21.0, 0);
    psy.SetState(off, 101.325, 44.0, on.wa, 2);
    return MakeCoilProcessChart(Project(), 101.325, on, off, 1.23456);
}

// The order is: the header, name and number, then the comment count and that many comment lines,
// then author, company and the date as day month year. Pressure follows, then limits (dry bulb min
// and max, humidity ratio min and max in kg/kg), then one line per node and one per process. Node
// temperatures keep three decimals and the mass flow four, so 1.23456 becomes 1.2346. Quotes
// inside a text are doubled, and control characters sit outside the quotes as #code.
const char* const kSampleText = "'Vintaloq 1.0 data file'\r\n"
                                "'Cold store ''North'''\r\n"
                                "'P-0042'\r\n"
                                "3\r\n"
                                "'Roof unit, ''quoted'', and #13 literally'\r\n"
                                "''\r\n"
                                "'Two'#13#10'lines'#9'and a tab'\r\n"
                                "'A. O''Neill'\r\n"
                                "'Example Cooling Ltd'\r\n"
                                "'05 03 2024'\r\n"
                                "101.325\r\n"
                                "5.00, 35.00, 0.00100, 0.02000\r\n"
                                "'Node1', 'On', 32.000, 21.000, ''\r\n"
                                "'Node2', 'Off', 44.000, 24.356, ''\r\n"
                                "'Process1', 'Coil', 'Node1', 'Node2', 1.2346, ''\r\n";

} // namespace

TEST(PsyChartFile, WritesEveryLineOfACoilProcess) { EXPECT_EQ(PsyChartText(CondenserProcess()), kSampleText); }

TEST(PsyChartFile, QuotedTextsReadBackAsWritten)
{
    // These texts test the quoting edges: empty text, bare quotes, line breaks, tabs and control
    // or high bytes. A literal "#13" or "#" inside a text must not be read back as a code, and a
    // comma must not split an item.
    const std::vector<std::string> texts = {
        "",
        "'",
        "''",
        "plain",
        "It's",
        "'leading and trailing'",
        "\r\n",
        "a\rb\nc",
        "\t'\t",
        "end\x7f",
        "25 \xC2\xB0"
        "C",
        "#13",
        "#",
        "comma, inside",
    };
    for (const std::string& text : texts) {
        TPsyChartFile chart = CondenserProcess();
        chart.Project.ProjectName = text;
        chart.Project.Comments = {text, text};
        chart.Nodes[0].Caption = text;
        chart.Processes[0].Comment = text;
        const std::string written = PsyChartText(chart);
        // A text never breaks its line: the file has exactly its 14 lines.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 14) << text;
        TPsyChartFile back;
        std::string error;
        // ASSERT stops this text's checks, since a failed read leaves back with nothing to
        // compare.
        ASSERT_TRUE(ReadPsyChartText(written, back, error)) << text << ": " << error;
        EXPECT_EQ(back.Project.ProjectName, text);
        EXPECT_EQ(back.Project.Comments, chart.Project.Comments);
        EXPECT_EQ(back.Nodes[0].Caption, text);
        EXPECT_EQ(back.Processes[0].Comment, text);
    }
    // A text made only of a control character has no quotes at all. Empty text still needs its
    // pair of quotes so that the line is not blank.
    EXPECT_EQ(PsyQuote("It's"), "'It''s'");
    EXPECT_EQ(PsyQuote("one\r\ntwo"), "'one'#13#10'two'");
    EXPECT_EQ(PsyQuote("\n"), "#10");
    EXPECT_EQ(PsyQuote(""), "''");
}

TEST(PsyChartFile, FileRoundTripsThroughDisk)
{
    TempDir dir;
    const std::string path = dir.file("Condenser.psy");
    const TPsyChartFile chart = CondenserProcess();
    RecordingMessages messages;
    ASSERT_TRUE(WritePsyChartFile(path, chart, messages));
    TPsyChartFile back;
    ASSERT_TRUE(ReadPsyChartFile(path, back, messages));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(back.Project, chart.Project);
    EXPECT_EQ(back.Limits, chart.Limits);
    ASSERT_EQ(back.Nodes.size(), 2u);
    EXPECT_NEAR(back.Nodes[1].wb, chart.Nodes[1].wb, 0.0005); // three decimals in the file
    EXPECT_EQ(back.Processes[0].From, "Node1");
    // An exact comparison holds because parsing the written "1.2346" gives the same double as the
    // literal.
    EXPECT_EQ(back.Processes[0].airMassFlow_kg_s, 1.2346);
    EXPECT_EQ(back.FindNode("Node2")->Caption, "Off");
    // FindNode returns nullptr for a name that is not among the nodes.
    EXPECT_EQ(back.FindNode("Node3"), nullptr);
}

TEST(PsyChartFile, ReadsOlderFormsOfTheText)
{
    // LF line ends, blanks around items, no line end at the end, 8-bit text.
    const std::string text = "'Vintaloq 1.0 data file'\n'K\xFChlhaus'\n''\n0\n''\n''\n'01 02 2023'\n"
                             "  84.556 \n5, 45, 0.001, 0.03\n 'A','B', 20 ,14,''\n'C','D',30,20,''\n"
                             "'P','Q','A','C',0.5,''\n\n";
    TPsyChartFile chart;
    std::string error;
    ASSERT_TRUE(ReadPsyChartText(text, chart, error)) << error;
    // The 8-bit byte is read back as the two-byte sequence in the expected string, so older
    // single-byte files load as the same text.
    EXPECT_EQ(chart.Project.ProjectName, "K\xC3\xBChlhaus");
    EXPECT_DOUBLE_EQ(chart.Pressure, 84.556);
    EXPECT_DOUBLE_EQ(chart.Limits.dbMax, 45);
    EXPECT_DOUBLE_EQ(chart.Nodes[0].db, 20);
    EXPECT_EQ(chart.Processes[0].To, "C");
}

TEST(PsyChartFile, DamagedFilesNameTheirFaultAndLeaveTheChart)
{
    const std::string good = kSampleText;
    // Each damaged text changes the first occurrence of one piece of kSampleText, so it carries
    // exactly one fault.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "line 1: the file ends where the first line should be"},
        {"PK\x03\x04 binary", "line 1: the first line is not a text"},
        {replaced("Vintaloq 1.0", "Other 2.0"), "line 1: not a psychrometric chart file"},
        {replaced("'P-0042'", "'P-0042"), "line 3: a text has no closing quote"},
        {replaced("\r\n3\r\n", "\r\nthree\r\n"), "line 4: the number of description lines is not a whole number"},
        {replaced("\r\n3\r\n", "\r\n-1\r\n"), "line 4: the number of description lines is not a whole number"},
        {replaced("\r\n3\r\n", "\r\n99\r\n"), "line 4: 99 description lines do not fit in the file"},
        {replaced("'05 03 2024'", "'31 02 2024'"), "line 10: '31 02 2024' is not a date"},
        {replaced("101.325", "abc"), "line 11: the barometric pressure is not a number"},
        {replaced("101.325", "0"), "line 11: the barometric pressure 0 kPa is not between 10 and 200 kPa"},
        {replaced("5.00, 35.00", "35.00, 5.00"), "line 12: the chart limits are not two ranges"},
        {replaced("5.00, 35.00, 0.00100, 0.02000", "5, 35"), "line 12: the chart limits are not four numbers"},
        {replaced("32.000, 21.000", "32.000, nan"), "line 13: the wet bulb of node 'Node1' is not a number"},
        {replaced("'Off', 44.000", "'Off' 44.000"), "line 14: something follows a text before the next comma"},
        {replaced("'Node2', 'Off'", "'Node1', 'Off'"), "line 14: a second node named 'Node1'"},
        {replaced("'Node1', 'Node2', 1.2346", "'Node1', 'Node9', 1.2346"),
         "line 15: process 'Process1' names the node 'Node9', which is not given before it"},
        {replaced("1.2346", "-1"), "line 15: the air mass flow of process 'Process1' is negative"},
        {good + "'extra'\r\n", "line 16: neither a node (5 items) nor a process (6 items)"},
        {replaced("'Two'#13#10", "'Two'#x"), "line 7: a # is not followed by a character code"},
    };
    // Only the start of each message is compared, so the reader may add detail after it.
    for (const Case& c : cases) {
        TPsyChartFile chart;
        // The value 90 marks the chart before reading. A failed read must leave it untouched.
        chart.Pressure = 90.0;
        std::string error;
        EXPECT_FALSE(ReadPsyChartText(c.text, chart, error)) << c.message;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
        EXPECT_EQ(chart.Pressure, 90.0) << "the chart is kept on a fault";
    }
}

// Every failure becomes one message. A read failure gives the path, then the reason; for a damaged
// file the reason carries the line number. A write failure gives the path.
TEST(PsyChartFile, ReadingAndWritingFailuresGoToTheMessages)
{
    TempDir dir;
    RecordingMessages messages;
    TPsyChartFile chart;
    const std::string missing = dir.file("missing.psy");
    EXPECT_FALSE(ReadPsyChartFile(missing, chart, messages));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Error reading file...\n" + missing + "\nthe file cannot be read");

    const std::string damaged = dir.file("damaged.psy");
    pelkaron::test::WriteFileText(damaged, "'Vintaloq 1.0 data file'\r\n'x'\r\n");
    EXPECT_FALSE(ReadPsyChartFile(damaged, chart, messages));
    EXPECT_NE(messages.messages.at(1).find("damaged.psy\nline 3: the file ends where the project number should be"),
              std::string::npos);

    const std::string inMissingFolder = dir.file("no/such/folder/x.psy");
    EXPECT_FALSE(WritePsyChartFile(inMissingFolder, chart, messages));
    EXPECT_EQ(messages.messages.at(2), "Error writing Vintaloq file..\n" + inMissingFolder);
    // A failed write leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

/*
 * Tests the condenser-coil report writers against one coil: rich-text rows, HTML tables,
 * diagnostics, text lines, the log line, the page report and the coil log file. The fixture builds
 * the coil from the refrigerant library, sets air on 35/24 and 2.5 m/s, and solves it with Duty(5,
 * 45). Each test gets a fresh fixture. The helpers search TRichLines by exact text and boldness,
 * or by prefix.
 */
#include "output/EquipmentReport.h"
#include "RecordingCanvas.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "equipment/CondCoil.h"
#include "output/HtmlTableWriter.h"
#include "output/StdReport.h"
#include "support/TestSupport.h"
#include "thermo/RefrigLib.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelkaron {
namespace {

// Both text and bold flag must match. Headings therefore need bold passed as true.
bool HasLine(const TRichLines& lines, const std::string& text, bool bold = false)
{
    return std::any_of(lines.lines.begin(), lines.lines.end(),
                       [&](const TRichLines::Item& i) { return i.text == text && i.bold == bold; });
}

// rfind with position 0 only looks at the start, so this is a prefix test.
bool HasLineStarting(const TRichLines& lines, const std::string& start)
{
    return std::any_of(lines.lines.begin(), lines.lines.end(),
                       [&](const TRichLines::Item& i) { return i.text.rfind(start, 0) == 0; });
}

// Returns the first matching line, or an empty string when none starts that way.
std::string LineStarting(const TRichLines& lines, const std::string& start)
{
    for (const auto& i : lines.lines)
        if (i.text.rfind(start, 0) == 0)
            return i.text;
    return {};
}

// A condenser coil rated at 5 °C / 45 °C with air on at 35/24.
class EquipmentReportTest : public ::testing::Test {
protected:
    EquipmentReportTest()
    {
        coil.SetAirOnText("35/24");
        coil.SetFaceVelocity(2.5);
        coil.Duty(5.0, 45.0);
    }
    // lib is declared before coil, so it is built first. The coil's constructor takes it.
    TRefrigLib lib{(test::SourceDataDir() / "RefLib8.rdf").string()};
    TCondCoil coil{lib, nullptr, "Default", 5.0, "686 x 1400 3r 8f 9c", 4};
    // Default units give °C and kW, as the expected rows show.
    TCoilUnits units;
};

TEST_F(EquipmentReportTest, RichTextRowsInTheUsersUnits)
{
    ASSERT_EQ(coil.Status(), TExchangerStatus::None);
    TRichLines lines;
    CondCoilRows(coil, units, lines);
    EXPECT_TRUE(HasLine(lines, "Condenser Coil", true));
    EXPECT_TRUE(HasLine(lines, "Model", true));
    EXPECT_TRUE(HasLine(lines, "Air", true));
    EXPECT_TRUE(HasLine(lines, "Performance", true));
    EXPECT_TRUE(HasLine(lines, "Refrigerant (Condensing R22)", true));
    for (const char* row :
         {"Barometer\t", "Altitude\t", "Airflow\t", "Velocity\t", "On Coil\t", "Off Coil\t", "Cond Rate\t",
          "Pressure drop\t", "Temperature\t", "Abs. Press\t", "Density\t", "Enthalpy Change\t", "Mass Flow\t",
          "dP Rate\t", "Press Drop\t", "Pipe Conn\t", "Heat Rejection\t"})
        EXPECT_TRUE(HasLineStarting(lines, row)) << row;
    // Numbers with "." and the unit after a tab.
    EXPECT_EQ(LineStarting(lines, "On Coil\t"), "On Coil\t35.0/24.0\t°C");
    // The expected text is formatted from coil.Qt, so the check follows whatever the solve
    // produced.
    EXPECT_EQ(LineStarting(lines, "Heat Rejection\t"), "Heat Rejection\t" + FormatValue("%0.1f", coil.Qt) + "\tkW");
    // A solved coil has no status row and no ice rate at 35 °C.
    EXPECT_FALSE(HasLineStarting(lines, "Solve Status"));
    EXPECT_FALSE(HasLineStarting(lines, "Ice Rate"));

    // The same rows in other units.
    units.Temperature = 1; // °F
    units.Duty = 1;        // W
    TRichLines imperial;
    CondCoilRows(coil, units, imperial);
    // 35 °C gives 95.0 °F and 24 °C gives 75.2 °F.
    EXPECT_EQ(LineStarting(imperial, "On Coil\t"), "On Coil\t95.0/75.2\t°F");
    EXPECT_NE(LineStarting(imperial, "Heat Rejection\t").find("\tW"), std::string::npos);
}

TEST_F(EquipmentReportTest, UnsolvedCoilSaysSoInEveryForm)
{
    coil.SetFaceVelocity(0); // no air: the solve fails with DataError
    coil.Solve();
    ASSERT_NE(coil.Status(), TExchangerStatus::None);
    TRichLines rows, diag;
    CondCoilRows(coil, units, rows);
    RefrigCoilDiagnostics(coil, diag);
    // The failed solve must show in all three outputs: the rows, the diagnostics and the HTML.
    EXPECT_TRUE(HasLineStarting(rows, "Solve Status\t"));
    EXPECT_TRUE(HasLine(diag, "NOT SOLVED", true));
    std::vector<std::string> html;
    HtmlTableWriter w(html);
    CondCoilHtml(coil, units, w);
    EXPECT_TRUE(std::any_of(html.begin(), html.end(),
                            [](const std::string& l) { return l.find("<td>Solve Status</td>") != std::string::npos; }));
}

TEST_F(EquipmentReportTest, HtmlTablesAreBalancedAndHoldEveryRow)
{
    std::vector<std::string> html;
    HtmlTableWriter w(html);
    CondCoilHtml(coil, units, w);
    std::string all;
    for (const auto& l : html)
        all += l + "\n";
    // The search resumes at p + 1, so overlapping occurrences count too.
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        for (std::size_t p = all.find(s); p != std::string::npos; p = all.find(s, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<table"), count("</table>"));
    EXPECT_EQ(count("<table"), 4u); // coil, air, refrigerant, performance
    // Each row label must appear exactly once, neither missing nor repeated across tables.
    for (const char* row : {"Coil tube", "Coil size", "Dry weight", "Int. volume", "Barometer", "Altitude",
                            "Airflow (inlet)", "On Coil", "Off Coil", "Pressure drop", "Temperature", "Abs. Press",
                            "Mass Flow", "dP Rate", "Press Drop", "Pipe Conn", "Heat Rejection"})
        EXPECT_EQ(count("<td>" + std::string(row) + "</td>"), 1u) << row;
    EXPECT_NE(all.find("<caption class=\"caption\">Refrigerant (Condensing R22)</caption>"), std::string::npos);
}

TEST_F(EquipmentReportTest, DiagnosticsFillTheFormulas)
{
    TRichLines diag;
    RefrigCoilDiagnostics(coil, diag);
    EXPECT_TRUE(HasLine(diag, "Condenser Coil Diagnostics", true));
    // The effectiveness line must read e x Qmax = Qt with the coil's own values.
    EXPECT_EQ(LineStarting(diag, "   = " + FormatValue("%0.3f", coil.e)),
              Format("   = %0.3f x %0.3f = %0.3f kW", {coil.e, coil.Qmax, coil.Qt}));
    EXPECT_TRUE(HasLine(diag, FormatValue("Ao = %0.3f m²", coil.Ao)));
    EXPECT_TRUE(HasLine(diag, "Refrigerant (R22) Duty", true));
    EXPECT_TRUE(HasLine(diag, "Qt = mr x dh"));
    EXPECT_FALSE(HasLine(diag, "NOT SOLVED", true));
}

TEST_F(EquipmentReportTest, TextLinesLogLineAndPageReport)
{
    const std::string text = CondCoilTextLines(coil, units);
    // The text form is comma-separated lines ending in CRLF, starting with the Make line.
    EXPECT_EQ(text.rfind("Make,Default\r\nTube,", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nOn Coil,35.0/24.0,°C\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nRefrigerant,R22\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nHeat Rejection," + FormatValue("%0.1f", coil.Qt) + ",kW"), std::string::npos) << text;

    const std::string log = RefrigCoilLogLine(coil);
    EXPECT_EQ(log.rfind("Code=", 0), 0u);
    EXPECT_NE(log.find(",r=3,"), std::string::npos) << log;
    // dbi and wbi come from the 35/24 air-on text; tr=45.0 comes from Duty(5, 45).
    EXPECT_NE(log.find(",dbi=35.0,wbi=24.0,"), std::string::npos) << log;
    EXPECT_NE(log.find(",tr=45.0,"), std::string::npos) << log;

    TStdReport report;
    // Init takes the function that lays out the page and the list of page names. Compose then
    // draws onto the recording canvas.
    report.Init([&](TStdReport& r) { CondCoilPageReport(coil, r); }, {"Coil"});
    test::RecordingCanvas canvas;
    report.Compose(canvas);
    for (const char* label :
         {"Condenser Coil", "Measurements", "Face area", "Barometric Pressure", "Airflow", "On Coil Temp.",
          "Refrigerant (Condensing R22)", "Abs. Pressure", "Pipe Conn", "Performance", "Duty"})
        EXPECT_NE(canvas.Find(0, label), nullptr) << label;
    EXPECT_NE(canvas.Find(0, FormatValue("%0.3f", coil.Qt)), nullptr);
    EXPECT_NE(canvas.Find(0, "35.0/24.0"), nullptr);
}

TEST_F(EquipmentReportTest, LogAppendsOneLinePerSolveAndReportsWriteErrors)
{
    test::TempDir dir;
    TCoilLog log(dir.file("coil.log"));
    // Each Append adds one line, so two solves give two newlines. The second solve's tr=50.0 must
    // be there.
    log.Append(RefrigCoilLogLine(coil));
    coil.Duty(5.0, 50.0);
    log.Append(RefrigCoilLogLine(coil));
    const std::string text = test::ReadFileText(dir.path() / "coil.log");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("tr=50.0"), std::string::npos);

    // The folder does not exist. Append must throw EFileWriteError naming the path, and FAIL
    // catches a call that returns normally.
    TCoilLog bad(dir.file("missing/coil.log"));
    try {
        bad.Append("x");
        FAIL() << "no error";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.file("missing/coil.log"));
    }
}

} // namespace
} // namespace pelkaron

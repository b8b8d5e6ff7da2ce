/*
 * Runs pelkaron-cli report on the shipped sample range and checks the PDF, HTML and text forms of
 * the report, a model that has no results, and the failures. The PDF is turned into text by
 * pdftotext, written beside it, and then searched. The HTML is parsed with pugixml to show that it
 * is well-formed, and the text form comes on standard output. kModels holds the model names that
 * every full report of the sample range must show.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace pelkaron {
namespace {

using test::RunCli;

std::string SampleRange() { return (test::SourceDataDir() / "samples" / "Sample.qrd").string(); }

/// The text of a PDF file through pdftotext (poppler-utils).
std::string PdfText(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    // Both paths are single-quoted for the shell; -layout keeps the table columns on their lines,
    // and error output is merged into standard output.
    const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        return "(pdftotext failed)";
    return test::ReadFileText(txt);
}

const char* const kModels[] = {"CU-08", "CU-12", "CU-18", "CU-T10", "CU-T20"};

TEST(ReportCli, PdfOfTheSampleRangeHoldsTitleModelsAndTables)
{
    // Skipped, not failed, when the tool is not installed.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/deps installs it";
    test::TempDir dir;
    const std::string pdf = dir.file("out.pdf");
    const auto r = RunCli({"report", SampleRange(), "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Condensing Unit Design"), std::string::npos) << text;
    EXPECT_NE(text.find("Sample R22 condensing units"), std::string::npos);
    for (const char* model : kModels)
        EXPECT_NE(text.find(model), std::string::npos) << model;
    EXPECT_NE(text.find("Cooling, kW"), std::string::npos);
    EXPECT_NE(text.find("Envelope"), std::string::npos);
    // CU-08 at Ta 34, Te 10: 17611.304 W of the file in kW.
    EXPECT_NE(text.find("17.6"), std::string::npos);
    EXPECT_NE(text.find("SAMPLE-R22-P08"), std::string::npos);
    // Page numbers "- 1 -" ... (the text tool drops the spaces).
    std::string packed;
    // Removing every space turns the footer "- 1 -" into "-1-" on a line of its own; pages 1 and 5
    // must both be there.
    for (char c : text)
        if (c != ' ')
            packed += c;
    EXPECT_NE(packed.find("\n-1-\n"), std::string::npos);
    EXPECT_NE(packed.find("\n-5-\n"), std::string::npos);
}

TEST(ReportCli, HtmlIsWellFormedAndTextHoldsOneModel)
{
    test::TempDir dir;
    const std::string html = dir.file("out.html");
    auto r = RunCli({"report", SampleRange(), "--html", html});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string page = test::ReadFileText(html);
    pugi::xml_document doc;
    // parse_doctype lets the parser accept the page's DOCTYPE line.
    ASSERT_TRUE(doc.load_string(page.c_str(), pugi::parse_default | pugi::parse_doctype));
    for (const char* model : kModels)
        EXPECT_NE(page.find(std::string("<h3>") + model + "</h3>"), std::string::npos) << model;

    // The lower-case model name selects CU-12, and only that model appears in the text.
    r = RunCli({"report", SampleRange(), "--model", "cu-12", "--text"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("CU-12\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("CU-08\n"), std::string::npos);
    EXPECT_NE(r.out.find("Superheat, "), std::string::npos);
}

TEST(ReportCli, ModelWithoutResultsSaysSo)
{
    test::TempDir dir;
    const std::string range = dir.file("New.qrd");
    // A range that is made but never solved, with a model name that holds the characters < and >.
    auto r = RunCli({"new-range", range, "--model", "Fresh <1>", "--compressor", "SAMPLE-R22-P08", "--condenser",
                     "686 x 1400  3r  8f  9c"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = RunCli({"report", range, "--text"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Standard output says that there are no results and shows no tables, and standard error warns
    // as well.
    EXPECT_NE(r.out.find("No results: this model has not been solved."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Cooling, "), std::string::npos);
    EXPECT_NE(r.err.find("has no results"), std::string::npos);
}

TEST(ReportCli, WriteErrorsAndUsageMistakes)
{
    test::TempDir dir;
    const std::string old = dir.file("old.pdf");
    test::WriteFileText(old, "previous");
    // Root can write into a read-only folder, so this part runs only for other users.
    if (getuid() != 0) { // root writes into a read-only folder anyway
        // The folder loses its write permission while old.pdf keeps its own; the run must fail and
        // the old file must keep its text.
        std::filesystem::permissions(dir.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const auto denied = RunCli({"report", SampleRange(), "--pdf", old});
        // Restored straight after the run so that the temporary folder can be removed.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(denied.exitCode, 1);
        EXPECT_NE(denied.err.find("Unable to write to " + old), std::string::npos) << denied.err;
        EXPECT_EQ(test::ReadFileText(old), "previous");
    }
    // A folder that is not there: the message names the file, nothing is made.
    const std::string missing = dir.file("no/such/folder/out.pdf");
    auto r = RunCli({"report", SampleRange(), "--pdf", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Unable to write to " + missing), std::string::npos) << r.err;

    // A report needs exactly one output form, so giving none or two is refused.
    EXPECT_NE(RunCli({"report", SampleRange()}).exitCode, 0);
    EXPECT_NE(RunCli({"report", SampleRange(), "--text", "--html", "x.html"}).exitCode, 0);
    r = RunCli({"report", SampleRange(), "--model", "nope", "--text"});
    // An unknown model is a run-time failure with exit code 1, not a usage mistake.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("has no model \"nope\""), std::string::npos);
}

} // namespace
} // namespace pelkaron

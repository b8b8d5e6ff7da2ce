// pelkaron-cli solve, new-range and add-model on scratch copies of ranges.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using pelkaron::test::ReadFileText;
using pelkaron::test::RunCli;
using pelkaron::test::SourceDataDir;
using pelkaron::test::TempDir;

namespace {

const std::string kData = SourceDataDir().string();

/// A scratch copy of the shipped sample range.
std::string CopySample(const TempDir& dir)
{
    const std::string path = dir.file("Sample.qrd");
    std::filesystem::copy_file(SourceDataDir() / "samples" / "Sample.qrd", path);
    return path;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

/// The value after the first "\"key\": " of a JSON report: a whole
/// (nested) array, or the text up to the next "," or line end.
std::string JsonItem(const std::string& json, const std::string& key)
{
    const std::string tag = "\"" + key + "\": ";
    const std::size_t at = json.find(tag);
    if (at == std::string::npos)
        return "<missing>";
    const std::size_t start = at + tag.size();
    if (json[start] != '[')
        return json.substr(start, json.find_first_of(",\n", start) - start);
    int depth = 0;
    for (std::size_t k = start; k < json.size(); ++k) {
        depth += json[k] == '[' ? 1 : json[k] == ']' ? -1 : 0;
        if (depth == 0)
            return json.substr(start, k + 1 - start);
    }
    return "<unbalanced>";
}

/// Sets an environment variable (or removes it, for nullptr) for the life of
/// the object; the programs the test starts inherit it.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentValue() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(SolveCli, PrintsEveryModelAsJsonWithoutWritingTheFile)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string before = ReadFileText(range);
    auto r = RunCli({"solve", range, "--no-write", "--json", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFileText(range), before);
    EXPECT_EQ(r.out.rfind("{\"range\": \"Sample R22 condensing units\", \"models\": [", 0), 0u);
    EXPECT_EQ(Count(r.out, "{\"name\": "), 5u);
    for (const char* key : {"compressor", "condenser", "refrigerant", "Te", "Ta", "Qe", "Pw", "Qc", "Tc", "Valid",
                            "status", "iterations", "outOfRange"})
        EXPECT_EQ(Count(r.out, std::string("\"") + key + "\": "), 5u) << key;
    EXPECT_NE(r.out.find("{\"name\": \"CU-08\", \"compressor\": \"SAMPLE-R22-P08\", \"condenser\": "
                         "\"686 x 1400  3r  8f  9c\", \"refrigerant\": \"R22\""),
              std::string::npos);
    EXPECT_EQ(JsonItem(r.out, "Te"), "[10, 5, 0, -5, -10, -15, -20, -25]");
    EXPECT_EQ(JsonItem(r.out, "Ta"), "[34, 36, 38, 40, 42]");
    EXPECT_EQ(JsonItem(r.out, "Valid"), "[[0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0], "
                                        "[0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0], "
                                        "[0, 0, 0, 0, 0, 0, 0, 0]]");
    EXPECT_EQ(Count(r.out, "\"outOfRange\": false"), 5u);
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
}

TEST(SolveCli, WritesTheResultsBackAndReportsOneModelAsCsv)
{
    TempDir dir;
    const std::string range = dir.file("r.qrd");
    auto made = RunCli({"new-range", range, "--model", "A", "--compressor", "SAMPLE-R22-P08", "--condenser",
                        "686 x 1400  3r  8f  9c", "--data", kData});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(ReadFileText(range).find("Valid1="), std::string::npos);

    auto r = RunCli({"solve", range, "--model", "a", "--csv", "--te", "5,-5,2", "--ta", "30,5,1", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("model,Te,Ta,Qe,Pw,Qc,Tc,Valid,status,iterations\n", 0), 0u);
    EXPECT_EQ(Count(r.out, "\nA,"), 6u); // 3 Te × 2 Ta points
    EXPECT_NE(r.out.find("\nA,-5,35,"), std::string::npos);
    const std::string file = ReadFileText(range);
    EXPECT_NE(file.find("Te=5.000, 0.000, -5.000\n"), std::string::npos);
    EXPECT_NE(file.find("Ta=30.000, 35.000\n"), std::string::npos);
    EXPECT_NE(file.find("Valid2=0, 0, 0\n"), std::string::npos);
    EXPECT_NE(file.find("TeLo=-5\n"), std::string::npos);
}

TEST(SolveCli, TextTablesAndTheHeaderOverrides)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    auto r = RunCli({"solve", range, "--model", "CU-T10", "--barometer", "90", "--velocity", "2.5", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* title : {"Model CU-T10: compressor SAMPLE-R22-T10", "Cooling capacity Qe", "Power input Pw",
                              "Heat rejection Qc", "Condensing temperature Tc", "Valid (0 valid, 1 not valid)"})
        EXPECT_NE(r.out.find(title), std::string::npos) << title;
    EXPECT_EQ(Count(r.out, "Ta \\ Te"), 5u);
    EXPECT_EQ(Count(r.out, "Model "), 1u);
    const std::string file = ReadFileText(range);
    EXPECT_NE(file.find("BaromPressure=90\n"), std::string::npos);
    EXPECT_NE(file.find("Condenser Inlet Air Velocity=2.5\n"), std::string::npos);
}

TEST(SolveCli, LooksForTheUsersUnitsWithoutMakingAnyFolder)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string home = dir.file("home");
    std::filesystem::create_directory(home);
    const EnvironmentValue homeValue("HOME", home.c_str());
    const EnvironmentValue configValue("XDG_CONFIG_HOME", nullptr);
    auto r = RunCli({"solve", range, "--model", "CU-08", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST(SolveCli, ModelsSolvedAtOnceGiveTheOutputAndTheFileOfOneAtATime)
{
    // Each run solves its own copy of the range (same name, its own folder);
    // everything it prints and writes must be the same bytes whatever --jobs
    // is. Messy.qrd adds two models whose compressor is not found, for the
    // order of the messages.
    TempDir dir;
    const std::string messy =
        ReadFileText(SourceDataDir() / "samples" / "Sample.qrd") +
        "\n[Lost 1]\nCompressor=NO-SUCH-MODEL\nCondenser=610 x 1200  2r  10f  6c\nCond CoilMaker=Typical\n"
        "Te=5, 0\nTa=35, 40\n\n[Lost 2]\nCompressor=NO-SUCH-MODEL\nCondenser=not a size\nTe=0\nTa=30\n";
    struct Case {
        const char* range;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"Sample.qrd", {"--csv"}},
        {"SampleR448A.qrd", {"--json", "--te", "10,-2,20", "--ta", "20,1.5,20"}},
        {"Sample.qrd", {"--barometer", "95", "--velocity", "3"}},
        {"Messy.qrd", {"--csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        std::vector<pelkaron::test::CliResult> runs;
        std::vector<std::string> files;
        const std::string copy = dir.file(c.range); // the same path, so that the text reports are alike
        for (const char* jobs : {"1", "3"}) {
            if (std::string(c.range) == "Messy.qrd")
                pelkaron::test::WriteFileText(copy, messy);
            else
                std::filesystem::copy_file(SourceDataDir() / "samples" / c.range, copy,
                                           std::filesystem::copy_options::overwrite_existing);
            std::vector<std::string> args{"solve", copy, "--jobs", jobs, "--data", kData};
            args.insert(args.end(), c.options.begin(), c.options.end());
            runs.push_back(RunCli(args));
            files.push_back(ReadFileText(copy));
        }
        EXPECT_EQ(runs[0].exitCode, 0) << runs[0].err;
        EXPECT_EQ(runs[1].exitCode, runs[0].exitCode);
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[1].err, runs[0].err);
        EXPECT_EQ(files[1], files[0]);
        if (std::string(c.range) == "Messy.qrd") {
            EXPECT_EQ(Count(runs[0].err, "Compressor (NO-SUCH-MODEL) not found"), 2u) << runs[0].err;
            EXPECT_EQ(Count(runs[0].out, "\nLost 1,"), 4u); // 2 x 2 points
        }
    }
}

TEST(SolveCli, ACoilFarTooSmallIsOutOfRange)
{
    // Balanced only far above the critical temperature, or (where the secant
    // wanders off) far below the ambient: no point is valid.
    TempDir dir;
    const std::string range = dir.file("small.qrd");
    ASSERT_EQ(RunCli({"new-range", range, "--model", "Tiny", "--compressor", "SAMPLE-R22-P30", "--condenser",
                      "200 x 300  1r  4f  1c", "--te", "5,-5,1", "--ta", "35,5,1", "--data", kData})
                  .exitCode,
              0);
    auto r = RunCli({"solve", range, "--json", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(JsonItem(r.out, "Valid"), "[[1, 1], [1, 1]]");
    EXPECT_EQ(JsonItem(r.out, "Qe"), "[[0, 0], [0, 0]]");
    EXPECT_NE(r.out.find("\"outOfRange\": true"), std::string::npos);
    auto text = RunCli({"solve", range, "--no-write", "--data", kData});
    EXPECT_NE(text.out.find("Warning: Equipment out of range"), std::string::npos);
}

TEST(SolveCli, RefusesWhatItCannotSolve)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    std::filesystem::create_directory(dir.file("folder.qrd"));
    pelkaron::test::WriteFileText(dir.file("empty.qrd"), "[Header]\nManuf=Nothing\n");
    const Case cases[] = {
        {{"solve", dir.file("missing.qrd")}, 1, "no range file"},
        {{"solve", dir.file("folder.qrd")}, 1, "no range file"},
        {{"solve", dir.file("empty.qrd")}, 1, "holds no models"},
        {{"solve", range, "--model", "CU-99"}, 1, "no model \"CU-99\""},
        {{"solve", range, "--json", "--csv"}, 2, "choose one"},
        {{"solve", range, "--te", "10,-5"}, 2, "START,STEP,N"},
        {{"solve", range, "--te", "10,-5,25"}, 2, "from 1 to 20"},
        {{"solve", range, "--ta", "30,0,4"}, 2, "between 1 and 30"},
        {{"solve", range, "--barometer", "300"}, 2, "between 70 and 120"},
        {{"solve", range, "--jobs", "0"}, 2, "--jobs must be a whole number"},
        {{"solve", range, "--jobs", "2.5"}, 2, "--jobs"},
        {{"solve"}, 2, "Usage"},
    };
    const std::string before = ReadFileText(range);
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", kData});
        auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFileText(range), before);
}

TEST(RangeCli, NewRangeAndAddModelBuildARange)
{
    TempDir dir;
    const std::string range = dir.file("new.qrd");
    auto made = RunCli({"new-range", range, "--model", "Unit 1", "--compressor", "SAMPLE-R22-P12", "--condenser",
                        "762 x 1600  3r  10f  12c", "--maker", "Sample Alder Coils", "--te", "0,-10,3",
                        "--range-name", "Mine", "--description", "first", "--data", kData});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    auto added = RunCli({"add-model", range, "--model", "Unit 2", "--compressor", "SAMPLE-R22-T10", "--condenser",
                         "686 x 1400  3r  8f  9c", "--data", kData});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    const std::string file = ReadFileText(range);
    EXPECT_EQ(file.rfind("[Header]\nManuf=Mine\n", 0), 0u);
    EXPECT_NE(file.find("[Unit 1]\nDescription=first\nCompressor=SAMPLE-R22-P12\nCondenser=762 x 1600  3r  10f  12c\n"
                        "Cond CoilMaker=Sample Alder Coils\nCond CoilMR=7 mm, "),
              std::string::npos);
    // The second model takes the grid of the first.
    EXPECT_EQ(Count(file, "Te=0.000, -10.000, -20.000, -30.000\n"), 2u);
    EXPECT_NE(file.find("[Unit 2]\nDescription=\nCompressor=SAMPLE-R22-T10\n"), std::string::npos);
    EXPECT_NE(file.find("Cond CoilMaker=Typical\n"), std::string::npos);

    auto solved = RunCli({"solve", range, "--json", "--data", kData});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_EQ(Count(solved.out, "{\"name\": "), 2u);
}

TEST(RangeCli, RefusesUnknownEquipmentAndNamesWithoutTouchingFiles)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string before = ReadFileText(range);
    const std::vector<std::string> model = {"--compressor", "SAMPLE-R22-P08", "--condenser", "686 x 1400  3r  8f  9c",
                                            "--data", kData};
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"add-model", range, "--model", "CU-08"}, 1, "already holds a model"},
        {{"add-model", range, "--model", "header"}, 2, "range's own section"},
        {{"add-model", range, "--model", " "}, 2, "model name is empty"},
        {{"add-model", dir.file("none.qrd"), "--model", "X"}, 1, "no range file"},
        {{"new-range", range, "--model", "X"}, 1, "exists already"},
        {{"new-range", dir.file("a.qrd"), "--model", "X", "--maker", "Nobody"}, 1, "no coil maker"},
        {{"new-range", dir.file("b.qrd"), "--model", "X", "--compressor", "SAMPLE-R22-P99"}, 1, "no compressor model"},
        {{"new-range", dir.file("c.qrd"), "--model", "X", "--condenser", "big"}, 1, "not a coil size text"},
        {{"new-range", dir.file("d.qrd"), "--compressor", "SAMPLE-R22-P08"}, 2, "required"},
    };
    for (const Case& c : cases) {
        // The defaults first: of an option given twice the last counts.
        std::vector<std::string> args(c.args.begin(), c.args.begin() + 2);
        args.insert(args.end(), model.begin(), model.end());
        args.insert(args.end(), c.args.begin() + 2, c.args.end());
        auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[3];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFileText(range), before);
    for (const char* name : {"a.qrd", "b.qrd", "c.qrd", "d.qrd"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
}

// pelkaron-cli solve, new-range and add-model on scratch copies of ranges.

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/TextEncoding.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using pelkaron::test::ReadFileText;
using pelkaron::test::RunCli;
using pelkaron::test::SourceDataDir;
using pelkaron::test::TempDir;

namespace {

// The shipped data folder; the runs pass it as --data so that they find the shipped refrigerants,
// compressors and coil makers.
const std::string kData = SourceDataDir().string();

/// A scratch copy of the shipped sample range.
std::string CopySample(const TempDir& dir)
{
    // copy_file throws when the target exists, so each TempDir can take only a single copy.
    const std::string path = dir.file("Sample.qrd");
    std::filesystem::copy_file(SourceDataDir() / "samples" / "Sample.qrd", path);
    return path;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Counts matches that do not overlap, resuming after each one: "aa" occurs twice in "aaaa".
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
    // A value that is not an array ends at the next comma or line end, so "\"x\": 5," gives "5".
    if (json[start] != '[')
        return json.substr(start, json.find_first_of(",\n", start) - start);
    // An array is followed until its brackets balance, so a nested value such as Valid's rows of
    // rows comes back whole, closing bracket included.
    int depth = 0;
    for (std::size_t k = start; k < json.size(); ++k) {
        depth += json[k] == '[' ? 1 : json[k] == ']' ? -1 : 0;
        if (depth == 0)
            return json.substr(start, k + 1 - start);
    }
    // Marker texts instead of exceptions let the expectation fail and show what was found.
    return "<unbalanced>";
}

/// Sets an environment variable (or removes it, for nullptr) for the life of
/// the object; the programs the test starts inherit it.
class EnvironmentValue {
public:
    // Keeps only the pointer to the name, so the name must outlive the object; the tests pass
    // string literals.
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        // The earlier value is saved so that the destructor can put it back, or remove the
        // variable if there was none.
        if (const char* old = std::getenv(name))
            old_ = old;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentValue() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    // Copying is forbidden so that only one object restores the variable.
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
    // --no-write leaves the file byte for byte as it was, while all five models are still solved
    // and printed.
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
    // JsonItem takes the first occurrence, the grid of CU-08: 8 Te and 5 Ta values, so Valid has 5
    // rows, one per Ta, each with 8 flags, one per Te, where 0 means valid.
    EXPECT_EQ(JsonItem(r.out, "Te"), "[10, 5, 0, -5, -10, -15, -20, -25]");
    EXPECT_EQ(JsonItem(r.out, "Ta"), "[34, 36, 38, 40, 42]");
    EXPECT_EQ(JsonItem(r.out, "Valid"),
              "[[0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0], "
              "[0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0], "
              "[0, 0, 0, 0, 0, 0, 0, 0]]");
    EXPECT_EQ(Count(r.out, "\"outOfRange\": false"), 5u);
    // The output ends by closing the models array and the whole object, followed by a newline.
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
}

TEST(SolveCli, WritesTheResultsBackAndReportsOneModelAsCsv)
{
    TempDir dir;
    const std::string range = dir.file("r.qrd");
    auto made = RunCli({"new-range", range, "--model", "A", "--compressor", "SAMPLE-R22-P08", "--condenser",
                        "686 x 1400  3r  8f  9c", "--data", kData});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // A new range holds no results until it is solved.
    EXPECT_EQ(ReadFileText(range).find("Valid1="), std::string::npos);

    // The lower-case "a" selects model A; START,STEP,N gives N steps after the start, so "5,-5,2"
    // is 5, 0, -5 and "30,5,1" is 30, 35.
    auto r = RunCli({"solve", range, "--model", "a", "--csv", "--te", "5,-5,2", "--ta", "30,5,1", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("model,Te,Ta,Qe,Pw,Qc,Tc,Valid,status,iterations\n", 0), 0u);
    EXPECT_EQ(Count(r.out, "\nA,"), 6u); // 3 Te × 2 Ta points
    // The row of Te -5 and Ta 35.
    EXPECT_NE(r.out.find("\nA,-5,35,"), std::string::npos);
    const std::string file = ReadFileText(range);
    // The grid and the results are written back into the range, with values given to three
    // decimals.
    EXPECT_NE(file.find("Te=5.000, 0.000, -5.000\n"), std::string::npos);
    EXPECT_NE(file.find("Ta=30.000, 35.000\n"), std::string::npos);
    // Each Valid line holds one flag per Te, here three.
    EXPECT_NE(file.find("Valid2=0, 0, 0\n"), std::string::npos);
    // TeLo takes -5, the lowest Te of the grid.
    EXPECT_NE(file.find("TeLo=-5\n"), std::string::npos);
}

TEST(SolveCli, TextTablesAndTheHeaderOverrides)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    // The barometer and velocity given here override the range's header and are written into it.
    auto r = RunCli({"solve", range, "--model", "CU-T10", "--barometer", "90", "--velocity", "2.5", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* title : {"Model CU-T10: compressor SAMPLE-R22-T10", "Cooling capacity Qe", "Power input Pw",
                              "Heat rejection Qc", "Condensing temperature Tc", "Valid (0 valid, 1 not valid)"})
        EXPECT_NE(r.out.find(title), std::string::npos) << title;
    // One table per quantity, five in all, for the one model chosen.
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
    // HOME points to an empty folder and XDG_CONFIG_HOME is removed, so any lookup of the user's
    // units goes under HOME; both are restored when the test ends.
    const EnvironmentValue homeValue("HOME", home.c_str());
    const EnvironmentValue configValue("XDG_CONFIG_HOME", nullptr);
    auto r = RunCli({"solve", range, "--model", "CU-08", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The lookup may only read: nothing may be created in the home folder.
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST(SolveCli, ModelsSolvedAtOnceGiveTheOutputAndTheFileOfOneAtATime)
{
    // Each run solves its own copy of the range (same name, its own folder);
    // everything it prints and writes must be the same bytes whatever --jobs
    // is. Messy.qrd adds two models whose compressor is not found, for the
    // order of the messages.
    TempDir dir;
    // Messy.qrd is the sample plus two sections: Lost 1 has a readable condenser and maker but an
    // unknown compressor, and Lost 2 also has an unreadable condenser.
    const std::string messy = ReadFileText(SourceDataDir() / "samples" / "Sample.qrd") +
        "\n[Lost 1]\nCompressor=NO-SUCH-MODEL\nCondenser=610 x 1200  2r  10f  6c\nCond CoilMaker=Typical\n"
        "Te=5, 0\nTa=35, 40\n\n[Lost 2]\nCompressor=NO-SUCH-MODEL\nCondenser=not a size\nTe=0\nTa=30\n";
    struct Case {
        const char* range;
        std::vector<std::string> options;
    };
    // Each case runs with --jobs 1 and then with --jobs 3, using the same options.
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
        // The reports name the file's path, so both runs use the same path to produce alike text.
        const std::string copy = dir.file(c.range); // the same path, so that the text reports are alike
        for (const char* jobs : {"1", "3"}) {
            // The copy is restored before each run, because the previous run wrote its results
            // into it.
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
        const bool isMessy = std::string(c.range) == "Messy.qrd";
        // Exit code 3 marks a run with skipped models; Messy.qrd is the only such case.
        EXPECT_EQ(runs[0].exitCode, isMessy ? 3 : 0) << runs[0].err;
        EXPECT_EQ(runs[1].exitCode, runs[0].exitCode);
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[1].err, runs[0].err);
        EXPECT_EQ(files[1], files[0]);
        if (isMessy) {
            // Neither lost model is solved, with another compressor or otherwise.
            EXPECT_EQ(Count(runs[0].err, "Compressor NO-SUCH-MODEL not found in " + kData), 2u) << runs[0].err;
            EXPECT_EQ(Count(runs[0].err, ": model Lost 1 skipped: "), 1u) << runs[0].err;
            EXPECT_EQ(Count(runs[0].out, "\nLost 1,"), 0u);
            // CU-T20's 40 rows are the sample's 8 Te by 5 Ta, while Lost 1 gets no row.
            EXPECT_EQ(Count(runs[0].out, "\nCU-T20,"), 40u);
            // The 7 models are the sample's five plus the two lost ones.
            EXPECT_NE(runs[0].err.find("2 of 7 models skipped (their sections left as they were): Lost 1, Lost 2"),
                      std::string::npos);
            // The skipped sections stay in the file as they were written, byte for byte.
            EXPECT_NE(files[0].find("[Lost 1]\nCompressor=NO-SUCH-MODEL\nCondenser=610 x 1200  2r  10f  6c\n"
                                    "Cond CoilMaker=Typical\nTe=5, 0\nTa=35, 40\n\n[Lost 2]"),
                      std::string::npos);
        }
    }
}

TEST(SolveCli, ACoilFarTooSmallIsOutOfRange)
{
    // Balanced only far above the critical temperature, or (where the secant
    // wanders off) far below the ambient: no point is valid.
    TempDir dir;
    const std::string range = dir.file("small.qrd");
    // A grid of two Te and two Ta points, so Valid and Qe are 2 by 2.
    ASSERT_EQ(RunCli({"new-range", range, "--model", "Tiny", "--compressor", "SAMPLE-R22-P30", "--condenser",
                      "200 x 300  1r  4f  1c", "--te", "5,-5,1", "--ta", "35,5,1", "--data", kData})
                  .exitCode,
              0);
    auto r = RunCli({"solve", range, "--json", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(JsonItem(r.out, "Valid"), "[[1, 1], [1, 1]]");
    // Points that are not valid report a capacity of 0.
    EXPECT_EQ(JsonItem(r.out, "Qe"), "[[0, 0], [0, 0]]");
    EXPECT_NE(r.out.find("\"outOfRange\": true"), std::string::npos);
    auto text = RunCli({"solve", range, "--no-write", "--data", kData});
    // The text form warns of the same out-of-range case.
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
    // A folder named like a range file counts as no range file.
    std::filesystem::create_directory(dir.file("folder.qrd"));
    pelkaron::test::WriteFileText(dir.file("empty.qrd"), "[Header]\nManuf=Nothing\n");
    // Exit code 1 marks a file or model that cannot be used, and 2 a refused command line: two
    // parts instead of START,STEP,N, 25 steps where at most 20 are allowed, a Ta step of 0, a
    // barometer of 300, or a --jobs of 0 or 2.5.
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
        // --data is appended to every case, which also gives the bare "solve" an args[1] for the
        // failure message.
        args.insert(args.end(), {"--data", kData});
        auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // None of the refusals touches the sample copy.
    EXPECT_EQ(ReadFileText(range), before);
}

TEST(RangeCli, NewRangeAndAddModelBuildARange)
{
    TempDir dir;
    const std::string range = dir.file("new.qrd");
    // --te "0,-10,3" is 0 followed by three steps of -10, down to -30; --range-name goes into the
    // header's Manuf.
    auto made = RunCli({"new-range", range, "--model", "Unit 1", "--compressor", "SAMPLE-R22-P12", "--condenser",
                        "762 x 1600  3r  10f  12c", "--maker", "Sample Alder Coils", "--te", "0,-10,3", "--range-name",
                        "Mine", "--description", "first", "--data", kData});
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
    // A model added without --description gets an empty one, and without --maker it gets the maker
    // Typical.
    EXPECT_NE(file.find("[Unit 2]\nDescription=\nCompressor=SAMPLE-R22-T10\n"), std::string::npos);
    EXPECT_NE(file.find("Cond CoilMaker=Typical\n"), std::string::npos);

    auto solved = RunCli({"solve", range, "--json", "--data", kData});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    // Both models of the built range are solved.
    EXPECT_EQ(Count(solved.out, "{\"name\": "), 2u);
}

TEST(RangeCli, RefusesUnknownEquipmentAndNamesWithoutTouchingFiles)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string before = ReadFileText(range);
    const std::vector<std::string> model = {"--compressor",           "SAMPLE-R22-P08", "--condenser",
                                            "686 x 1400  3r  8f  9c", "--data",         kData};
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // "header" is refused as the range's own section although its case differs, and a name of a
    // single space counts as empty.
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
    // No refusal changes or creates anything: the sample copy keeps its bytes and none of the new
    // files exists.
    EXPECT_EQ(ReadFileText(range), before);
    for (const char* name : {"a.qrd", "b.qrd", "c.qrd", "d.qrd"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
}

namespace {

/// Runs a shell command line (for redirections the plain runner cannot make);
/// its exit status.
int Shell(const std::string& command)
{
    // std::system returns a wait status; this gives the exit code when the shell exited normally,
    // and -1 otherwise, for example when it was killed by a signal.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// A data folder with the shipped refrigerants and compressors but without a
/// coil makers database.
std::string DataWithoutMakers(const TempDir& dir)
{
    const std::filesystem::path folder = dir.path() / "data";
    std::filesystem::create_directory(folder);
    // Links to the shipped refrigerant library and compressor folder; no CoilMakers.xml is placed
    // in the folder.
    std::filesystem::create_symlink(SourceDataDir() / "RefLib8.rdf", folder / "RefLib8.rdf");
    std::filesystem::create_directory_symlink(SourceDataDir() / "Compressors", folder / "Compressors");
    return folder.string();
}

} // namespace

TEST(SolveCli, MissingEquipmentSkipsTheModelAndNothingIsSubstituted)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string before = ReadFileText(range);
    const std::string noMakers = DataWithoutMakers(dir);
    struct Case {
        std::string data;
        std::vector<std::string> options;
        std::string message;
    };
    // A missing data folder fails at the compressor, and the folder without makers fails at the
    // coil maker, naming the makers file it looked for; with --no-write and --json the run fails
    // in the same way.
    const Case cases[] = {
        {dir.file("no-such-folder"), {}, "Compressor SAMPLE-R22-P08 not found in "},
        {noMakers, {}, "Coil maker Typical not found in " + noMakers + "/CoilMakers.xml"},
        {noMakers, {"--no-write", "--json"}, "Coil maker Sample Alder Coils not found in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::vector<std::string> args{"solve", range, "--data", c.data};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = RunCli(args);
        // Exit code 3, with all five models skipped and the file left as it was.
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(range + ": model CU-08 skipped: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("5 of 5 models skipped"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFileText(range), before);
    }
    // Solving never writes the data folder (no "Default" maker item).
    EXPECT_FALSE(std::filesystem::exists(noMakers + "/CoilMakers.xml"));

    // One model's compressor missing: the others are solved and written.
    std::string text = before;
    // "Compressor=SAMPLE-R22-P12" is 25 characters and is replaced by a compressor that does not
    // exist, so only CU-12 is skipped.
    text.replace(text.find("Compressor=SAMPLE-R22-P12"), 25, "Compressor=SAMPLE-R22-P99");
    pelkaron::test::WriteFileText(range, text);
    const auto r = RunCli({"solve", range, "--csv", "--te", "5,-5,1", "--data", kData});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("1 of 5 models skipped (their sections left as they were): CU-12"), std::string::npos)
        << r.err;
    EXPECT_EQ(Count(r.out, "\nCU-12,"), 0u);
    // CU-18 gives 10 rows: "5,-5,1" is two Te points, times the sample's five Ta.
    EXPECT_EQ(Count(r.out, "\nCU-18,"), 10u);
    const std::string after = ReadFileText(range);
    const std::size_t at = text.find("[CU-12]");
    const std::size_t end = text.find("[CU-18]");
    // CU-12's section, from its header to the header of CU-18, must appear in the written file
    // unchanged.
    EXPECT_NE(after.find(text.substr(at, end - at)), std::string::npos); // CU-12 byte for byte
    EXPECT_NE(after.find("[CU-18]\n"), std::string::npos);
    // The four solved models take the new Te grid 5, 0.
    EXPECT_EQ(Count(after, "Te=5.000, 0.000\n"), 4u);
}

TEST(SolveCli, EquipmentTextsThatDoNotReadSkipTheModel)
{
    // The real coil, refrigerant library and makers database: nothing stands
    // in for what CU-08 names.
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string sample = ReadFileText(range);
    struct Case {
        std::string from, to, message;
    };
    // Each case changes one text of CU-08 only: a coil size in another form or with zero sizes, an
    // unreadable tube value, a misspelled maker, or an unknown refrigerant.
    const Case cases[] = {
        {"Condenser=686 x 1400  3r  8f  9c", "Condenser=762 x 1600 3 rows 10 fpi 12 circuits",
         "is not a coil size text"},
        {"Condenser=686 x 1400  3r  8f  9c", "Condenser=0 x 0  3r  8f  9c", "is not a coil size text"},
        {"Cond CoilMR=3/8 inch, 8.9150", "Cond CoilMR=3/8 inch, eight", "cannot be read"},
        {"Cond CoilMaker=Typical", "Cond CoilMaker=Typicall", "Coil maker Typicall not found in "},
        {"Refrig=R22\nFreq=50\nhrf=0.9\nTe=10", "Refrig=R9999\nFreq=50\nhrf=0.9\nTe=10",
         "Refrigerant R9999 not found in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = sample;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        pelkaron::test::WriteFileText(range, text);
        // The end of CU-08's section is found in the edited text before the run rewrites the file.
        const std::size_t end = text.find("[CU-12]");
        const auto r = RunCli({"solve", range, "--te", "5,-5,1", "--data", kData});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_NE(r.err.find(range + ": model CU-08 skipped: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        const std::string after = ReadFileText(range);
        // CU-08's edited section stays as written, while the other four models are solved with the
        // new grid.
        EXPECT_NE(after.find(text.substr(text.find("[CU-08]"), end - text.find("[CU-08]"))), std::string::npos);
        EXPECT_EQ(Count(after, "Te=5.000, 0.000\n"), 4u);
    }
}

TEST(SolveCli, OutputThatCannotBeWrittenIsAFailure)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string command = Quoted(PELKARON_CLI_PATH) + " solve " + Quoted(range) + " --no-write --json --data " +
        Quoted(kData) + " 2>" + Quoted(dir.file("err.txt"));
    // /dev/full fails every write and ">&-" closes standard output; either way the program must
    // exit with 1 and a message on standard error.
    for (const char* output : {" >/dev/full", " >&-"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(Shell(command + output), 1);
        EXPECT_NE(ReadFileText(dir.file("err.txt")).find("pelkaron-cli solve: Unable to write the output: "),
                  std::string::npos)
            << ReadFileText(dir.file("err.txt"));
    }
    // The same command with a writable standard output succeeds and writes the whole JSON.
    EXPECT_EQ(Shell(command + " >" + Quoted(dir.file("out.json"))), 0);
    EXPECT_EQ(ReadFileText(dir.file("out.json")).substr(ReadFileText(dir.file("out.json")).size() - 3), "]}\n");
}

TEST(SolveCli, ARangeInTheWindowsCodePageGivesValidUtf8Json)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    std::string text = ReadFileText(range);
    // "Manuf=Sample R22 condensing units" is 33 characters; the new name holds a byte above 0x7F
    // and the control byte 0x01, and the section name gets another byte above 0x7F.
    text.replace(text.find("Manuf=Sample R22 condensing units"), 33, "Manuf=K\xE4lte\x01units");
    text.replace(text.find("[CU-08]"), 7, "[CU-08 \xB0]");
    pelkaron::test::WriteFileText(range, text);
    const auto r = RunCli({"solve", range, "--json", "--data", kData});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(pelkaron::IsValidUtf8(r.out));
    EXPECT_EQ(r.out.rfind("{\"range\": \"K\u00e4lte\\u0001units\"", 0), 0u) << r.out.substr(0, 60);
    EXPECT_NE(r.out.find("{\"name\": \"CU-08 \u00b0\""), std::string::npos);
    // The file stays in its code page.
    const std::string after = ReadFileText(range);
    // Writing the results back keeps the range's own bytes instead of converting them.
    EXPECT_NE(after.find("Manuf=K\xE4lte\x01units\n"), std::string::npos);
    EXPECT_NE(after.find("[CU-08 \xB0]\n"), std::string::npos);
}

TEST(SolveCli, ConcurrentWritersOfOneRangeEachSeeTheOthersResult)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Each round gives CU-T20 another grid: in round 2 the grid is "3,-5,1", written as
        // "Te=3.000, -2.000".
        const std::string te = std::to_string(5 - round) + ",-5,1";
        pelkaron::test::CliResult whole, one;
        // Both runs write the same range at once, one for all models and one for CU-T20 only.
        std::thread a([&] { whole = RunCli({"solve", range, "--csv", "--data", kData}); });
        std::thread b([&] { one = RunCli({"solve", range, "--model", "CU-T20", "--te", te, "--data", kData}); });
        a.join();
        b.join();
        EXPECT_EQ(whole.exitCode, 0) << whole.err;
        EXPECT_EQ(one.exitCode, 0) << one.err;
        const std::string file = ReadFileText(range);
        const std::string expected = pelkaron::FormatValue("%0.3f", 5.0 - round) + ", " +
            pelkaron::FormatValue("%0.3f", 0.0 - round) + "\n";
        EXPECT_NE(file.find("[CU-T20]"), std::string::npos);
        // The CU-T20 grid of the single-model run must survive the whole-range run, whichever run
        // finishes last.
        EXPECT_NE(file.substr(file.find("[CU-T20]")).find("Te=" + expected), std::string::npos);
    }
    // A writer that cannot get the lock says so and changes nothing.
    const std::string before = ReadFileText(range);
    // The test holds the range's lock until it ends, so the solve cannot get it.
    const pelkaron::FileLock held(range);
    const auto r = RunCli({"solve", range, "--wait", "0.2", "--data", kData});
    // After waiting the 0.2 s of --wait, the run gives up with exit code 4 and leaves the file
    // untouched.
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find(range + " is being changed by another program (waited 0.2 s)"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileText(range), before);
}

TEST(SolveCli, TheFileKeepsItsLinkAndModeAndAReadOnlyFileIsRefused)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    namespace fs = std::filesystem;
    fs::create_symlink(range, dir.file("link.qrd"));
    fs::permissions(range, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Solved through a symbolic link: the link must stay a link, the results go into its target,
    // and the target keeps its mode 0640.
    ASSERT_EQ(RunCli({"solve", dir.file("link.qrd"), "--te", "5,-5,1", "--data", kData}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qrd")));
    EXPECT_NE(ReadFileText(range).find("Te=5.000, 0.000\n"), std::string::npos);
    EXPECT_EQ(fs::status(range).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Read-only for everyone: refused, even for root.
    fs::permissions(range, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string before = ReadFileText(range);
    // The run fails with exit code 1, and the file keeps the results of the previous solve.
    auto r = RunCli({"solve", range, "--te", "10,-5,1", "--data", kData});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Unable to write to " + range), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileText(range), before);

    // Writable for its owner only, solved by another user.
    if (::geteuid() != 0 || Shell("command -v setpriv >/dev/null") != 0) {
        // Skipping here comes after the earlier checks, which have already run.
        GTEST_SKIP() << "needs root and setpriv to run the solve as another user";
    }
    // The folder is opened to everyone, so only the file's own mode, 0644 with root as owner, can
    // refuse user 65534.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(range,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    before = ReadFileText(range);
    // setpriv runs the solve as user and group 65534 with no extra groups; the run must fail and
    // leave the file unchanged.
    EXPECT_EQ(Shell("setpriv --reuid=65534 --regid=65534 --clear-groups " + Quoted(PELKARON_CLI_PATH) + " solve " +
                    Quoted(range) + " --te 0,-5,1 --data " + Quoted(kData) + " >/dev/null 2>" +
                    Quoted(dir.file("err.txt"))),
              1);
    EXPECT_NE(ReadFileText(dir.file("err.txt")).find("Unable to write to " + range), std::string::npos)
        << ReadFileText(dir.file("err.txt"));
    EXPECT_EQ(ReadFileText(range), before);
}

TEST(SolveCli, NoWriteLeavesNoScratchFiles)
{
    TempDir dir;
    const std::string range = CopySample(dir);
    const std::string tmp = dir.file("tmp");
    std::filesystem::create_directory(tmp);
    // TMPDIR points to an empty folder for the run and is restored afterwards.
    const EnvironmentValue tmpdir("TMPDIR", tmp.c_str());
    const std::string before = ReadFileText(range);
    // --barometer would be written into the range if writing were allowed, but with --no-write
    // nothing is written.
    ASSERT_EQ(RunCli({"solve", range, "--no-write", "--barometer", "90", "--data", kData}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    EXPECT_EQ(ReadFileText(range), before);
    // Besides the range, only the tmp folder exists in the test folder, so no other file was left
    // beside the range.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2); // the range and tmp
}

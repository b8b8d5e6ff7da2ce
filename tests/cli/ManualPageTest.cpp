// The manual pages and the bash completion say what the programs' own --help
// says: every command of pelkaron-cli has its subsection in pelkaron-cli(1)
// naming each of its options and no option it does not have; pelkaron(1)
// names every option of "pelkaron --help"; the completion offers the commands
// and options the program lists.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace pelkaron::test;

namespace fs = std::filesystem;

namespace {

using Words = std::set<std::string>;

fs::path DistDir() { return SourceDataDir().parent_path() / "dist"; }

/// The "--name" words of a text.
Words Options(const std::string& text)
{
    Words options;
    static const std::regex option("--[a-z][a-z0-9-]*");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert(it->str());
    return options;
}

/// A manual page's source with the escapes that matter here undone: "\-" is
/// "-", font changes and "\&" disappear.
std::string ManText(const fs::path& page)
{
    const std::string source = ReadFileText(page);
    std::string text;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\\' && i + 1 < source.size()) {
            const char next = source[i + 1];
            if (next == '-') {
                text += '-';
                ++i;
                continue;
            }
            if (next == '&') {
                ++i;
                continue;
            }
            if (next == 'f' && i + 2 < source.size()) {
                i += 2;
                continue;
            }
        }
        text += source[i];
    }
    return text;
}

/// The text under each heading of a manual page (".SH NAME" or ".SS name"),
/// by the heading's first word; a subsection's text is not its section's.
std::map<std::string, std::string> Headings(const std::string& man)
{
    std::map<std::string, std::string> parts;
    std::string* current = nullptr;
    std::istringstream lines(man);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
            std::string name = line.substr(4);
            if (!name.empty() && name.front() == '"')
                name = name.substr(1, name.find('"', 1) - 1);
            current = &parts[name.substr(0, name.find(' '))];
            continue;
        }
        if (current)
            *current += line + "\n";
    }
    return parts;
}

/// The commands listed by "pelkaron-cli --help".
std::vector<std::string> Commands(const std::string& help)
{
    std::vector<std::string> commands;
    static const std::regex command("^  ([a-z][a-z-]*)");
    std::istringstream lines(help.substr(help.find("Commands:")));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, command))
            commands.push_back(m[1]);
    }
    return commands;
}

std::string Joined(const Words& words)
{
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

/// The words the bash completion offers for a command line whose last word
/// is being completed.
Words Completions(const std::vector<std::string>& words)
{
    std::vector<std::string> args = {
        "-c",
        "source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _pelkaron_cli; printf '%s\\n' \"${COMPREPLY[@]}\"",
        (DistDir() / "completion" / "pelkaron-cli.bash").string(), PELKARON_CLI_PATH};
    args.insert(args.end(), words.begin(), words.end());
    const CliResult r = RunProgram("/bin/bash", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Words offered;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            offered.insert(line);
    return offered;
}

} // namespace

TEST(ManualPage, EveryCommandOfTheCommandLineHasItsOptionsInTheManualPage)
{
    const CliResult help = RunCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::vector<std::string> commands = Commands(help.out);
    ASSERT_GE(commands.size(), 9u) << help.out;
    auto parts = Headings(ManText(DistDir() / "man" / "pelkaron-cli.1"));
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(parts.count(command)) << "pelkaron-cli.1 has no subsection \".SS " << command << "\"";
        const CliResult usage = RunCli({command, "--help"});
        ASSERT_EQ(usage.exitCode, 0);
        Words inHelp = Options(usage.out), inPage = Options(parts[command]);
        inHelp.erase("--help");
        inPage.erase("--help");
        Words missing, stale;
        for (const std::string& o : inHelp)
            if (!inPage.count(o))
                missing.insert(o);
        for (const std::string& o : inPage)
            if (!inHelp.count(o))
                stale.insert(o);
        EXPECT_TRUE(missing.empty()) << "pelkaron-cli.1 does not describe " << Joined(missing);
        EXPECT_TRUE(stale.empty()) << "pelkaron-cli.1 describes options the command lacks: " << Joined(stale);
    }
    // No subsection for a command that is gone.
    const Words sections = {"NAME", "SYNOPSIS",    "DESCRIPTION", "COMMANDS", "GENERAL",
                            "EXIT", "ENVIRONMENT", "FILES",       "EXAMPLES", "SEE"};
    for (const auto& [name, text] : parts)
        EXPECT_TRUE(sections.count(name) || std::find(commands.begin(), commands.end(), name) != commands.end())
            << "pelkaron-cli.1 describes \"" << name << "\", which pelkaron-cli --help does not list";
    const std::string general = help.out.substr(help.out.find("General options:"));
    for (const std::string& o : Options(general))
        EXPECT_TRUE(Options(parts["GENERAL"]).count(o)) << "GENERAL OPTIONS lacks " << o;
}

TEST(ManualPage, TheWindowedProgramsOptionsAreInItsManualPage)
{
    const fs::path program = fs::path(PELKARON_CLI_PATH).parent_path() / "gui_targets" / "pelkaron";
    if (!fs::exists(program))
        GTEST_SKIP() << "built without the windowed program";
    const CliResult help = RunProgram(program.string(), {"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    auto parts = Headings(ManText(DistDir() / "man" / "pelkaron.1"));
    const Words inHelp = Options(help.out), inPage = Options(parts["OPTIONS"]);
    EXPECT_EQ(Joined(inHelp), Joined(inPage));
    const CliResult version = RunProgram(program.string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("pelkaron ", 0), 0u) << version.out;
}

TEST(BashCompletion, OffersTheCommandsOptionsAndValuesTheProgramLists)
{
    const CliResult help = RunCli({"--help"});
    const std::vector<std::string> commands = Commands(help.out);
    EXPECT_EQ(Completions({""}), Words(commands.begin(), commands.end()));
    EXPECT_EQ(Completions({"so"}), Words{"solve"});
    EXPECT_EQ(Completions({"-"}), (Words{"--help", "--version"}));

    // Every option of every command, from its own usage.
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        Words expected = Options(RunCli({command, "--help"}).out);
        expected.insert("--help");
        EXPECT_EQ(Joined(Completions({command, "--"})), Joined(expected));
    }
    EXPECT_EQ(Completions({"solve", "Sample.qrd", "--j"}), (Words{"--jobs", "--json"}));
    // A command's own words and an option's listed values.
    EXPECT_EQ(Completions({"coil", ""}), (Words{"rate", "size"}));
    EXPECT_TRUE(Completions({"compressor", ""}).count("rate"));
    EXPECT_EQ(Completions({"coil", "size", "--method", "rows"}), (Words{"rows", "rows-and-fins"}));
    // A value the user types is not completed with file names.
    EXPECT_TRUE(Completions({"solve", "--jobs", ""}).empty());
}

/*
 * Checks the top-level command line: --version and --help succeed with text that names the tool,
 * and an unknown command exits with code 2 and a message on standard error.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using pelkaron::test::RunCli;

TEST(Cli, VersionAndHelp)
{
    auto version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("pelkaron-cli "), std::string::npos);

    auto help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: pelkaron-cli COMMAND"), std::string::npos);
}

TEST(Cli, UnknownCommandFailsWithAMessage)
{
    auto r = RunCli({"no-such-command"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown command"), std::string::npos);
}

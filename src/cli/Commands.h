#pragma once
// The subcommands of pelkaron-cli. Each lives in its own Cmd*.cpp file and is
// listed once in the command table of main.cpp.

#include "cli/Args.h"

#include <ostream>

namespace pelkaron::cli {

/// Runs one subcommand: reads its options from args, writes its results to out
/// and its messages to err. Returns the process exit code (0 success, 1 a
/// failure such as a missing or unreadable file; usage mistakes throw EUsageError).
using CommandFn = int (*)(Args& args, std::ostream& out, std::ostream& err);

/// Exit statuses besides 0 (success), 1 (failure) and 2 (usage).
/// solve: some models were skipped (their equipment missing, their section
/// unreadable); every other model was solved and written.
inline constexpr int kExitSkipped = 3;
/// solve: another program held the range file's lock too long; nothing done.
inline constexpr int kExitLocked = 4;

struct Command {
    const char* name;
    const char* usage;   // one line: "NAME ARGS", shown by --help
    const char* summary; // what it does
    CommandFn run;
};

int CmdRefrigerant(Args& args, std::ostream& out, std::ostream& err);
int CmdUnits(Args& args, std::ostream& out, std::ostream& err);
int CmdAir(Args& args, std::ostream& out, std::ostream& err);
int CmdCompressor(Args& args, std::ostream& out, std::ostream& err);
int CmdCoil(Args& args, std::ostream& out, std::ostream& err);
int CmdSolve(Args& args, std::ostream& out, std::ostream& err);
int CmdNewRange(Args& args, std::ostream& out, std::ostream& err);
int CmdAddModel(Args& args, std::ostream& out, std::ostream& err);
int CmdLocation(Args& args, std::ostream& out, std::ostream& err);
int CmdReport(Args& args, std::ostream& out, std::ostream& err);

} // namespace pelkaron::cli

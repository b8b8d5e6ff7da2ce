#pragma once
// Handing a file to another program of the maker (the chart export hands its
// file to the psychrometric chart program): a program already running takes
// it over its local socket (util/InstanceChannel.h); otherwise the program is
// started with the file as its one argument, without a shell, so that no
// character of the path can change what is run.

#include <QString>

#include <functional>

namespace pelkaron {

class MessageSink;

/// How a program is started; QProcess::startDetached(program, {argument}) by
/// default (tests replace it).
using TProgramStarter = std::function<bool(const QString& program, const QString& argument)>;

/// Hands argument to the program at programPath: "<path>\nProgram not
/// executable..." when it is not an executable file, "<path>\nnot found..."
/// when nothing is there, "Unable to start <path>" when it does not start.
/// A running instance (listening at the socket of the program's file name) is
/// handed the argument instead. True when the program has it.
bool RunProgram(const QString& programPath, const QString& argument, MessageSink& messages,
                const TProgramStarter& start = {});

} // namespace pelkaron

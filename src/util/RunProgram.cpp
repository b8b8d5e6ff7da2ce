/*
 * Checks that the path names an existing executable file, then hands the argument to an already
 * running instance over that instance's local socket, and starts a new detached process only when
 * no instance takes it. Each failure is reported through the message sink and returns false.
 */
#include "util/RunProgram.h"

#include "base/Messages.h"
#include "util/InstanceChannel.h"
#include "util/QtText.h"

#include <QFileInfo>
#include <QProcess>

namespace pelkaron {

bool RunProgram(const QString& programPath, const QString& argument, MessageSink& messages,
                const TProgramStarter& start)
{
    const QFileInfo program(programPath);
    if (!program.exists()) {
        messages.ShowMessage(ToStd(programPath) + "\nnot found...");
        return false;
    }
    if (!program.isFile() || !program.isExecutable()) {
        messages.ShowMessage(ToStd(programPath) + "\nProgram not executable...");
        return false;
    }
    const QString socket = TInstanceServer::SocketPath(program.completeBaseName());
    // If an instance is running but cannot be sent the argument, the code falls through and starts
    // a new process.
    if (TInstanceServer::Running(socket) && TInstanceServer::Send(socket, {argument}))
        return true;
    const bool started = start ? start(program.absoluteFilePath(), argument)
                               : QProcess::startDetached(program.absoluteFilePath(), {argument});
    if (!started)
        messages.ShowMessage("Unable to start " + ToStd(programPath));
    return started;
}

} // namespace pelkaron

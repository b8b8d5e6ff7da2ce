// xdg-email with an argument list.

#include "report/Mailer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pelkaron {

namespace {

bool SafeAddress(const QString& address) { return !address.trimmed().isEmpty() && !address.trimmed().startsWith('-'); }

// Turns xdg-email's exit codes 1 to 5 into a reason for the user; any other code is reported as
// its number.
QString ExitReason(int code)
{
    switch (code) {
    case 1: return QStringLiteral("the mail program did not understand the message");
    case 2: return QStringLiteral("an attachment could not be found");
    case 3: return QStringLiteral("no mail program is set up (a tool it needs is missing)");
    case 4: return QStringLiteral("the mail program could not take the message");
    case 5: return QStringLiteral("an attachment could not be read");
    default: return QStringLiteral("the mail program ended with status %1").arg(code);
    }
}

} // namespace

QStringList TMapiControl::Arguments() const
{
    // All options come before the recipients, so the addresses stand as the trailing positional
    // arguments.
    QStringList args{QStringLiteral("--utf8")};
    for (const QString& a : CopyTo)
        if (SafeAddress(a))
            args << QStringLiteral("--cc") << a.trimmed();
    for (const QString& a : BlindCopyTo)
        if (SafeAddress(a))
            args << QStringLiteral("--bcc") << a.trimmed();
    if (!Subject.isEmpty())
        args << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty())
        args << QStringLiteral("--body") << Body;
    // Attachment paths are not filtered; each one is its own argument after --attach.
    for (const QString& file : AttachedFiles)
        args << QStringLiteral("--attach") << file;
    for (const QString& a : Recipients)
        if (SafeAddress(a))
            args << a.trimmed();
    return args;
}

TMailOutcome TMapiControl::Send()
{
    // Both are reset so that a previous send's error and file names do not remain.
    error_.clear();
    DisplayFileName.clear();
    for (const QString& file : AttachedFiles)
        DisplayFileName << QFileInfo(file).fileName();
    // A Program with a slash is used as a path as it stands; otherwise it is looked up on PATH,
    // and an empty Program falls back to xdg-email.
    const QString program = Program.contains('/')
        ? Program
        : QStandardPaths::findExecutable(Program.isEmpty() ? QStringLiteral("xdg-email") : Program);
    if (program.isEmpty()) {
        error_ = QStringLiteral("No mail program was found (xdg-email, from the package xdg-utils).");
        return TMailOutcome::Failed;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(Arguments());
    // Standard output and error are merged so that readAll gives the program's whole message for
    // error_.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // Waits up to 10 seconds for the process to start.
    if (!process.waitForStarted(10000)) {
        error_ = QStringLiteral("The mail program could not be started: %1").arg(process.errorString());
        return TMailOutcome::Failed;
    }
    // The compose window is the user's: wait as long as it takes.
    process.waitForFinished(-1);
    // A crash is reported as stopped and takes precedence over the exit code; any nonzero code is
    // a failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        error_ = QStringLiteral("The message was not sent: %1.")
                     .arg(process.exitStatus() != QProcess::NormalExit ? QStringLiteral("the mail program stopped")
                                                                       : ExitReason(process.exitCode()));
        if (!output.isEmpty())
            error_ += QStringLiteral("\n") + output;
        return TMailOutcome::Failed;
    }
    return TMailOutcome::Sent;
}

} // namespace pelkaron

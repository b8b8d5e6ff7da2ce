#pragma once
// TMapiControl: hands a message with attachments to the user's mail program
// through xdg-email (Debian package xdg-utils). Subject, body, every
// recipient and every attachment go to the program as separate arguments of
// QProcess, never through a shell or one command line, so no text of the
// message can change what runs. The outcome is one of three the caller sees
// and tells the user about: handed over, cancelled, failed (with the reason).

#include <QString>
#include <QStringList>

namespace pelkaron {

/// How a send ended.
enum class TMailOutcome {
    Sent,      ///< the mail program took the message
    Cancelled, ///< the user stopped before it was handed over
    Failed,    ///< no mail program, or it reported an error (see Error())
};

class TMapiControl {
public:
    QString Subject;
    QString Body;
    QString FromName; ///< kept for the form of the message; xdg-email takes no sender
    QString FromAdress;
    QStringList Recipients;
    QStringList CopyTo;
    QStringList BlindCopyTo;
    QStringList AttachedFiles; ///< full paths
    /// The file names of the attachments (filled by Send).
    QStringList DisplayFileName;
    /// Let the mail program show its compose window (xdg-email always does).
    bool ShowDialog = false;
    /// The program to run; found on PATH when empty.
    QString Program = QStringLiteral("xdg-email");

    /// The arguments for xdg-email: --utf8, --cc / --bcc addresses, --subject,
    /// --body, one --attach per file, then the main recipients. Addresses
    /// that begin with "-" are left out (they would read as options).
    QStringList Arguments() const;

    /// Runs the mail program and waits for it (it returns once its compose
    /// window has the message). Sent, or Failed with Error() set: "No mail
    /// program was found (xdg-email, from the package xdg-utils)." or the
    /// program's exit status and message.
    TMailOutcome Send();
    const QString& Error() const { return error_; }

private:
    QString error_;
};

} // namespace pelkaron

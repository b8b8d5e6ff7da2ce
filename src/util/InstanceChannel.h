#pragma once
// The hand-off of files to a program of ours that is already running. The
// running program listens on a local socket named after the program, in the
// user's runtime folder ($XDG_RUNTIME_DIR, readable by the user alone), and
// opens the files a second start sends it; the second start then ends. A
// connection from another user's process is refused.
//
//   TInstanceServer server;
//   if (!server.Listen(TInstanceServer::SocketPath("Pelkaron")))   // one is running
//       return TInstanceServer::Send(path, files) ? 0 : 1;
//   connect(&server, &TInstanceServer::filesReceived, ...);

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace pelkaron {

class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QObject* parent = nullptr);
    ~TInstanceServer() override;

    /// The socket of a program: <runtime folder>/Dorvaquinex-<program>.socket
    /// (the program name in lower case, as its file is named).
    static QString SocketPath(const QString& programName);

    /// Listens at path; a socket left behind by a program that ended is
    /// replaced. False when a running program answers there (or the socket
    /// cannot be made).
    bool Listen(const QString& path);
    bool Listening() const;
    /// Where it listens.
    QString Path() const;

    /// Sends files (made absolute against the current folder) to the program
    /// listening at path and waits for its answer; false when none answers
    /// within timeoutMs.
    static bool Send(const QString& path, const QStringList& files, int timeoutMs = 3000);
    /// True when a program listens at path.
    static bool Running(const QString& path);

signals:
    /// A second start handed files over (none: it was started without files
    /// and only asks the running program to show itself).
    void filesReceived(const QStringList& files);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer* server_;
};

} // namespace pelkaron

#include "util/InstanceChannel.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace pelkaron {

namespace {

/// What a second start sends: this word, then the list of files.
const char* const kGreeting = "Pelkaron files 1";
/// A hand-off larger than this is not ours.
constexpr qint64 kMaxMessage = 1 << 20;

/// The peer of a local socket runs under our own user.
bool SameUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

} // namespace

TInstanceServer::TInstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

TInstanceServer::~TInstanceServer() = default;

QString TInstanceServer::SocketPath(const QString& programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("Dorvaquinex-%1.socket").arg(programName.toLower()));
}

bool TInstanceServer::Listen(const QString& path)
{
    // Asked first: a server made with access options replaces an existing
    // socket file instead of failing.
    if (Running(path))
        return false;
    // A socket file left behind by a program that did not end cleanly.
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

bool TInstanceServer::Listening() const { return server_->isListening(); }

QString TInstanceServer::Path() const { return server_->fullServerName(); }

bool TInstanceServer::Running(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool running = socket.waitForConnected(500);
    socket.abort();
    return running;
}

bool TInstanceServer::Send(const QString& path, const QStringList& files, int timeoutMs)
{
    QStringList absolute;
    for (const QString& file : files)
        absolute << QFileInfo(file).absoluteFilePath();
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << QString::fromLatin1(kGreeting) << absolute;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer says the files were taken.
    while (socket.bytesAvailable() < 2)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    return socket.read(2) == "OK";
}

void TInstanceServer::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TInstanceServer::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > kMaxMessage) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    QString greeting;
    QStringList files;
    in >> greeting >> files;
    if (!in.commitTransaction())
        return; // wait for the rest
    if (greeting != QLatin1String(kGreeting)) {
        socket->abort();
        return;
    }
    socket->write("OK");
    socket->flush();
    QStringList kept;
    for (const QString& file : files)
        if (!file.isEmpty())
            kept << file;
    emit filesReceived(kept); // none: the second start only asks to be shown
}

} // namespace pelkaron

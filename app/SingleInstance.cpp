#include "app/SingleInstance.h"

#include "shell/CommandIds.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kSocketWaitMilliseconds = 2000;
// "32780\n" and the like; anything longer is no hand-over.
constexpr qint64 kLongestMessage = 16;

QString RuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// Also without the toolkit's application object: the socket's blocking calls need no event loop.
void SendCommand(int commandId) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    if (!socket.waitForConnected(kSocketWaitMilliseconds)) return;
    socket.write(QByteArray::number(commandId ? commandId : CommandId::RestoreWindow) + '\n');
    socket.waitForBytesWritten(kSocketWaitMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kSocketWaitMilliseconds);
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), lock_(LockPath()) {
    // The lock is held for the whole run, however long: never stale by age, only when the
    // process that wrote it is gone.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadHandOver(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            ReadHandOver(socket);
        }
    });
}

QString SingleInstance::LockPath() {
    return RuntimeFolder() + "/Grabora.lock";
}

QString SingleInstance::ServerName() {
    return RuntimeFolder() + "/Grabora.socket";
}

bool SingleInstance::Claim() {
    return lock_.tryLock(0);
}

bool SingleInstance::Listen() {
    // We hold the lock, so a socket file left behind belongs to a program that is gone.
    QLocalServer::removeServer(ServerName());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(ServerName());
}

bool SingleInstance::HandOverToRunning(int commandId) {
    QLockFile lock(LockPath());
    lock.setStaleLockTime(0);
    if (lock.tryLock(0) || lock.error() != QLockFile::LockFailedError) return false;
    SendCommand(commandId);
    return true;
}

void SingleInstance::HandOver(int commandId) {
    SendCommand(commandId);
}

void SingleInstance::ReadHandOver(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        bool isNumber = false;
        const int commandId = socket->readLine(kLongestMessage + 1).trimmed().toInt(&isNumber);
        if (isNumber) emit commandReceived(commandId);
    }
    if (socket->bytesAvailable() > kLongestMessage) socket->abort();
}

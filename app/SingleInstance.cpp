#include "app/SingleInstance.h"

#include "shell/HandOver.h"

#include <QLocalSocket>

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
    return QString::fromStdString(HandOverLockPath());
}

QString SingleInstance::ServerName() {
    return QString::fromStdString(HandOverSocketPath());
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
    SendHandOver(commandId);
    return true;
}

void SingleInstance::HandOver(int commandId) {
    SendHandOver(commandId);
}

void SingleInstance::ReadHandOver(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(kLongestHandOverLine + 1);
        if (const std::optional<int> commandId = ParseHandOverLine(line.toStdString()))
            emit commandReceived(*commandId);
    }
    if (socket->bytesAvailable() > static_cast<qint64>(kLongestHandOverLine)) socket->abort();
}

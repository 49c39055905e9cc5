#pragma once
// One running program per user. The first start holds a lock file and listens on a local
// socket beside it (both in the user's runtime folder); a second start finds the lock held,
// sends the restore command over the socket and ends without showing anything. A lock left
// by a program that died is recognised as stale and taken over.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when this is the first running program; it then owns the lock for its lifetime.
    bool Claim();
    // A second start: asks the running program to run the command (0 for none: the restore
    // command). Nothing happens when the first program is not listening yet.
    void HandOver(int commandId);
    // Before the toolkit starts: where a program runs already, hands it the command and is true;
    // false where none runs (the lock is left free for this start to claim).
    static bool HandOverToRunning(int commandId);
    // The first program starts taking hand-overs; false when the socket cannot be opened.
    bool Listen();

    static QString LockPath();
    static QString ServerName();

signals:
    void commandReceived(int commandId);

private:
    void ReadHandOver(QLocalSocket* socket);

    QLockFile lock_;
    QLocalServer server_;
};

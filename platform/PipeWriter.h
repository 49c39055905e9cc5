#pragma once
// Bytes for a pipe another program reads, written from the event loop a piece at a time as the
// reader takes them: a reader that is slow or never reads holds up only its own transfer, and
// one that goes away (a broken pipe) simply ends it. The writer closes the pipe and deletes
// itself when the transfer ends; its parent deletes one still running.

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

class PipeWriter : public QObject {
    Q_OBJECT
public:
    // Takes the descriptor over: it is closed in every case.
    static void Start(int fd, const QByteArray& bytes, QObject* parent);
    ~PipeWriter() override;

private:
    PipeWriter(int fd, const QByteArray& bytes, QObject* parent);
    void WriteSome();
    void Finish();

    int fd_;
    QByteArray bytes_;  // a share of the bytes, not a copy
    qsizetype written_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

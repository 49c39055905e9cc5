#pragma once
// Every way the program is asked to end from outside, as one Qt signal: SIGTERM, SIGINT and
// SIGHUP (logout, shutdown, a closed terminal, kill), the session manager's commit-data request
// and its quit (the toolkit's Quit event). The program answers by ending the way its Exit command
// does. The signal handler only writes one byte into a socket pair; the event loop reads it, so
// nothing but write() runs inside the handler. One instance per process.

#include <QObject>

class QSessionManager;
class QSocketNotifier;

class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;  // the default signal handlers come back

    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

signals:
    void requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadPendingSignals();

    QSocketNotifier* notifier_ = nullptr;
};

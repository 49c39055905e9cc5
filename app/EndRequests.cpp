#include "app/EndRequests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop; -1 while no instance lives.
int gPipe[2] = {-1, -1};

void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);  // any byte would do
    // A full pipe means the program is ending already; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

EndRequests::EndRequests(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit requested(); });
    qApp->installEventFilter(this);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gPipe) != 0) return;
    for (int fd : gPipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(gPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::ReadPendingSignals);

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

EndRequests::~EndRequests() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
    if (!notifier_) return;
    for (int number : kSignals) ::signal(number, SIG_DFL);
    delete notifier_;
    for (int& fd : gPipe) {
        ::close(fd);
        fd = -1;
    }
}

void EndRequests::ReadPendingSignals() {
    unsigned char byte = 0;
    bool any = false;
    while (::read(gPipe[1], &byte, 1) == 1) any = true;
    if (any) emit requested();
}

// The session manager's quit reaches the application as a Quit event; the main window would refuse
// it (closing only hides it), so it becomes a request to end like any other. The program's own
// quit comes this way too, and is then simply asked again.
bool EndRequests::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) emit requested();
    return QObject::eventFilter(watched, event);
}

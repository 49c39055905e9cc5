#include "platform/PipeWriter.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace {

// A reader that closes its end early must not end the program: its write fails with EPIPE instead.
void IgnoreBrokenPipes() {
    static const bool done = [] {
        struct sigaction current = {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

}  // namespace

void PipeWriter::Start(int fd, const QByteArray& bytes, QObject* parent) {
    IgnoreBrokenPipes();
    (new PipeWriter(fd, bytes, parent))->WriteSome();
}

PipeWriter::PipeWriter(int fd, const QByteArray& bytes, QObject* parent) : QObject(parent), fd_(fd), bytes_(bytes) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, &PipeWriter::WriteSome);
}

PipeWriter::~PipeWriter() {
    delete notifier_;
    ::close(fd_);
}

void PipeWriter::WriteSome() {
    while (written_ < bytes_.size()) {
        const ssize_t count = ::write(fd_, bytes_.constData() + written_, size_t(bytes_.size() - written_));
        if (count > 0) {
            written_ += count;
        } else if (count < 0 && errno == EAGAIN) {
            notifier_->setEnabled(true);  // the pipe is full: on when the reader has taken some
            return;
        } else if (count < 0 && errno != EINTR) {
            break;  // the reader went away
        }
    }
    Finish();
}

void PipeWriter::Finish() {
    notifier_->setEnabled(false);
    deleteLater();
}

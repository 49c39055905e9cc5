#include "app/MainWindowHider.h"

#include "app/EventWait.h"
#include "platform/XcbWindowPresence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// How long a window manager gets to act on a request; icewm takes a few milliseconds.
constexpr qint64 kWindowManagerWaitMs = 1000;
constexpr int kPollMilliseconds = 5;
constexpr Qt::WindowStates kKeptStates = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

MainWindowHider MainWindowHider::Withdrawing(std::function<bool()> compositorShowsIt) {
    MainWindowHider hider(nullptr, 0);
    hider.withdrawAtOnce_ = true;
    hider.compositorShowsIt_ = std::move(compositorShowsIt);
    return hider;
}

void MainWindowHider::Minimise(QWidget& window) {
    if (!stateBefore_) stateBefore_ = window.windowState() & kKeptStates;
    if (withdrawAtOnce_) {
        withdrawn_ = true;
        window.hide();
        return;
    }
    if (!connection_) {
        window.setWindowState((window.windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
        return;
    }
    // Not through the toolkit: for a maximised window it would also send "maximise" again right
    // after "iconify", and a window manager that honours it never iconifies the window.
    XcbRequestIconic(connection_, root_, xcb_window_t(window.winId()));
}

bool MainWindowHider::MakeSureItIsOff(QWidget& window) {
    if (withdrawAtOnce_) {
        if (window.isVisible()) Minimise(window);
        return WaitUntilCompositorHides();
    }
    if (!connection_ || !window.isVisible() || WaitUntilOff(window)) return true;
    withdrawn_ = true;
    window.hide();
    return WaitUntilOff(window);
}

void MainWindowHider::ReturnWithdrawn(QWidget& window, bool stayMinimised) {
    if (!withdrawn_) return;
    withdrawn_ = false;
    // A window manager that would not iconify it before will not now: it comes back as it was.
    window.setWindowState(stateBefore_.value_or(Qt::WindowNoState));
    window.show();
    if (withdrawAtOnce_ && stayMinimised) window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

void MainWindowHider::ShowAsBefore(QWidget& window) {
    const Qt::WindowStates state = stateBefore_.value_or(window.windowState() & kKeptStates);
    stateBefore_.reset();
    withdrawn_ = false;
    if (state & Qt::WindowFullScreen) {
        window.showFullScreen();
    } else if (state & Qt::WindowMaximized) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
    window.raise();
    window.activateWindow();
}

// The unmapping reaches the compositor with the toolkit's next flush, done when its event loop
// waits; where the compositor can be asked, it is asked until it has acted on it.
bool MainWindowHider::WaitUntilCompositorHides() const {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        WaitForEvents(kPollMilliseconds);
        if (!compositorShowsIt_ || !compositorShowsIt_()) return true;
        if (waited.elapsed() >= kWindowManagerWaitMs) return false;
    }
}

bool MainWindowHider::WaitUntilOff(QWidget& window) const {
    const xcb_window_t id = xcb_window_t(window.winId());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Our own requests must reach the server before its answer can change.
        xcb_flush(connection_);
        if (!XcbWindowOnScreen(connection_, root_, id)) return true;
        if (waited.elapsed() >= kWindowManagerWaitMs) return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(5);
    }
}

/*
 * Polls the X server's keyboard LED mask and mirrors it into one status bar label per lock pane.
 * The labels are created in the order of LockPanes(), and Show relies on that same order to pair
 * each label with its key. The panes object is parented to the status bar and owns the timer.
 * Polling runs only between StartPolling and StopPolling.
 */
#include "app/LockKeyPanes.h"

#include "app/Texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>
#include <memory>

namespace {

// Indicator numbers of the X keyboard map shared by every current layout: 1 Caps Lock,
// 2 Num Lock, 3 Scroll Lock; LED n is bit n - 1 of the mask.
constexpr uint32_t kCapsLed = 1u << 0;
constexpr uint32_t kNumLed = 1u << 1;
constexpr uint32_t kScrollLed = 1u << 2;

// Four reads a second, so a lock change shows within a quarter of a second.
constexpr int kPollMilliseconds = 250;

}  // namespace

bool LockKeyStates::IsOn(LockKey key) const {
    switch (key) {
        case LockKey::Caps: return caps;
        case LockKey::Num: return num;
        case LockKey::Scroll: return scroll;
    }
    // Reached only for a value outside the enum.
    return false;
}

LockKeyStates ReadLockKeys() {
    // qGuiApp is null before the application exists, and the X11 native interface is null on other
    // platforms such as Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return {};
    xcb_connection_t* connection = x11->connection();
    // xcb allocates the reply with malloc, hence std::free. A failed request gives a null reply,
    // which is reported as every lock off.
    const std::unique_ptr<xcb_get_keyboard_control_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr), &std::free);
    if (!reply) return {};
    return {(reply->led_mask & kCapsLed) != 0, (reply->led_mask & kNumLed) != 0, (reply->led_mask & kScrollLed) != 0};
}

LockKeyPanes::LockKeyPanes(QStatusBar* statusBar) : QObject(statusBar) {
    for (const LockPaneEntry& pane : LockPanes()) {
        auto* label = new QLabel(statusBar);
        label->setAlignment(Qt::AlignCenter);
        // The width is fixed from the lit text plus a margin, so the bar does not shift when a
        // lock turns off and the label empties.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(Texts::tr(pane.text)) + 8);
        statusBar->addPermanentWidget(label);
        labels_.push_back(label);
    }
    timer_.setInterval(kPollMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { Show(ReadLockKeys()); });
}

void LockKeyPanes::Show(const LockKeyStates& states) {
    for (size_t i = 0; i < labels_.size(); ++i) {
        const LockPaneEntry& pane = LockPanes()[i];
        labels_[i]->setText(states.IsOn(pane.key) ? Texts::tr(pane.text) : QString());
    }
}

QStringList LockKeyPanes::Texts() const {
    QStringList texts;
    for (const QLabel* label : labels_) texts << label->text();
    return texts;
}

void LockKeyPanes::StartPolling() {
    // Read once now, so the panes are right at once rather than after the first interval.
    Show(ReadLockKeys());
    timer_.start();
}

void LockKeyPanes::StopPolling() {
    timer_.stop();
}

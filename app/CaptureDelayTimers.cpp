/*
 * Keeps four single-shot timers, each one reporting its own id to the callback when it fires.
 */
#include "app/CaptureDelayTimers.h"

CaptureDelayTimers::CaptureDelayTimers(const std::function<void(int)>& onFired) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].setSingleShot(true);
        QObject::connect(&timers_[i], &QTimer::timeout, [onFired, id = int(i) + 1] { onFired(id); });
    }
}

void CaptureDelayTimers::Start(int id, int milliseconds) {
    if (QTimer* timer = TimerOf(id)) timer->start(milliseconds);
}

void CaptureDelayTimers::Stop(int id) {
    if (QTimer* timer = TimerOf(id)) timer->stop();
}

QTimer* CaptureDelayTimers::TimerOf(int id) {
    // Id n maps to index n − 1, so id 4 is timers_[3]; 0 or 5 gives null and Start or Stop does
    // nothing.
    return id >= 1 && id <= int(timers_.size()) ? &timers_[size_t(id) - 1] : nullptr;
}

#pragma once
// The four capture delay timers, ids 1 to 4 (CaptureSequence's): each a restartable single shot
// whose end is reported with its id. Ids outside that range are ignored.

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class CaptureDelayTimers {
public:
    explicit CaptureDelayTimers(const std::function<void(int)>& onFired);

    void Start(int id, int milliseconds);
    void Stop(int id);

private:
    QTimer* TimerOf(int id);

    std::array<QTimer, 4> timers_;
};

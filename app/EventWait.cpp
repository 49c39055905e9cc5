/*
 * Runs a nested event loop without user input until a single-shot timer quits it.
 */
#include "app/EventWait.h"

#include <QEventLoop>
#include <QTimer>

void WaitForEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

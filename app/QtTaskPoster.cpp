/*
 * Runs tasks later on the application object's thread, through Qt's queued call.
 */
#include "app/QtTaskPoster.h"

#include <QCoreApplication>
#include <QMetaObject>

void QtTaskPoster::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

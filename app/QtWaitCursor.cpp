/*
 * Each Show pushes onto Qt's override-cursor stack, so each needs one Restore.
 */
#include "app/QtWaitCursor.h"

#include <QApplication>

void QtWaitCursor::Show() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtWaitCursor::Restore() {
    QApplication::restoreOverrideCursor();
}

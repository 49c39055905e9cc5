#pragma once
// A slider that reports only finished moves: the position where a drag was released, or each
// step taken with the keyboard or a click beside the handle. Positions passed during a drag are
// not reported. Setting the position from code (under a QSignalBlocker) reports nothing.

#include <QObject>
#include <QSlider>

template <typename Handler>
void OnEndOfMove(QSlider* slider, QObject* context, Handler handler) {
    slider->setTracking(false);
    QObject::connect(slider, &QSlider::valueChanged, context, [handler](int) { handler(); });
}

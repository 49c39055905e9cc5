#pragma once
// The room a control needs for its text in its own font and style: a check box or radio
// button its indicator and the text, a push button the text inside its frame, a label its
// lines, a group box its title. Layouts grow controls to it and tests hold controls against it.

#include <QSize>

class QWidget;

// The size the text of a check box, radio button, push button, label or group box needs;
// an empty size for a control without text, a tool button showing only its icon, or a control
// of another kind.
QSize TextRoom(const QWidget* control);

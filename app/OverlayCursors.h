#pragma once
// The capture overlay's three cursors, drawn by the program: 32 x 32, black crosses and lines
// with a white rim so they show on any picture.

#include "capture/OverlayStateMachine.h"

#include <QCursor>

// The platform's arrow for OverlayCursor::Arrow.
QCursor OverlayCursorShape(OverlayCursor cursor);

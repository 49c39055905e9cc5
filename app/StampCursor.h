#pragma once
// The stamp placement cursor: a white pointing hand with a black outline, 32 x 32, its hot spot
// at the fingertip (6, 0).

#include <QCursor>

QCursor StampPlacementCursor();

#pragma once
// Where the image view puts the picture: centred on the screen where it fits, from the corner
// where it does not, and at the full page width on paper.

#include <QRect>
#include <QSize>

// The picture's rectangle in the view's logical coordinates for a client area of the given size:
// each axis centred, or at 0 where the picture is the larger one.
QRect ScreenPlacement(QSize client, QSize picture);

// The printed picture: the full printable width, and the height that keeps the picture's
// proportions on a device whose pixels need not be square (cut toward zero). Not limited to
// the page height.
QSize PrintDestination(int pageWidth, int dotsPerInchX, int dotsPerInchY, QSize picture);

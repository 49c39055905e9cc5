#pragma once
// The marks that change a rectangle of the picture by exact rules, with no drawing toolkit:
// each works only on the part of its area inside the picture.

#include "markup/MarkupItems.h"
#include "picture/RgbImage.h"

// Every pixel of the area becomes the colour.
void DrawRedaction(RgbImage& picture, const RedactMark& mark);

// Each channel becomes picture * colour / 255 (rounded down), as a marker over paper.
void DrawHighlight(RgbImage& picture, const HighlightMark& mark);

// The area in blocks from its top-left corner; each block, cut to the area and the picture,
// becomes the mean of its pixels (rounded to nearest). Nothing of the original survives but the
// means, so no filter can bring it back.
void DrawPixelation(RgbImage& picture, const PixelateMark& mark);

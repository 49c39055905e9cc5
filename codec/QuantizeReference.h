#pragma once
// The colour reduction written the plain way, one pixel and one channel at a time, with the
// two accumulator rows as they are described. Kept so tests can prove the fast passes of
// ImgQuantize give the same bytes.

#include "codec/ImgKit.h"

bool QuantizeReference(const RgbImage& image, IndexedImage& indices, int colourCount, Palette& palette);

/*
 * Blackens a one-pixel frame: the first and last pixel of every row, then the whole top and bottom
 * rows, stride bytes each.
 */
#include "image/ShapeEffects.h"

#include <cstring>

void AddBorder(RgbImage& image) {
    const int32_t w = image.width, h = image.height;
    if (w == 0 || h == 0) return;
    const size_t lastPixel = size_t(w - 1) * 3;
    for (int32_t y = 0; y < h; ++y) {
        std::memset(image.row(y), 0, 3);
        std::memset(image.row(y) + lastPixel, 0, 3);
    }
    std::memset(image.row(0), 0, image.stride());
    std::memset(image.row(h - 1), 0, image.stride());
}

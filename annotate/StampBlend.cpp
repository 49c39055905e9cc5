/*
 * Mixes one stamp into a picture through its mask and clips it to the picture's edges, following
 * the rules set out in the header.
 */
#include "annotate/StampBlend.h"

#include <algorithm>

void BlendStamp(RgbImage& picture, const RgbImage& stamp, const RgbImage& mask, int32_t x, int32_t y) {
    // 64-bit sums keep x - width / 2 from overflowing near the int32 limits; with x = 1 and a
    // stamp 5 wide, left is -1, so firstColumn is 1 and stamp column 0 is skipped.
    const int64_t left = int64_t(x) - stamp.width / 2;
    const int64_t top = int64_t(y) - stamp.height / 2;
    // The stamp's own columns and rows that land inside the picture.
    const int64_t firstColumn = std::max<int64_t>(0, -left);
    const int64_t endColumn = std::min<int64_t>(stamp.width, int64_t(picture.width) - left);
    const int64_t firstRow = std::max<int64_t>(0, -top);
    const int64_t endRow = std::min<int64_t>(stamp.height, int64_t(picture.height) - top);
    for (int64_t j = firstRow; j < endRow; ++j) {
        const uint8_t* stampRow = stamp.row(int32_t(j));
        const uint8_t* maskRow = mask.row(int32_t(j));
        uint8_t* target = picture.row(int32_t(top + j));
        for (int64_t i = firstColumn; i < endColumn; ++i) {
            const unsigned m = maskRow[i * 3];
            uint8_t* pixel = target + (left + i) * 3;
            const uint8_t* source = stampRow + i * 3;
            for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((source[c] * (255 - m) + pixel[c] * m) >> 8);
        }
    }
}

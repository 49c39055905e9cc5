#include "image/ShapeEffects.h"

#include "codec/ParallelRows.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
using BackChannels = std::array<int, 3>;

BackChannels Channels(uint32_t colour) {
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

// Mask m mixes m/256 of the background into the pixel; the division by 256 rather than 255
// is why even m = 0 takes a level off 255.
void BlendRow(uint8_t* row, const int* mask, int32_t width, const BackChannels& back) {
    for (int32_t x = 0; x < width; ++x) {
        const int m = mask[x];
        uint8_t* pixel = row + size_t(x) * 3;
        for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((pixel[c] * (255 - m) + m * back[size_t(c)]) >> 8);
    }
}
}  // namespace

void ApplyFeather(RgbImage& image, uint32_t backColor) {
    const int32_t w = image.width, h = image.height;
    if (w == 0 || h == 0) return;
    const BackChannels back = Channels(backColor);
    const int64_t cx = w / 2, cy = h / 2;
    if (cx == 0 || cy == 0) {
        // One pixel wide or high: no ellipse, the mask is 255 everywhere.
        const std::vector<int> full(size_t(w), 255);
        for (int32_t y = 0; y < h; ++y) BlendRow(image.row(y), full.data(), w, back);
        return;
    }
    // The ellipse distance is a column term plus a row term; each is the same double quotient
    // wherever it is computed, so the column terms are worked out once.
    std::vector<double> columnTerm(static_cast<size_t>(w));
    image.pixels.Detach();  // the picture's own bytes before the threads write them
    for (int64_t x = 0; x < w; ++x) columnTerm[size_t(x)] = double((x - cx) * (x - cx)) / double(cx * cx);
    ParallelRows(h, int64_t(w) * 3, [&](int64_t begin, int64_t end) {
        std::vector<int> mask(static_cast<size_t>(w));
        for (int64_t y = begin; y < end; ++y) {
            const double rowTerm = double((y - cy) * (y - cy)) / double(cy * cy);
            for (int32_t x = 0; x < w; ++x) {
                const double d = std::min(columnTerm[size_t(x)] + rowTerm, 1.0);
                mask[size_t(x)] = 255 - std::min(int((1 - d) * 255), 255);
            }
            BlendRow(image.row(int32_t(y)), mask.data(), w, back);
        }
    });
}

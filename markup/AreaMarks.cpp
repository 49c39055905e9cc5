/*
 * Draws the three kinds of area marks into an RGB picture in place: solid fill, colour multiply
 * and block averaging. Each drawer first clips its mark's area to the picture as half-open bounds
 * and returns at once when nothing is left, then visits every pixel inside through one helper.
 * Pixelation also tiles the clipped area into blocks aligned to the mark's own corner and replaces
 * each block by its rounded mean.
 */
#include "markup/AreaMarks.h"

#include <algorithm>
#include <cstdint>

namespace {
// The part of an area inside the picture, as half-open bounds.
struct Bounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // A negative or zero width or height leaves right not greater than left (or bottom not greater
    // than top) and so counts as empty.
    bool empty() const { return left >= right || top >= bottom; }
};

Bounds InsidePicture(const RgbImage& picture, const MarkArea& area) {
    const auto clamp = [](int64_t value, int32_t high) { return int32_t(std::clamp<int64_t>(value, 0, high)); };
    // The sums are formed in 64 bits so x + width cannot overflow; x = -5, width 10 on a 100-wide
    // picture gives left 0, right 5.
    return {clamp(area.x, picture.width), clamp(area.y, picture.height),
            clamp(int64_t(area.x) + area.width, picture.width), clamp(int64_t(area.y) + area.height, picture.height)};
}

// Calls change(pixel) for the RGB bytes of every pixel inside the bounds.
template <typename Change>
void EachPixel(RgbImage& picture, const Bounds& bounds, Change change) {
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
        // Offset by three bytes per pixel to the first column inside the bounds.
        uint8_t* pixel = picture.row(y) + size_t(bounds.left) * 3;
        for (int32_t x = bounds.left; x < bounds.right; ++x, pixel += 3) change(pixel);
    }
}
}  // namespace

void DrawRedaction(RgbImage& picture, const RedactMark& mark) {
    const Bounds bounds = InsidePicture(picture, mark.area);
    if (bounds.empty()) return;
    EachPixel(picture, bounds, [&](uint8_t* pixel) {
        pixel[0] = mark.colour.r;
        pixel[1] = mark.colour.g;
        pixel[2] = mark.colour.b;
    });
}

void DrawHighlight(RgbImage& picture, const HighlightMark& mark) {
    const Bounds bounds = InsidePicture(picture, mark.area);
    if (bounds.empty()) return;
    const uint8_t colour[3] = {mark.colour.r, mark.colour.g, mark.colour.b};
    EachPixel(picture, bounds, [&](uint8_t* pixel) {
        // Each channel is scaled by the mark's channel over 255, so white leaves a pixel unchanged
        // and a channel of 200 under 128 becomes 25600 / 255 = 100.
        for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(pixel[c] * colour[c] / 255);
    });
}

void DrawPixelation(RgbImage& picture, const PixelateMark& mark) {
    const Bounds area = InsidePicture(picture, mark.area);
    if (area.empty()) return;
    // Blocks start at the area's own corner, even where that lies outside the picture.
    const auto firstBlockEdge = [&](int32_t origin, int32_t start) {
        // mark.block is a divisor here, so it must be positive; start is never before origin for a
        // non-empty area, so the division rounds down, and x = -5, block 4, left 0 gives -5 + 4 =
        // -1.
        return int32_t(origin + int64_t(start - int64_t(origin)) / mark.block * mark.block);
    };
    // 64-bit loop variables keep top + block from overflowing near the largest 32-bit value.
    for (int64_t top = firstBlockEdge(mark.area.y, area.top); top < area.bottom; top += mark.block) {
        for (int64_t left = firstBlockEdge(mark.area.x, area.left); left < area.right; left += mark.block) {
            // Each block is clipped to the area, so the first block above (-1 to 3) covers columns
            // 0 to 2.
            const Bounds block = {int32_t(std::max<int64_t>(left, area.left)),
                                  int32_t(std::max<int64_t>(top, area.top)),
                                  int32_t(std::min<int64_t>(left + mark.block, area.right)),
                                  int32_t(std::min<int64_t>(top + mark.block, area.bottom))};
            // 64-bit sums cannot overflow for any block a 32-bit picture can hold.
            uint64_t sum[3] = {0, 0, 0};
            EachPixel(picture, block, [&](const uint8_t* pixel) {
                for (int c = 0; c < 3; ++c) sum[c] += pixel[c];
            });
            // Never zero: each block overlaps the area by at least one pixel in both directions.
            const uint64_t count = uint64_t(block.right - block.left) * uint64_t(block.bottom - block.top);
            uint8_t mean[3];
            // Adding half the count rounds to the nearest value, so a sum of 10 over 4 pixels
            // gives 3.
            for (int c = 0; c < 3; ++c) mean[c] = uint8_t((sum[c] + count / 2) / count);
            // The mean is written only after the whole block is summed, so no pixel is read after
            // it changed.
            EachPixel(picture, block, [&](uint8_t* pixel) { std::copy(mean, mean + 3, pixel); });
        }
    }
}

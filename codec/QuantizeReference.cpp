/*
 * Reduces an RGB image to an indexed one by handing two plain passes to QuantizeWith, which does
 * the checks, the tree and the palette. CountEachPixel adds each pixel to the colour tree with
 * weight 1. MapPixelByPixel then diffuses error along serpentine rows and writes one palette index
 * per pixel. Nearest entries are found by linear search and cached per cell of the top five bits
 * of each channel.
 */
#include "codec/QuantizeReference.h"

#include "codec/QuantizeSteps.h"

#include <algorithm>
#include <vector>

namespace {

void CountEachPixel(const RgbImage& image, ColourTree& tree) {
    for (size_t offset = 0; offset < image.pixels.size(); offset += 3)
        tree.AddColour(image.pixels[offset], image.pixels[offset + 1], image.pixels[offset + 2], 1);
}

// Linear search for the smallest squared distance, where a bestDistance of -1 means no entry yet.
// Ties keep the earlier entry, and an empty palette gives 0.
int NearestEntry(const ReducedPalette& palette, const int centre[3]) {
    int best = 0;
    long bestDistance = -1;
    for (int entry = 0; entry < palette.count; ++entry) {
        const int colour[3] = {palette.red[entry], palette.green[entry], palette.blue[entry]};
        long distance = 0;
        for (int channel = 0; channel < 3; ++channel)
            distance += long(centre[channel] - colour[channel]) * (centre[channel] - colour[channel]);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

void MapPixelByPixel(const RgbImage& image, const ReducedPalette& palette, uint8_t* indices) {
    const int width = image.width;
    // Two rows of accumulators with one spare slot at each end: slot x + 1 belongs to pixel x.
    std::vector<int16_t> current(size_t(width + 2) * 3, 0), below(size_t(width + 2) * 3, 0);
    std::vector<int> cache(kCacheCells, -1);
    for (int y = 0; y < image.height; ++y) {
        // Even rows run left to right and odd rows right to left, so the neighbour slot is x + 1 +
        // direction.
        const int direction = y % 2 == 0 ? 1 : -1;
        for (int step = 0; step < width; ++step) {
            const int x = direction > 0 ? step : width - 1 - step;
            const uint8_t* pixel = image.row(y) + size_t(x) * 3;
            int value[3];
            for (int channel = 0; channel < 3; ++channel) {
                const int16_t accumulator = current[size_t(x + 1) * 3 + channel];
                // The accumulator holds the error of the pixel above plus that of the previous
                // pixel in this row, and half of it is added (rounding down). For example 10 + 6
                // adds 8.
                value[channel] = std::clamp(pixel[channel] + (accumulator >> 1), 0, 255);
            }
            int& cached = cache[CacheCell(value[0], value[1], value[2])];
            if (cached < 0) {
                // Every value in a cell shares one cached index, so the nearest entry is chosen
                // for the cell's centre rather than the first value seen. For example red 130
                // gives 16 * 8 + 4 = 132.
                const int centre[3] = {(value[0] >> 3) * 8 + 4, (value[1] >> 3) * 8 + 4, (value[2] >> 3) * 8 + 4};
                cached = NearestEntry(palette, centre);
            }
            const int index = cached;
            indices[size_t(y) * width + x] = uint8_t(index);
            const int colour[3] = {palette.red[index], palette.green[index], palette.blue[index]};
            for (int channel = 0; channel < 3; ++channel) {
                // Clamped to ±kMaxDiffusedError, so each accumulator sums at most two errors and
                // stays well inside int16.
                const int error = std::clamp(value[channel] - colour[channel], -kMaxDiffusedError, kMaxDiffusedError);
                // Overwritten rather than added: this becomes the starting error of the pixel
                // beneath in the next row.
                below[size_t(x + 1) * 3 + channel] = int16_t(error);
                int16_t& next = current[size_t(x + 1 + direction) * 3 + channel];
                next = int16_t(next + error);
            }
        }
        // The old current row becomes the next row's below; its end slots are never read and its
        // inner slots are all overwritten.
        std::swap(current, below);
    }
}

}  // namespace

bool QuantizeReference(const RgbImage& image, IndexedImage& indices, int colourCount, Palette& palette) {
    static constexpr QuantizeSteps kPlainSteps{CountEachPixel, MapPixelByPixel};
    return QuantizeWith(kPlainSteps, image, indices, colourCount, palette);
}

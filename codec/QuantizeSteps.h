#pragma once
// The two passes over the pixels that a colour reduction makes, kept apart from the fixed
// frame around them (checks, tree, palette hand-off), so a fast and a straightforward form of
// the passes run through the same frame and can be compared byte for byte.

#include "codec/ColourTree.h"
#include "codec/ImgKit.h"

#include <cstdint>

struct QuantizeSteps {
    // First pass: every pixel counted into the tree.
    void (*countColours)(const RgbImage& image, ColourTree& tree);
    // Second pass: serpentine error diffusion, one index per pixel in image order.
    void (*mapPixels)(const RgbImage& image, const ReducedPalette& palette, uint8_t* indices);
};

// The whole reduction with the given passes; records the kit's code (0, 1 or 5).
bool QuantizeWith(const QuantizeSteps& steps, const RgbImage& image, IndexedImage& indices, int colourCount,
                  Palette& palette);

// The error diffusion constants: how far the error of one pixel may reach, and the cache of
// nearest palette entries, one cell per top five bits of red, green and blue.
inline constexpr int kMaxDiffusedError = 20;
inline constexpr int kCacheCells = 32 * 32 * 32;
inline uint32_t CacheCell(int red, int green, int blue) {
    return uint32_t(red >> 3) << 10 | uint32_t(green >> 3) << 5 | uint32_t(blue >> 3);
}

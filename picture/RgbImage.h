#pragma once
// The one picture type of the program: 24-bit, tightly packed, rows top to bottom,
// each pixel R, G, B. Every reader delivers it and every effect works on it. Copies share
// their pixels until one of them is written to (see PixelBuffer).

#include "picture/PixelBuffer.h"

#include <cstddef>
#include <cstdint>

// Largest picture we allocate: 2^28 pixels (16384 x 16384), 768 MiB of RGB.
// Anything larger fails as out of memory instead of asking the system for it.
inline constexpr uint64_t kMaxImagePixels = uint64_t(1) << 28;

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    PixelBuffer pixels;  // exactly width * height * 3 bytes

    bool empty() const { return pixels.empty(); }
    size_t stride() const { return size_t(width) * 3; }
    uint8_t* row(int32_t y) { return pixels.data() + size_t(y) * stride(); }
    const uint8_t* row(int32_t y) const { return pixels.data() + size_t(y) * stride(); }
};

// True when a picture of this size may be allocated: both sides 0 .. 2^31 - 1 (a side may be 0,
// a picture without pixels) and the pixel limit kept.
inline bool ImageSizeFits(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= INT32_MAX && height <= INT32_MAX &&
           (width == 0 || uint64_t(height) <= kMaxImagePixels / uint64_t(width));
}

// A zero-filled picture of the given size. Throws std::bad_alloc when the size is
// negative, over the pixel limit, or the memory is not there.
RgbImage MakeRgbImage(int64_t width, int64_t height);
// The same for a caller that writes every byte itself: the bytes start undefined.
RgbImage MakeRgbImageForOverwrite(int64_t width, int64_t height);

#pragma once
// What every sharpen implementation accepts, and the amount a strength stands for.

#include "picture/RgbImage.h"

#include <algorithm>
#include <cstdint>

// Distinct pictures of one size whose buffers hold all their pixels.
inline bool SharpenArgumentsValid(const RgbImage& source, const RgbImage& destination) {
    if (&source == &destination) return false;
    if (source.width < 0 || source.height < 0) return false;
    if (source.width != destination.width || source.height != destination.height) return false;
    const uint64_t bytes = uint64_t(source.width) * uint64_t(source.height) * 3;
    return source.pixels.size() >= bytes && destination.pixels.size() >= bytes;
}

// Strength 0 .. 100 (clamped) gives k = strength * 0.005, so 0 .. 0.5.
inline double SharpenAmount(int strength) {
    const int clamped = std::clamp(strength, 0, 100);
    return clamped * 0.005;
}

// The largest |S8 - 8x|: eight neighbours against eight times the pixel.
inline constexpr int kSharpenMaxDifference = 8 * 255;

// One channel: x - k * (S8 - 8x) in double, clamped to 0 .. 255 and cut toward zero.
inline uint8_t SharpenChannel(int value, int difference, double amount) {
    double result = double(value) - amount * double(difference);
    result = std::clamp(result, 0.0, 255.0);
    return uint8_t(result);
}

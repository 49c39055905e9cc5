#pragma once
// What every sharpen implementation accepts, and the amount a strength stands for.

#include "picture/RgbImage.h"

#include <algorithm>
#include <cstdint>

// A picture whose buffer holds all its pixels.
inline bool SharpenPictureValid(const RgbImage& picture) {
    if (picture.width < 0 || picture.height < 0) return false;
    return picture.pixels.size() >= uint64_t(picture.width) * uint64_t(picture.height) * 3;
}

// Distinct pictures of one size whose buffers hold all their pixels.
inline bool SharpenArgumentsValid(const RgbImage& source, const RgbImage& destination) {
    if (&source == &destination) return false;
    if (source.width != destination.width || source.height != destination.height) return false;
    return SharpenPictureValid(source) && SharpenPictureValid(destination);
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

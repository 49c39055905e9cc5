/*
 * Runs each tone filter pixel by pixel in plain arithmetic. AutoLevels chains the others: it
 * counts channel maxima with ChannelMaximaHistogram, takes the input range from
 * AutoLevelsInputRange, has a ToneTable build only the levels mapping, and maps the bytes with
 * this file's own Apply.
 */
#include "image/ToneReference.h"

#include "image/ToneTable.h"

#include <algorithm>

namespace ToneReference {

void Apply(const std::array<uint32_t, 256>& mapping, RgbImage& image) {
    // Each channel byte is mapped on its own, keeping only the low 8 bits of its entry.
    for (uint8_t& channel : image.pixels) channel = uint8_t(mapping[channel] & 0xFF);
}

std::array<uint32_t, 256> ChannelMaximaHistogram(const RgbImage& image) {
    std::array<uint32_t, 256> histogram{};
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = image.row(y);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = row + size_t(x) * 3;
            // One count per pixel at its largest channel: (10, 200, 50) adds one at 200.
            ++histogram[std::max({p[0], p[1], p[2]})];
        }
    }
    return histogram;
}

std::array<uint32_t, 256> AutoLevels(RgbImage& image, double gamma) {
    const LevelsInputRange range = AutoLevelsInputRange(ChannelMaximaHistogram(image));
    ToneTable levels;
    levels.BuildLevels(range.low, range.high, 0, 255, gamma);
    Apply(levels.mapping(), image);
    return levels.mapping();
}

void Desaturate(RgbImage& image) {
    for (size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        uint8_t* p = &image.pixels[i];
        // The 0.001 lifts the sum over double rounding error: (100, 100, 100) gives 100.001, so
        // grey 100.
        const double sum = 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2] + 0.001;
        const uint8_t grey = sum >= 255 ? 255 : uint8_t(sum);
        p[0] = p[1] = p[2] = grey;
    }
}

void ColorBoost(RgbImage& image, int32_t amount) {
    const int64_t a = amount;
    const int64_t d = (255 - a) * 2;
    // Amount 255 gives a zero divisor and leaves the picture as it is; amount 0 gives 510 r / 510,
    // also unchanged.
    if (d == 0) return;
    const auto clamp = [](int64_t value) { return uint8_t(value > 255 ? 255 : value <= 0 ? 0 : value); };
    for (size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        uint8_t* p = &image.pixels[i];
        const int64_t r = p[0], g = p[1], b = p[2];
        // Amount 127 gives d = 256, so (200, 0, 0) gives a red of 102000 / 256 = 398, clamped to
        // 255; negative results clamp to 0.
        p[0] = clamp((510 * r - a * (g + b)) / d);
        p[1] = clamp((510 * g - a * (r + b)) / d);
        p[2] = clamp((510 * b - a * (r + g)) / d);
    }
}

}  // namespace ToneReference

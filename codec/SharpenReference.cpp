/*
 * Sharpens each channel of each pixel by summing its eight neighbours, with outside coordinates
 * clamped to the nearest pixel inside, and passing S8 - 8x to SharpenChannel. It is the same
 * arithmetic the fast ImgSharpen must match byte for byte.
 */
#include "codec/SharpenReference.h"

#include "codec/ImgErrors.h"
#include "codec/SharpenRules.h"

bool ImgSharpenReference(const RgbImage& source, RgbImage& destination, int strength) {
    if (!SharpenArgumentsValid(source, destination)) return ImgFail(kImgBadParam);
    const double amount = SharpenAmount(strength);
    const int32_t width = source.width, height = source.height;
    // A neighbour outside the picture is the nearest pixel inside it.
    auto at = [&](int32_t x, int32_t y, int channel) {
        // With width 0 the x loop never runs, so the clamp never sees an empty range.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return int(source.row(y)[size_t(x) * 3 + size_t(channel)]);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                const int value = at(x, y, channel);
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx != 0 || dy != 0) neighbours += at(x + dx, y + dy, channel);
                    }
                }
                // For example, x = 100 with all neighbours 90 gives 720 - 800 = -80; strength 50
                // gives k = 0.25, so the result is 100 + 20 = 120.
                destination.row(y)[size_t(x) * 3 + size_t(channel)] =
                    SharpenChannel(value, neighbours - 8 * value, amount);
            }
        }
    }
    ImgSetLastError(kImgOk);
    return true;
}

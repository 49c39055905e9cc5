/*
 * Works out the size a raw capture is scaled to from the document's resize options, and builds the
 * message shown when that size cannot be held. ResizeTarget widens every value to 64 bits, so no
 * mode's arithmetic overflows.
 */
#include "document/ResizeTarget.h"

#include "codec/OutOfMemoryText.h"
#include "picture/RgbImage.h"

namespace {

constexpr const char* kTargetTooLargeText =
    GRABORA_TRANSLATE_NOOP("Grabora", "调整大小后的图像将为 %1 × %2 像素，超过了 %3 像素的上限。");

// trunc(side / other * limit): the ratio first, then the product, in extended precision.
uint64_t Proportional(uint64_t side, uint64_t other, uint32_t limit) {
    // Truncates toward zero. Example: side 600, other 800, limit 400 gives 0.75 × 400 = 300.
    return uint64_t((long double)side / other * limit);
}

}  // namespace

std::string TargetTooLargeText(const TargetSize& size) {
    return Translated(kOutOfMemoryText) + "\n" +
           WithValues(Translated(kTargetTooLargeText),
                      {std::to_string(size.width), std::to_string(size.height), std::to_string(kMaxImagePixels)});
}

TargetSize ResizeTarget(int32_t rawWidth, int32_t rawHeight, const DocumentOptions& options) {
    // Going through uint32_t first makes -1 become 4294967295, not a sign-extended 64-bit value.
    const uint64_t w = uint32_t(rawWidth);
    const uint64_t h = uint32_t(rawHeight);
    TargetSize size{w, h};
    if (!options.Resize) return size;

    const uint32_t percent = uint32_t(options.Percent);
    const uint32_t width = uint32_t(options.Width);
    const uint32_t height = uint32_t(options.Height);
    switch (options.Type) {
        case 0:  // at most (2^31 - 1) * (2^32 - 1): exact in 64 bits
            // 1920 at 33 percent gives 63360 / 100 = 633, with the remainder dropped.
            size = {w * percent / 100, h * percent / 100};
            break;
        case 1:
            // 1920 × 1080 with Width 800 gives 800 × 450. A capture already that narrow is kept as
            // it is.
            if (w > width) size = {width, Proportional(h, w, width)};
            break;
        case 2:
            if (h > height) size = {Proportional(w, h, height), height};
            break;
        case 3:
            if (w > width) size = {width, Proportional(h, w, width)};
            // The ratio is recomputed from the raw w and h. Example: 1920 × 1080, Width 800,
            // Height 300 becomes 800 × 450 and then 533 × 300.
            if (size.height > height) size = {Proportional(w, h, height), height};
            break;
        case 4: size = {width, height}; break;
        default: break;
    }
    return size;
}

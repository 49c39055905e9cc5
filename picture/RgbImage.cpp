/*
 * Builds pictures of a checked size. Both makers go through one path that refuses sizes outside
 * the limit before allocating width × height × 3 bytes, either zeroed or left for overwriting.
 */
#include "picture/RgbImage.h"

#include <new>

namespace {
RgbImage MakeFilled(int64_t width, int64_t height, PixelBuffer::Fill fill) {
    if (!ImageSizeFits(width, height)) throw std::bad_alloc();
    RgbImage image;
    image.width = int32_t(width);
    image.height = int32_t(height);
    // ImageSizeFits caps this product at 3 × 2^28 bytes, so it cannot overflow; 1920 × 1080 gives
    // 6,220,800.
    image.pixels = PixelBuffer(size_t(width) * size_t(height) * 3, fill);
    return image;
}
}  // namespace

RgbImage MakeRgbImage(int64_t width, int64_t height) {
    return MakeFilled(width, height, PixelBuffer::Fill::Zero);
}

RgbImage MakeRgbImageForOverwrite(int64_t width, int64_t height) {
    return MakeFilled(width, height, PixelBuffer::Fill::Overwrite);
}

#include "picture/RgbImage.h"

#include <new>

RgbImage MakeRgbImage(int64_t width, int64_t height) {
    if (!ImageSizeFits(width, height)) throw std::bad_alloc();
    RgbImage image;
    image.width = int32_t(width);
    image.height = int32_t(height);
    image.pixels.resize(size_t(width) * size_t(height) * 3);
    return image;
}

/*
 * Builds the screen-sized frozen image and copies areas out of it. CopyPixelsInto is the clipped
 * row copier underneath: CropImagePlacement centres a raw capture, BuildCropCanvas fills a grey
 * canvas and copies the capture there, and CopyScreenArea copies an area by placing the frozen
 * image at the negated area origin.
 */
#include "capture/FrozenScreen.h"

#include <algorithm>
#include <cstring>

ScreenRect CropImagePlacement(ScreenSize image, ScreenSize screen) {
    // Integer division truncates toward zero: screen 1920 and image 2000 give -40, image 1921
    // gives 0.
    const int32_t x0 = int32_t((int64_t(screen.width) - image.width) / 2);
    const int32_t y0 = int32_t((int64_t(screen.height) - image.height) / 2);
    return {x0, y0, x0 + image.width, y0 + image.height};
}

void CopyPixelsInto(const RgbImage& from, RgbImage& to, int64_t atX, int64_t atY) {
    // Source columns land on [atX, atX + from.width), cut to [0, to.width); rows are clipped the
    // same way.
    const int64_t left = std::max<int64_t>(0, atX);
    const int64_t right = std::min<int64_t>(to.width, atX + from.width);
    const int64_t top = std::max<int64_t>(0, atY);
    const int64_t bottom = std::min<int64_t>(to.height, atY + from.height);
    // No overlap, e.g. a source lying wholly off the destination, copies nothing.
    if (left >= right || top >= bottom) return;
    const size_t rowBytes = size_t(right - left) * 3;
    for (int64_t y = top; y < bottom; ++y) {
        const uint8_t* source = from.row(int32_t(y - atY)) + size_t(left - atX) * 3;
        std::memcpy(to.row(int32_t(y)) + size_t(left) * 3, source, rowBytes);
    }
}

RgbImage BuildCropCanvas(const RgbImage& raw, ScreenSize screen) {
    RgbImage canvas = MakeRgbImage(screen.width, screen.height);
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), kCropCanvasGrey);
    const ScreenRect placement = CropImagePlacement({raw.width, raw.height}, screen);
    CopyPixelsInto(raw, canvas, placement.left, placement.top);
    return canvas;
}

RgbImage CopyScreenArea(const RgbImage& frozen, const ScreenRect& area) {
    // A negative width or height is clamped to 0, giving an empty picture.
    RgbImage picture = MakeRgbImage(std::max<int64_t>(0, area.Width()), std::max<int64_t>(0, area.Height()));
    // Placing the frozen image at (-left, -top) puts the area's top-left at (0, 0); pixels outside
    // the frozen image stay as MakeRgbImage left them.
    CopyPixelsInto(frozen, picture, -int64_t(area.left), -int64_t(area.top));
    return picture;
}

/*
 * Plain per-pixel versions of the outline effects, kept in namespace reference. They cover a
 * separable blur of a byte mask that treats everything outside it as 255, a feather into a
 * background colour, and a buttonize that embosses through a blurred empty mask. They also cover a
 * one-pixel black border and a drop shadow. Every value comes from direct double arithmetic.
 * AddShadow returns a new canvas and leaves its argument unchanged.
 */
#include "image/ShapeEffectsReference.h"

#include "image/BlurKernel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reference {
namespace {
uint8_t Channel(uint32_t colour, int index) {
    // The colour is 0x00BBGGRR, so index 0 picks the red byte.
    return uint8_t(colour >> (8 * index));
}

uint8_t* Pixel(RgbImage& image, int64_t x, int64_t y) {
    return image.row(int32_t(y)) + x * 3;
}

uint8_t CutToByte(double a) {
    // Sums of 255 or more become 255; smaller ones are cut toward zero.
    return a >= 255 ? 255 : uint8_t(a);
}
}  // namespace

void GaussianBlurRun(uint8_t* mask, int32_t width, int32_t height, double sigma) {
    const std::vector<float> k = GaussianKernel(sigma);
    // An empty kernel leaves the mask as it is.
    if (k.empty()) return;
    // The kernel's taps 0 .. 2n are centred on tap n.
    const int64_t n = int64_t(k.size() / 2);
    const int64_t w = width, h = height;
    std::vector<uint8_t> work(size_t(w * h));
    for (int64_t y = 0; y < h; ++y) {
        for (int64_t x = 0; x < w; ++x) {
            double a = 0;
            for (int64_t i = 0; i <= 2 * n; ++i) {
                const int64_t sx = x + i - n;
                // Columns beyond either edge count as 255, so the blur pulls edge values toward
                // 255.
                a += double(k[size_t(i)]) * (sx >= 0 && sx < w ? mask[y * w + sx] : 255);
            }
            work[size_t(y * w + x)] = CutToByte(a);
        }
    }
    // Copying back lets the column pass read the result of the row pass.
    std::copy(work.begin(), work.end(), mask);
    for (int64_t x = 0; x < w; ++x) {
        for (int64_t y = 0; y < h; ++y) {
            double a = 0;
            for (int64_t i = 0; i <= 2 * n; ++i) {
                const int64_t sy = y + i - n;
                a += double(k[size_t(i)]) * (sy >= 0 && sy < h ? mask[sy * w + x] : 255);
            }
            work[size_t(y * w + x)] = CutToByte(a);
        }
    }
    std::copy(work.begin(), work.end(), mask);
}

void ApplyFeather(RgbImage& image, uint32_t backColor) {
    // Integer halves: for a width of 1, cx is 0.
    const int64_t cx = image.width / 2, cy = image.height / 2;
    for (int64_t y = 0; y < image.height; ++y) {
        for (int64_t x = 0; x < image.width; ++x) {
            int m = 255;
            // A half-size of 0 leaves m at 255, so each channel becomes back * 255 >> 8; a back of
            // 255 gives 254.
            if (cx != 0 && cy != 0) {
                double d =
                    double((x - cx) * (x - cx)) / double(cx * cx) + double((y - cy) * (y - cy)) / double(cy * cy);
                if (d > 1) d = 1;
                const int v = std::min(int((1 - d) * 255), 255);
                m = 255 - v;
            }
            uint8_t* pixel = Pixel(image, x, y);
            for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((pixel[c] * (255 - m) + m * Channel(backColor, c)) >> 8);
        }
    }
}

void ApplyButtonize(RgbImage& image) {
    std::vector<uint8_t> mask(size_t(image.width) * size_t(image.height), 0);
    // An all-zero mask blurred against a 255 outside turns light only near the edges, so only the
    // edges get a slope to shade.
    GaussianBlurRun(mask.data(), image.width, image.height, 1.6);
    Emboss(image, mask.data(), 45, 30, 255, 75);
}

void Emboss(RgbImage& image, const uint8_t* mask, int32_t azimuth, int32_t elevation, int32_t intensity,
            int32_t strength) {
    const double pi = 3.1415926535;
    const double a = azimuth * pi / 180, e = elevation * pi / 180;
    const double lx = intensity * std::cos(a) * std::cos(e);
    const double ly = intensity * std::sin(a) * std::cos(e);
    const double flat = intensity * std::sin(e) * 120;
    const int64_t w = image.width, h = image.height;
    // Mask indices wrap, so row -1 reads the last mask row and column w reads column 0.
    auto at = [&](int64_t i, int64_t j) { return int64_t(mask[((i + h) % h) * w + (j + w) % w]); };
    auto copyPixel = [&](int64_t toY, int64_t toX, int64_t fromY, int64_t fromX) {
        std::copy_n(Pixel(image, fromX, fromY), 3, Pixel(image, toX, toY));
    };
    for (int64_t i = 0; i < h; ++i) {
        const int64_t row = h - 1 - i;
        for (int64_t j = 0; j < w; ++j) {
            // nx is the left column minus the right column. ny is the rows below minus the rows
            // above, in mask order.
            const int64_t nx = (at(i - 1, j - 1) + at(i, j - 1) + at(i + 1, j - 1)) -
                               (at(i - 1, j + 1) + at(i, j + 1) + at(i + 1, j + 1));
            const int64_t ny = (at(i + 1, j - 1) + at(i + 1, j) + at(i + 1, j + 1)) -
                               (at(i - 1, j - 1) + at(i - 1, j) + at(i - 1, j + 1));
            // Where the mask is flat around a pixel, the pixel stays as it is.
            if (nx != 0 || ny != 0) {
                const int64_t q = int64_t(double(nx) * lx + double(ny) * ly + flat);
                const int64_t shade = q < 0 ? 0 : int64_t(double(2 * q) / std::sqrt(double(nx * nx + ny * ny + 14400)));
                // delta is strength percent of shade - 255. A shade of 255 changes nothing, and a
                // shade of 0 at strength 75 gives int64_t(-191.25) = -191.
                const int64_t delta = int64_t(strength / 100.0 * double(shade - 255));
                uint8_t* pixel = Pixel(image, j, row);
                for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(std::clamp<int64_t>(pixel[c] + delta, 0, 255));
            }
            // The outer columns and rows take copies of their neighbours, each made once that
            // neighbour has been shaded in this pass.
            if (j == 1 && w >= 2) copyPixel(row, 0, row, 1);
            if (j == w - 1 && w >= 2) copyPixel(row, w - 1, row, w - 2);
            if (i == 1 && h >= 2) copyPixel(h - 1, j, h - 2, j);
            if (i == h - 1 && h >= 2) copyPixel(0, j, 1, j);
        }
    }
}

void AddBorder(RgbImage& image) {
    const int64_t w = image.width, h = image.height;
    // An empty picture has no pixels to blacken.
    if (w == 0 || h == 0) return;
    for (int64_t y = 0; y < h; ++y) {
        std::fill_n(Pixel(image, 0, y), 3, 0);
        std::fill_n(Pixel(image, w - 1, y), 3, 0);
    }
    for (int64_t x = 0; x < w; ++x) {
        std::fill_n(Pixel(image, x, 0), 3, 0);
        std::fill_n(Pixel(image, x, h - 1), 3, 0);
    }
}

RgbImage AddShadow(const RgbImage& image, uint32_t backColor) {
    const int64_t w = image.width, h = image.height;
    RgbImage canvas = MakeRgbImage(w + 20, h + 20);
    const int64_t cw = canvas.width, ch = canvas.height;
    // The mask is 255 except for a zero hole the size of the picture at (10, 10).
    std::vector<uint8_t> mask(size_t(cw * ch), 255);
    for (int64_t y = 10; y < h + 10; ++y)
        for (int64_t x = 10; x < w + 10; ++x) mask[size_t(y * cw + x)] = 0;
    GaussianBlurRun(mask.data(), int32_t(cw), int32_t(ch), 3.2);
    for (int64_t y = 0; y < ch; ++y) {
        for (int64_t x = 0; x < cw; ++x) {
            const int m = mask[size_t(y * cw + x)];
            uint8_t* pixel = Pixel(canvas, x, y);
            // Each channel becomes max(0, back + m - 255): full background where m is 255, darker
            // toward the hole.
            for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(std::max(0, Channel(backColor, c) + m - 255));
        }
    }
    // The picture goes at (7, 7), over the shadow, so the shadow shows 3 pixels to its right and
    // below.
    for (int64_t y = 7; y < h + 7; ++y)
        for (int64_t x = 7; x < w + 7; ++x)
            std::copy_n(image.row(int32_t(y - 7)) + (x - 7) * 3, 3, Pixel(canvas, x, y));
    return canvas;
}

}  // namespace reference

#include "image/ShapeEffects.h"

#include "codec/ParallelRows.h"
#include "image/SharedRowMask.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

namespace {
// The picture's offset on the canvas, and the offset of the shadow's hole in the mask.
constexpr int32_t kMargin = 20;
constexpr int32_t kPictureOffset = 7;
constexpr int32_t kShadowOffset = 10;

// Background channel darkened by the shadow mask m: max(0, back + m - 255), per channel.
using DarkenTable = std::array<std::array<uint8_t, 256>, 3>;

DarkenTable MakeDarkenTable(uint32_t backColor) {
    DarkenTable table{};
    for (int c = 0; c < 3; ++c) {
        const int back = int((backColor >> (8 * c)) & 0xFF);
        for (int m = 0; m < 256; ++m) table[size_t(c)][size_t(m)] = uint8_t(std::max(0, back + m - 255));
    }
    return table;
}

void DarkenSpan(const DarkenTable& table, const uint8_t* mask, uint8_t* row, int32_t begin, int32_t end) {
    for (int32_t x = begin; x < end; ++x)
        for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = table[size_t(c)][mask[x]];
}

// 255 everywhere but a black W x H hole at (10, 10): three distinct rows.
SharedRowMask ShadowMask(int32_t width, int32_t height) {
    SharedRowMask mask(width + kMargin);
    const uint8_t* open = mask.AddDistinctRow(255);
    uint8_t* holed = mask.AddDistinctRow(255);
    std::memset(holed + kShadowOffset, 0, size_t(width));
    mask.AppendRows(open, kShadowOffset);
    mask.AppendRows(holed, height);
    mask.AppendRows(open, kMargin - kShadowOffset);
    return mask;
}
}  // namespace

size_t ShadowCanvasBytes(int64_t width, int64_t height) {
    const int64_t canvasWidth = width + kMargin, canvasHeight = height + kMargin;
    if (!ImageSizeFits(canvasWidth, canvasHeight)) return 0;
    return size_t(canvasWidth) * size_t(canvasHeight) * 3;
}

void AddShadow(RgbImage& image, uint32_t backColor) {
    const int32_t w = image.width, h = image.height;
    const int64_t canvasWidth = int64_t(w) + kMargin, canvasHeight = int64_t(h) + kMargin;
    const size_t canvasBytes = ShadowCanvasBytes(w, h);
    if (canvasBytes == 0) throw std::bad_alloc();
    // Everything that can fail is had before the picture changes.
    const SharedRowMask shadow = BlurSharedRows(ShadowMask(w, h), 3.2);
    const DarkenTable darken = MakeDarkenTable(backColor);
    const size_t stride = image.stride();
    // A picture whose bytes are shared goes onto a canvas of its own, row by row. One of our
    // own grows in place: its rows move down and right to their place on the canvas, last
    // first, as each row's new place lies past every earlier row's old one.
    std::optional<const RgbImage> sharedPicture;
    if (image.pixels.IsShared()) {
        sharedPicture.emplace(image);
        image.pixels = PixelBuffer(canvasBytes, PixelBuffer::Fill::Overwrite);
    } else {
        image.pixels.resize(canvasBytes, PixelBuffer::Fill::Overwrite);
        uint8_t* const bytes = image.pixels.data();
        for (int32_t y = h; y-- > 0;)
            std::memmove(bytes + (size_t(y + kPictureOffset) * size_t(canvasWidth) + kPictureOffset) * 3,
                         bytes + size_t(y) * stride, stride);
    }
    image.width = int32_t(canvasWidth);
    image.height = int32_t(canvasHeight);
    uint8_t* const canvas = image.pixels.data();
    const size_t canvasStride = image.stride();
    ParallelRows(canvasHeight, canvasWidth * 3, [&](int64_t begin, int64_t end) {
        for (int64_t y = begin; y < end; ++y) {
            const uint8_t* mask = shadow.row(int32_t(y));
            uint8_t* row = canvas + size_t(y) * canvasStride;
            const int64_t pictureRow = y - kPictureOffset;
            if (pictureRow < 0 || pictureRow >= h) {
                DarkenSpan(darken, mask, row, 0, image.width);
                continue;
            }
            // Only the margins show the shadow; the picture covers the rest.
            DarkenSpan(darken, mask, row, 0, kPictureOffset);
            if (sharedPicture && w > 0)  // a picture without columns has no row to copy
                std::memcpy(row + size_t(kPictureOffset) * 3, sharedPicture->row(int32_t(pictureRow)), stride);
            DarkenSpan(darken, mask, row, w + kPictureOffset, image.width);
        }
    });
}

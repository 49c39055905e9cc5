// BMP reader: 1/4/8/16/24/32 bits per pixel, uncompressed or with bit-field masks, rows either way
// up, every header version from the 12-byte OS/2 one to the 124-byte one. Everything is checked
// against the file's bytes before a pixel is touched; RLE files are turned away with their own code.

#include "codec/BmpLayout.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"
#include "codec/ParallelRows.h"

#include <algorithm>
#include <new>
#include <optional>

namespace {

// Stored rows read per band: small beside a large picture, large enough to keep the cores busy.
constexpr uint64_t kBandBytes = uint64_t(1) << 20;

void ConvertIndexedRow(const uint8_t* source, uint8_t* out, int64_t width, unsigned bits, const BmpPalette& palette) {
    const unsigned mask = (1u << bits) - 1;
    for (int64_t x = 0; x < width; ++x) {
        const uint64_t bit = uint64_t(x) * bits;
        const unsigned index = (source[bit / 8] >> (8 - bits - bit % 8)) & mask;
        out[0] = palette[index][0];
        out[1] = palette[index][1];
        out[2] = palette[index][2];
        out += 3;
    }
}

void ConvertBgrRow(const uint8_t* source, uint8_t* out, int64_t width) {
    for (int64_t x = 0; x < width; ++x, source += 3, out += 3) {
        out[0] = source[2];
        out[1] = source[1];
        out[2] = source[0];
    }
}

void ConvertMaskedRow(const uint8_t* source, uint8_t* out, int64_t width, unsigned bytesPerPixel,
                      const ChannelMask (&channels)[3]) {
    for (int64_t x = 0; x < width; ++x, source += bytesPerPixel, out += 3) {
        uint32_t pixel = uint32_t(source[0]) | uint32_t(source[1]) << 8;
        if (bytesPerPixel == 4) pixel |= uint32_t(source[2]) << 16 | uint32_t(source[3]) << 24;
        out[0] = channels[0].Scale(pixel);
        out[1] = channels[1].Scale(pixel);
        out[2] = channels[2].Scale(pixel);
    }
}

std::optional<RgbImage> Fail(int code) {
    ImgSetLastError(code);
    return std::nullopt;
}

std::optional<RgbImage> LoadBmp(const PictureInput& input) {
    int error = kImgOk;
    std::optional<PositionalFile> file = PositionalFile::Open(input, error);
    if (!file) return Fail(error);
    BmpPixelLayout layout;
    if (int code = ReadBmpPixelLayout(*file, layout)) return Fail(code);
    const int64_t height = layout.height;
    const uint64_t stride = layout.stride;
    const uint64_t pixelBytes = layout.pixelBytes;

    // Every row is converted in full, so the picture need not be cleared first. The stored rows
    // pass through a band buffer, never the whole file at once.
    RgbImage image = MakeRgbImageForOverwrite(layout.width, height);
    uint8_t* const out = image.pixels.data();
    const int64_t bandRows = int64_t(std::max<uint64_t>(1, kBandBytes / stride));
    std::vector<uint8_t> band(size_t(uint64_t(std::min(bandRows, height)) * stride));
    const unsigned bits = layout.bitsPerPixel;
    for (int64_t first = 0; first < height; first += bandRows) {
        const int64_t rows = std::min(bandRows, height - first);
        const uint64_t start = uint64_t(first) * stride;
        const uint64_t bytes = std::min(uint64_t(rows) * stride, pixelBytes - start);
        if (!file->Read(layout.pixelOffset + start, band.data(), size_t(bytes))) return Fail(kImgReadFailed);
        ParallelRows(rows, layout.width, [&](int64_t begin, int64_t end) {
            for (int64_t i = begin; i < end; ++i) {
                const int64_t y = first + i;
                const uint8_t* source = band.data() + uint64_t(i) * stride;
                uint8_t* row = out + uint64_t(layout.topDown ? y : height - 1 - y) * image.stride();
                if (bits <= 8) ConvertIndexedRow(source, row, layout.width, bits, layout.palette);
                else if (bits == 24) ConvertBgrRow(source, row, layout.width);
                else ConvertMaskedRow(source, row, layout.width, bits / 8, layout.channels);
            }
        });
    }
    ImgSetLastError(kImgOk);
    return image;
}

}  // namespace

std::optional<RgbImage> ImgLoadBmp(const PictureInput& input) {
    try {
        return LoadBmp(input);
    } catch (const std::bad_alloc&) {
        return Fail(kImgNoMemory);
    }
}

// BMP writers: 24-bit true colour and 4- or 8-bit palette files with the Windows 3 info header,
// rows bottom-up and padded to whole words. Rows are built in one reusable buffer that goes out in
// large writes, so saving a 4K screenshot costs little more than copying it.

#include "codec/BmpFormat.h"
#include "codec/FileIo.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr size_t kWriteChunkBytes = size_t(1) << 20;

void PutLe16(uint8_t*& out, uint32_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out += 2;
}

void PutLe32(uint8_t*& out, uint32_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out[2] = uint8_t(value >> 16);
    out[3] = uint8_t(value >> 24);
    out += 4;
}

// File header, info header and colour table (blue, green, red, 0 per entry).
std::vector<uint8_t> MakeHeaders(int32_t width, int32_t height, uint32_t bits, const Palette* palette,
                                 uint32_t colourCount, uint32_t imageSize) {
    const uint32_t pixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * colourCount;
    std::vector<uint8_t> headers(pixelOffset);
    uint8_t* out = headers.data();
    *out++ = 'B';
    *out++ = 'M';
    PutLe32(out, pixelOffset + imageSize);
    PutLe32(out, 0);  // two reserved 16-bit fields
    PutLe32(out, pixelOffset);
    PutLe32(out, kBmpInfoHeaderSize);
    PutLe32(out, uint32_t(width));
    PutLe32(out, uint32_t(height));
    PutLe16(out, 1);
    PutLe16(out, bits);
    PutLe32(out, kBmpRgb);
    PutLe32(out, imageSize);
    PutLe32(out, 0);  // horizontal resolution
    PutLe32(out, 0);  // vertical resolution
    PutLe32(out, colourCount);
    PutLe32(out, colourCount);
    for (uint32_t i = 0; i < colourCount; ++i) {
        const PaletteEntry& entry = (*palette)[i];
        *out++ = entry.blue;
        *out++ = entry.green;
        *out++ = entry.red;
        *out++ = 0;
    }
    return headers;
}

// Writes the headers, then the rows bottom-up: fillRow(y, row) stores picture row y (counted from
// the top) into a zeroed buffer of one stride. Rows are gathered into chunks of about 1 MiB.
template <typename FillRow>
bool WriteBmp(const std::string& path, int32_t width, int32_t height, uint32_t bits, const Palette* palette,
              uint32_t colourCount, FillRow fillRow) {
    const uint64_t stride = BmpStride(uint64_t(width), bits);
    const uint64_t imageSize = stride * uint64_t(height);
    const uint64_t fileSize = kBmpFileHeaderSize + kBmpInfoHeaderSize + 4 * colourCount + imageSize;
    if (fileSize > UINT32_MAX) return ImgFail(kImgBadParam);  // the header fields are 32 bits wide

    std::vector<uint8_t> headers = MakeHeaders(width, height, bits, palette, colourCount, uint32_t(imageSize));
    const size_t rowsPerChunk = stride == 0 ? 1 : std::max<size_t>(1, kWriteChunkBytes / size_t(stride));
    std::vector<uint8_t> chunk(size_t(stride) * std::min<size_t>(rowsPerChunk, size_t(height)));

    FilePtr file = OpenFile(path, "wb");
    if (!file) return ImgFail(kImgOpenFailed);
    bool written = std::fwrite(headers.data(), 1, headers.size(), file.get()) == headers.size();
    const int32_t storedRows = stride == 0 ? 0 : height;  // rows of zero bytes need no writing
    for (int32_t done = 0; written && done < storedRows;) {
        const int32_t rows = int32_t(std::min<int64_t>(int64_t(rowsPerChunk), int64_t(storedRows) - done));
        for (int32_t i = 0; i < rows; ++i) fillRow(height - 1 - (done + i), chunk.data() + size_t(i) * stride);
        const size_t bytes = size_t(rows) * size_t(stride);
        written = std::fwrite(chunk.data(), 1, bytes, file.get()) == bytes;
        done += rows;
    }
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) return ImgFail(kImgWriteFailed);
    ImgSetLastError(kImgOk);
    return true;
}

bool SaveBmp24(const std::string& path, const RgbImage& image) {
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != uint64_t(image.width) * uint64_t(image.height) * 3)
        return ImgFail(kImgBadParam);
    const size_t rowBytes = size_t(image.width) * 3;
    // The padding bytes are zeroed once and never written over.
    return WriteBmp(path, image.width, image.height, 24, nullptr, 0, [&](int32_t y, uint8_t* out) {
        const uint8_t* in = image.row(y);
        for (size_t i = 0; i < rowBytes; i += 3) {
            out[i] = in[i + 2];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[i];
        }
    });
}

bool SaveBmpIndexed(const std::string& path, const IndexedImage& image, int bits, int colourCount,
                    const Palette& palette) {
    const bool layoutKnown = (bits == 8 && colourCount == 256) || (bits == 4 && colourCount == 16);
    if (!layoutKnown || image.width < 0 || image.height < 0 ||
        image.indices.size() != uint64_t(image.width) * uint64_t(image.height))
        return ImgFail(kImgBadParam);
    const size_t width = size_t(image.width);
    const uint8_t* indices = image.indices.data();
    if (bits == 8) {
        return WriteBmp(path, image.width, image.height, 8, &palette, 256,
                        [&](int32_t y, uint8_t* out) { std::memcpy(out, indices + size_t(y) * width, width); });
    }
    // A 4-bit index must fit its nibble, or it would spill into its neighbour.
    if (std::any_of(image.indices.begin(), image.indices.end(), [](uint8_t index) { return index > 15; }))
        return ImgFail(kImgBadParam);
    return WriteBmp(path, image.width, image.height, 4, &palette, 16, [&](int32_t y, uint8_t* out) {
        const uint8_t* in = indices + size_t(y) * width;
        for (size_t x = 0; x + 1 < width; x += 2) out[x / 2] = uint8_t(in[x] << 4 | in[x + 1]);
        if (width % 2 == 1) out[width / 2] = uint8_t(in[width - 1] << 4);
    });
}

}  // namespace

bool ImgSaveBmp24(const std::string& path, const RgbImage& image) {
    try {
        return SaveBmp24(path, image);
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory);
    }
}

bool ImgSaveBmpIndexed(const std::string& path, const IndexedImage& image, int bits, int colourCount,
                       const Palette& palette) {
    try {
        return SaveBmpIndexed(path, image, bits, colourCount, palette);
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory);
    }
}

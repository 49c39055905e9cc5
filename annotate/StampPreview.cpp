#include "annotate/StampPreview.h"

#include "codec/BmpFormat.h"
#include "codec/ChannelMask.h"
#include "codec/FileIo.h"

#include <array>
#include <new>
#include <vector>

namespace {

struct InfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

bool ReadInfoHeader(ByteCursor& cursor, InfoHeader& header) {
    uint32_t width = 0, height = 0, skipped = 0;
    uint16_t planes = 0;
    return cursor.le32(header.size) && header.size >= kBmpInfoHeaderSize && cursor.le32(width) && cursor.le32(height) &&
           cursor.le16(planes) && cursor.le16(header.bits) && cursor.le32(header.compression) && cursor.le32(skipped) &&
           cursor.le32(skipped) && cursor.le32(skipped) && cursor.le32(header.coloursUsed) &&
           ((header.width = int32_t(width)), (header.height = int32_t(height)), true);
}

uint32_t ReadLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

std::optional<RgbImage> ReadStampPreview(const std::string& path) {
    int error = 0;
    const std::optional<std::vector<uint8_t>> file = ReadWholeFile(path, error);
    if (!file || file->size() < kBmpFileHeaderSize || (*file)[0] != 'B' || (*file)[1] != 'M') return std::nullopt;
    ByteCursor cursor(file->data(), file->size());
    cursor.skip(kBmpFileHeaderSize);
    InfoHeader header;
    if (!ReadInfoHeader(cursor, header)) return std::nullopt;

    const uint32_t bits = header.bits;
    const bool bitfields = header.compression == kBmpBitfields && (bits == 16 || bits == 32);
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!(indexed || bits == 16 || bits == 24 || bits == 32)) return std::nullopt;
    if (header.compression != kBmpRgb && !bitfields) return std::nullopt;

    uint64_t tableLength = header.coloursUsed;
    if (indexed && tableLength == 0) tableLength = uint64_t(1) << bits;
    if (bitfields) tableLength += 3;
    const uint64_t tableStart = uint64_t(kBmpFileHeaderSize) + header.size;
    const uint64_t pixelStart = tableStart + tableLength * 4;

    const int64_t width = header.width;
    const int64_t height = header.height < 0 ? -int64_t(header.height) : int64_t(header.height);
    if (width <= 0 || height <= 0 || !ImageSizeFits(width, height)) return std::nullopt;
    const uint64_t stride = BmpStride(uint64_t(width), bits);
    if (pixelStart > file->size() || stride * uint64_t(height) > file->size() - pixelStart) return std::nullopt;

    // Bit-field masks sit right after the 40-byte header, in the older and the newer layouts.
    std::array<uint32_t, 3> masks = bits == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                               : std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    if (bitfields) {
        ByteCursor maskCursor(file->data(), file->size());
        if (!maskCursor.seek(kBmpFileHeaderSize + kBmpInfoHeaderSize)) return std::nullopt;
        for (uint32_t& mask : masks)
            if (!maskCursor.le32(mask)) return std::nullopt;
    }
    const ChannelMask red = MakeChannelMask(masks[0], bits).value_or(ChannelMask{});
    const ChannelMask green = MakeChannelMask(masks[1], bits).value_or(ChannelMask{});
    const ChannelMask blue = MakeChannelMask(masks[2], bits).value_or(ChannelMask{});
    const uint8_t* palette = file->data() + tableStart;
    const uint64_t paletteEntries = indexed ? tableLength : 0;

    RgbImage image;
    try {
        image = MakeRgbImage(width, height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    for (int64_t y = 0; y < height; ++y) {
        const int64_t storedRow = header.height < 0 ? y : height - 1 - y;
        const uint8_t* row = file->data() + pixelStart + uint64_t(storedRow) * stride;
        uint8_t* out = image.row(int32_t(y));
        for (int64_t x = 0; x < width; ++x, out += 3) {
            if (indexed) {
                const uint64_t bit = uint64_t(x) * bits;
                const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past the table shows black.
                if (index >= paletteEntries) continue;
                const uint8_t* entry = palette + index * 4;
                out[0] = entry[2], out[1] = entry[1], out[2] = entry[0];
            } else if (bits == 24) {
                const uint8_t* pixel = row + x * 3;
                out[0] = pixel[2], out[1] = pixel[1], out[2] = pixel[0];
            } else {
                const uint32_t value = ReadLittleEndian(row + x * (bits / 8), int(bits / 8));
                out[0] = red.Scale(value), out[1] = green.Scale(value), out[2] = blue.Scale(value);
            }
        }
    }
    return image;
}

PreviewOffset StampPreviewOffset(int32_t width, int32_t height) {
    constexpr int32_t kPreviewSquare = 102;
    constexpr int32_t kInset = 2;
    const auto centred = [](int32_t size) { return size < kPreviewSquare ? (kPreviewSquare - size) / 2 : 0; };
    return {kInset + centred(width), kInset + centred(height)};
}

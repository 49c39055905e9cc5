#include "codec/BmpLayout.h"

#include "codec/BmpFormat.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t kOs2CoreHeaderSize = 12;
// Enough for the longest header, its masks and a full colour table.
constexpr uint64_t kHeaderBytes = 4096;

bool IsKnownHeaderSize(uint32_t size) {
    switch (size) {
        case 12:
        case 16:
        case 64:
        case 40:
        case 52:
        case 56:
        case 108:
        case 124: return true;
        default: return false;
    }
}

// OS/2 v2 headers (16, 64) give compression 3 another meaning; only the Windows ones carry masks.
bool HeaderMayCarryMasks(uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size >= 108;
}

struct BmpHeaders {
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // as stored: negative for rows running top down
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = kBmpRgb;
    uint32_t coloursUsed = 0;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue; 5-5-5 unless told otherwise
    uint64_t colourTableStart = 0;
};

// Reads both headers and any masks that follow them. 0 or the kit's code.
int ReadHeaders(ByteCursor& cursor, BmpHeaders& layout) {
    uint8_t b = 0, m = 0;
    uint32_t fileSizeField = 0;
    if (!cursor.u8(b) || !cursor.u8(m) || b != 'B' || m != 'M') return kImgBadBmp;
    if (!cursor.le32(fileSizeField) || !cursor.skip(4) || !cursor.le32(layout.pixelOffset) ||
        !cursor.le32(layout.headerSize) || !IsKnownHeaderSize(layout.headerSize))
        return kImgBadBmp;

    if (layout.headerSize == kOs2CoreHeaderSize) {
        uint16_t width = 0, height = 0;
        if (!cursor.le16(width) || !cursor.le16(height) || !cursor.le16(layout.planes) ||
            !cursor.le16(layout.bitsPerPixel))
            return kImgBadBmp;
        layout.width = width;
        layout.height = height;
    } else {
        uint32_t width = 0, height = 0;
        if (!cursor.le32(width) || !cursor.le32(height) || !cursor.le16(layout.planes) ||
            !cursor.le16(layout.bitsPerPixel))
            return kImgBadBmp;
        layout.width = int32_t(width);
        layout.height = int32_t(height);
        if (layout.headerSize >= 40) {
            if (!cursor.le32(layout.compression) || !cursor.skip(12) || !cursor.le32(layout.coloursUsed))
                return kImgBadBmp;
        }
    }
    // RLE is refused before anything else about the file is judged.
    if (layout.compression == kBmpRle8 || layout.compression == kBmpRle4) return kImgRleBmp;

    layout.colourTableStart = kBmpFileHeaderSize + uint64_t(layout.headerSize);
    if (layout.compression == kBmpBitfields) {
        if (!HeaderMayCarryMasks(layout.headerSize)) return kImgBadBmp;
        // The 40-byte header keeps its masks right after it; the longer ones hold them at offset 40.
        uint64_t masksAt = kBmpFileHeaderSize + uint64_t(kBmpInfoHeaderSize);
        if (!cursor.seek(masksAt)) return kImgBadBmp;
        for (uint32_t& mask : layout.masks)
            if (!cursor.le32(mask)) return kImgBadBmp;
        if (layout.headerSize == kBmpInfoHeaderSize) layout.colourTableStart += 12;
    } else if (layout.bitsPerPixel == 32) {
        layout.masks[0] = 0x00FF0000;
        layout.masks[1] = 0x0000FF00;
        layout.masks[2] = 0x000000FF;
    }
    return kImgOk;
}

bool IsSupportedPixelFormat(const BmpHeaders& layout) {
    switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24: return layout.compression == kBmpRgb;
        case 16:
        case 32: return layout.compression == kBmpRgb || layout.compression == kBmpBitfields;
        default: return false;
    }
}

// Reads the colour table into a zero-filled 256-entry table, so any index is safe. 0 or the code.
int ReadPalette(const std::vector<uint8_t>& head, const BmpHeaders& layout, BmpPalette& palette) {
    palette = {};
    if (layout.bitsPerPixel > 8) return kImgOk;  // a table beside true-colour pixels is only a hint
    const uint64_t capacity = uint64_t(1) << layout.bitsPerPixel;
    const bool core = layout.headerSize == kOs2CoreHeaderSize;
    const uint64_t entrySize = core ? 3 : 4;
    uint64_t count = layout.coloursUsed == 0 ? capacity : layout.coloursUsed;
    if (count > capacity) return kImgBadBmp;
    if (core) {
        // The core header has no count: take the full table, or what fits before the pixels.
        uint64_t room = layout.pixelOffset > layout.colourTableStart ? layout.pixelOffset - layout.colourTableStart : 0;
        count = std::min(count, room / entrySize);
    }
    if (layout.colourTableStart + count * entrySize > layout.pixelOffset) return kImgBadBmp;
    ByteCursor cursor(head.data(), head.size());
    if (!cursor.seek(layout.colourTableStart)) return kImgBadBmp;
    for (uint64_t i = 0; i < count; ++i) {
        uint8_t bgr[4] = {};
        if (!cursor.bytes(bgr, size_t(entrySize))) return kImgBadBmp;
        palette[i] = {bgr[2], bgr[1], bgr[0]};
    }
    return kImgOk;
}

}  // namespace

int ReadBmpPixelLayout(const PositionalFile& file, BmpPixelLayout& out) {
    // The headers, masks and colour table all lie within the first few hundred bytes.
    std::vector<uint8_t> head(size_t(std::min<uint64_t>(file.size(), kHeaderBytes)));
    if (!file.Read(0, head.data(), head.size())) return kImgReadFailed;

    ByteCursor cursor(head.data(), head.size());
    BmpHeaders layout;
    if (int code = ReadHeaders(cursor, layout)) return code;
    if (layout.planes != 1 || !IsSupportedPixelFormat(layout) || layout.width <= 0 || layout.height == 0 ||
        layout.height == INT32_MIN)
        return kImgBadBmp;
    out.topDown = layout.height < 0;
    const int64_t height = out.topDown ? -layout.height : layout.height;
    if (layout.bitsPerPixel >= 16 && layout.bitsPerPixel != 24) {
        for (int c = 0; c < 3; ++c) {
            std::optional<ChannelMask> channel = MakeChannelMask(layout.masks[c], layout.bitsPerPixel);
            if (!channel) return kImgBadBmp;
            out.channels[c] = *channel;
        }
    }
    if (layout.pixelOffset < layout.colourTableStart || layout.pixelOffset > file.size()) return kImgBadBmp;
    if (int code = ReadPalette(head, layout, out.palette)) return code;
    if (!ImageSizeFits(layout.width, height)) return kImgNoMemory;

    // The last row may lack its padding; every byte the rows need must be in the file.
    const uint64_t stride = BmpStride(uint64_t(layout.width), layout.bitsPerPixel);
    const uint64_t lastRowBytes = (uint64_t(layout.width) * layout.bitsPerPixel + 7) / 8;
    const uint64_t pixelBytes = uint64_t(height - 1) * stride + lastRowBytes;
    if (pixelBytes > file.size() - layout.pixelOffset) return kImgReadFailed;
    out.width = layout.width;
    out.height = height;
    out.bitsPerPixel = layout.bitsPerPixel;
    out.pixelOffset = layout.pixelOffset;
    out.stride = stride;
    out.pixelBytes = pixelBytes;
    return kImgOk;
}

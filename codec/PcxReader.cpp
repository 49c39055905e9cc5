// PCX reader: monochrome, 2 to 16 colours from the header palette (1 bit in 1 to 4 planes, or 2 or
// 4 bits packed), 256 colours with the palette at the end of the file, and 24-bit colour as three
// planes (a fourth, alpha, plane is skipped). Each scan line is run-length decoded on its own into
// a buffer of exactly BytesPerLine x planes bytes; the PCX format knows no code of its own in the
// kit, so every malformed, unsupported or cut-short file is a read failure.

#include "codec/FileIo.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

constexpr size_t kPcxHeaderSize = 128;
constexpr size_t kHeaderPaletteOffset = 16;
constexpr uint8_t kPcxManufacturer = 0x0A;
constexpr uint8_t kPcxRunLengthEncoding = 1;
constexpr size_t kVgaPaletteBytes = 1 + 256 * 3;  // marker byte, then 256 RGB triplets
constexpr uint8_t kVgaPaletteMarker = 0x0C;
constexpr uint64_t kMostBytesPerCodeByte = 32;  // a two-byte run yields at most 63 bytes

struct PcxHeader {
    uint8_t bitsPerPixel = 0;
    uint8_t planes = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint64_t bytesPerLine = 0;
};

bool IsSupportedPlaneLayout(unsigned bitsPerPixel, unsigned planes) {
    if (bitsPerPixel == 1) return planes >= 1 && planes <= 4;
    if (bitsPerPixel == 2 || bitsPerPixel == 4) return planes == 1;
    if (bitsPerPixel == 8) return planes == 1 || planes == 3 || planes == 4;
    return false;
}

// Reads and checks the 128-byte header. 0 or the kit's code.
int ReadHeader(const WholeInput& file, PcxHeader& header) {
    ByteCursor cursor(file.data(), file.size());
    uint8_t manufacturer = 0, encoding = 0;
    uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0, bytesPerLine = 0;
    if (file.size() < kPcxHeaderSize || !cursor.u8(manufacturer) || !cursor.skip(1) || !cursor.u8(encoding) ||
        !cursor.u8(header.bitsPerPixel) || !cursor.le16(xMin) || !cursor.le16(yMin) || !cursor.le16(xMax) ||
        !cursor.le16(yMax) || !cursor.seek(65) || !cursor.u8(header.planes) || !cursor.le16(bytesPerLine))
        return kImgReadFailed;
    if (manufacturer != kPcxManufacturer || encoding != kPcxRunLengthEncoding ||
        !IsSupportedPlaneLayout(header.bitsPerPixel, header.planes))
        return kImgReadFailed;
    header.width = int64_t(xMax) - xMin + 1;
    header.height = int64_t(yMax) - yMin + 1;
    header.bytesPerLine = bytesPerLine;
    const uint64_t bytesNeeded = (uint64_t(header.width) * header.bitsPerPixel + 7) / 8;
    if (header.width <= 0 || header.height <= 0 || header.bytesPerLine == 0 || header.bytesPerLine < bytesNeeded)
        return kImgReadFailed;
    return kImgOk;
}

// The run-length stream as one sequence of bytes: a run may carry on into the next scan line,
// which older encoders wrote, but every line is filled within its own bounds.
class RunLengthStream {
public:
    RunLengthStream(const uint8_t* data, size_t size) : cursor_(data, size) {}

    // Fills exactly `length` bytes; false when the data ends first (a count byte with no value
    // byte after it included).
    bool fillLine(uint8_t* line, size_t length) {
        size_t filled = 0;
        while (filled < length) {
            if (runLeft_ > 0) {
                size_t count = std::min(runLeft_, length - filled);
                std::memset(line + filled, runValue_, count);
                filled += count;
                runLeft_ -= count;
                continue;
            }
            uint8_t code = 0;
            if (!cursor_.u8(code)) return false;
            if (code < 0xC0) {
                line[filled++] = code;
            } else {
                if (!cursor_.u8(runValue_)) return false;
                runLeft_ = code & 0x3F;
            }
        }
        return true;
    }

    // A run still open after the last line would have written past the picture.
    bool runPending() const { return runLeft_ > 0; }

private:
    ByteCursor cursor_;
    size_t runLeft_ = 0;
    uint8_t runValue_ = 0;
};

using RgbPalette = std::array<std::array<uint8_t, 3>, 256>;

// The colours indices map to: black and white for 1 bit in 1 plane, the header's 16 colours for
// the other layouts of up to 4 bits, the trailing 256-colour table for 8 bits in 1 plane.
bool ReadPalette(const WholeInput& file, const PcxHeader& header, RgbPalette& palette) {
    palette = {};
    const uint8_t* table = nullptr;
    size_t entries = 0;
    if (header.bitsPerPixel == 1 && header.planes == 1) {
        palette[1] = {255, 255, 255};
    } else if (header.bitsPerPixel == 8 && header.planes == 1) {
        if (file.size() < kPcxHeaderSize + kVgaPaletteBytes ||
            file.data()[file.size() - kVgaPaletteBytes] != kVgaPaletteMarker)
            return false;
        table = file.data() + file.size() - kVgaPaletteBytes + 1;
        entries = 256;
    } else if (header.bitsPerPixel * header.planes <= 4) {
        table = file.data() + kHeaderPaletteOffset;
        entries = 16;
    }
    for (size_t i = 0; i < entries; ++i) palette[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2]};
    return true;
}

// One decoded scan line (planes one after the other) into RGB.
void ConvertLine(const uint8_t* line, uint8_t* out, const PcxHeader& header, const RgbPalette& palette) {
    const size_t width = size_t(header.width);
    const size_t planeBytes = size_t(header.bytesPerLine);
    if (header.bitsPerPixel == 8 && header.planes >= 3) {
        for (size_t x = 0; x < width; ++x, out += 3) {
            out[0] = line[x];
            out[1] = line[planeBytes + x];
            out[2] = line[2 * planeBytes + x];
        }
        return;
    }
    const unsigned bits = header.bitsPerPixel;
    const unsigned mask = (1u << bits) - 1;
    for (size_t x = 0; x < width; ++x, out += 3) {
        const size_t bit = x * bits;
        unsigned index = 0;
        for (unsigned plane = 0; plane < header.planes; ++plane) {
            const uint8_t byte = line[plane * planeBytes + bit / 8];
            index |= ((byte >> (8 - bits - bit % 8)) & mask) << (plane * bits);
        }
        out[0] = palette[index][0];
        out[1] = palette[index][1];
        out[2] = palette[index][2];
    }
}

std::optional<RgbImage> Fail(int code) {
    ImgSetLastError(code);
    return std::nullopt;
}

std::optional<RgbImage> LoadPcx(const PictureInput& input) {
    int error = kImgOk;
    std::optional<WholeInput> file = WholeInput::Read(input, error);
    if (!file) return Fail(error);
    PcxHeader header;
    if (int code = ReadHeader(*file, header)) return Fail(code);
    if (!ImageSizeFits(header.width, header.height)) return Fail(kImgNoMemory);
    RgbPalette palette;
    if (!ReadPalette(*file, header, palette)) return Fail(kImgReadFailed);

    // The pixel stream ends where the trailing palette begins.
    const bool trailingPalette = header.bitsPerPixel == 8 && header.planes == 1;
    const size_t streamBytes = file->size() - kPcxHeaderSize - (trailingPalette ? kVgaPaletteBytes : 0);
    const uint64_t lineBytes = header.bytesPerLine * header.planes;
    // Refuse data that cannot possibly cover the picture before allocating for it.
    if (lineBytes * uint64_t(header.height) > uint64_t(streamBytes) * kMostBytesPerCodeByte)
        return Fail(kImgReadFailed);

    RgbImage image = MakeRgbImage(header.width, header.height);
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    RunLengthStream stream(file->data() + kPcxHeaderSize, streamBytes);
    for (int32_t y = 0; y < image.height; ++y) {
        if (!stream.fillLine(line.data(), line.size())) return Fail(kImgReadFailed);
        ConvertLine(line.data(), image.row(y), header, palette);
    }
    if (stream.runPending()) return Fail(kImgReadFailed);
    ImgSetLastError(kImgOk);
    return image;
}

}  // namespace

std::optional<RgbImage> ImgLoadPcx(const PictureInput& input) {
    try {
        return LoadPcx(input);
    } catch (const std::bad_alloc&) {
        return Fail(kImgNoMemory);
    }
}

#pragma once
// Where a BMP's pixels lie and how to read them, from its headers, masks and colour table, all
// checked against the file before a pixel is read. The reader converts the rows by it; the
// straight BMP-to-JPEG writer hands them to the encoder as they lie.

#include "codec/ChannelMask.h"
#include "codec/FileIo.h"

#include <array>
#include <cstdint>

using BmpPalette = std::array<std::array<uint8_t, 3>, 256>;

struct BmpPixelLayout {
    int64_t width = 0;
    int64_t height = 0;    // rows
    bool topDown = false;  // the first stored row is the top one
    unsigned bitsPerPixel = 0;
    uint64_t pixelOffset = 0;  // where the first stored row begins
    uint64_t stride = 0;       // bytes of a stored row with its padding
    uint64_t pixelBytes = 0;   // bytes of all stored rows: the last may lack its padding
    ChannelMask channels[3];   // red, green, blue of 16- and 32-bit pixels
    BmpPalette palette{};      // of 1- to 8-bit pixels; zero-filled, so any index is safe
};

// 0 with the layout, or the kit's code: a broken or unsupported file, RLE, a picture too large to
// hold, or rows that run past the file's end.
int ReadBmpPixelLayout(const PositionalFile& file, BmpPixelLayout& layout);

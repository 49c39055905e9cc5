#pragma once
// Byte layout facts shared by the BMP reader and writers.

#include <cstdint>

inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;  // the Windows 3 info header our writers emit

// Values of the info header's compression field.
inline constexpr uint32_t kBmpRgb = 0;
inline constexpr uint32_t kBmpRle8 = 1;
inline constexpr uint32_t kBmpRle4 = 2;
inline constexpr uint32_t kBmpBitfields = 3;

// Bytes per stored row: rows are padded to whole 32-bit words. 64 bits, so no width overflows it.
inline uint64_t BmpStride(uint64_t width, uint32_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

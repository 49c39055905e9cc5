#pragma once
// BMP files built field by field for the tests of the BMP reader and of the straight BMP-to-JPEG
// writer.

#include "support/LittleEndian.h"

#include <cstdint>
#include <vector>

// A hand-made BMP: each field as given, so a test can put any value in any field.
struct BmpSpec {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> masks;  // after a 40-byte header, else inside the header at offset 40
    std::vector<uint8_t> table;   // colour table bytes as stored
    std::vector<uint8_t> pixels;  // pixel bytes as stored
    int64_t pixelOffset = -1;     // -1: right after the table
};

inline std::vector<uint8_t> BuildBmp(const BmpSpec& spec) {
    std::vector<uint8_t> info;
    AppendLe32(info, spec.headerSize);
    if (spec.headerSize == 12) {
        AppendLe16(info, uint32_t(spec.width));
        AppendLe16(info, uint32_t(spec.height));
    } else {
        AppendLe32(info, uint32_t(spec.width));
        AppendLe32(info, uint32_t(spec.height));
    }
    AppendLe16(info, spec.planes);
    AppendLe16(info, spec.bits);
    if (spec.headerSize >= 40) {
        for (uint32_t field : {spec.compression, 0u, 0u, 0u, spec.coloursUsed, 0u}) AppendLe32(info, field);
    }
    for (uint32_t mask : spec.masks) AppendLe32(info, mask);
    if (info.size() < spec.headerSize) info.resize(spec.headerSize);
    info.insert(info.end(), spec.table.begin(), spec.table.end());

    std::vector<uint8_t> file = {'B', 'M'};
    const uint32_t offset = spec.pixelOffset >= 0 ? uint32_t(spec.pixelOffset) : uint32_t(14 + info.size());
    AppendLe32(file, uint32_t(14 + info.size() + spec.pixels.size()));
    AppendLe32(file, 0);
    AppendLe32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), spec.pixels.begin(), spec.pixels.end());
    return file;
}

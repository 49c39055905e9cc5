/*
 * Builds and reads little-endian integers in byte vectors. The Append functions grow the vector,
 * while PutLe32 overwrites four existing bytes and Le32At reads them back, so both need bytes at
 * through at+3 to exist.
 */
#pragma once
// Little-endian fields for tests that build or inspect file bytes by hand.

#include <cstddef>
#include <cstdint>
#include <vector>

inline void AppendLe16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

inline void AppendLe32(std::vector<uint8_t>& bytes, uint32_t value) {
    // Writes the low half first, so the four bytes come out least significant first.
    AppendLe16(bytes, value & 0xFFFF);
    AppendLe16(bytes, value >> 16);
}

inline void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

inline uint32_t Le32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

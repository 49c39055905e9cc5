#pragma once
// Per-pixel kernels of the tone filters, each over a run of whole pixels. ToneTable hands
// them bands of rows on several threads; a test runs them over a whole picture at once to
// show that the bands change nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ToneKernels {

using ByteMap = std::array<uint8_t, 256>;

// Every byte b becomes map[b].
void MapBytes(const ByteMap& map, uint8_t* bytes, size_t count);

// Adds one count per pixel at the pixel's largest channel.
void CountChannelMaxima(const uint8_t* pixels, size_t pixelCount, std::array<uint32_t, 256>& histogram);

// Grey from 0.30 R + 0.59 G + 0.11 B, cut toward zero.
void DesaturatePixels(uint8_t* pixels, size_t pixelCount);

// Colour boost by amount a: a channel's new value depends only on the channel itself and on
// the sum of the other two, so one small table of 256 x 511 results replaces the divisions.
class BoostTable {
public:
    explicit BoostTable(int32_t amount);
    // A table that changes nothing (amount 0 or 255) need not be applied.
    bool changesNothing() const { return results_.empty(); }
    uint8_t result(unsigned channel, unsigned otherTwo) const { return results_[channel * kSums + otherTwo]; }

private:
    static constexpr unsigned kSums = 511;
    std::vector<uint8_t> results_;
};

void BoostPixels(const BoostTable& table, uint8_t* pixels, size_t pixelCount);

}  // namespace ToneKernels

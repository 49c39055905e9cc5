#pragma once
// One colour channel of a packed pixel described by a bit mask (BMP bit fields, 16- and 32-bit
// BMPs, X server pixel layouts), widened to 8 bits with rounding.

#include <cstdint>
#include <optional>

struct ChannelMask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t maximum = 0;  // the channel's largest value; 0 for a channel that is not there

    uint8_t Scale(uint32_t pixel) const {
        uint32_t value = (pixel & mask) >> shift;
        if (maximum == 255) return uint8_t(value);
        if (maximum == 0) return 0;
        return uint8_t((uint64_t(value) * 255 + maximum / 2) / maximum);
    }
};

// A usable mask is one unbroken run of bits inside a pixel of bitsPerPixel bits; nothing otherwise.
inline std::optional<ChannelMask> MakeChannelMask(uint32_t mask, uint32_t bitsPerPixel) {
    if (mask == 0 || (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)) return std::nullopt;
    ChannelMask channel;
    channel.mask = mask;
    while (((mask >> channel.shift) & 1) == 0) ++channel.shift;
    uint32_t run = mask >> channel.shift;
    if ((run & (run + 1)) != 0) return std::nullopt;  // holes in the run
    channel.maximum = run;
    return channel;
}

#pragma once
// Reference decodes of the PNG, JPEG and TIFF tests: a picture with its alpha as an outside tool
// reads it, and the composite over white that our readers must match bit for bit.

#include "picture/RgbImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Straight (not premultiplied) RGBA at 16 bits per sample; 8-bit sources are widened by 257.
struct Rgba16Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> samples;  // R, G, B, A per pixel
};

// Pillow's RGBA conversion (exact for every 8-bit-or-less PNG mode, transparency included).
std::optional<Rgba16Image> DecodeRgbaWithPillow(const std::string& path);
// ImageMagick's 16-bit RGBA of the first image; full precision for 16-bit files.
std::optional<Rgba16Image> DecodeRgbaWithImageMagick(const std::string& path);

// 16 to 8 bits with rounding, then over white: (c * a + 255 * (255 - a) + 127) / 255.
RgbImage CompositeOverWhite(const Rgba16Image& rgba);

// Runs an inline Python program with Pillow, passing the arguments; true when it succeeded.
bool RunPillowScript(const std::string& script, const std::vector<std::string>& arguments);

// The largest difference of any channel, or 256 when the sizes differ.
int MaxChannelDifference(const RgbImage& a, const RgbImage& b);

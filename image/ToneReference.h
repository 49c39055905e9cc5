#pragma once
// The tone filters written the plain way, one pixel and one formula at a time, in the
// arithmetic the filters are defined in. Tests and benchmarks hold the fast ToneTable
// against these; the program itself does not use them.

#include "picture/RgbImage.h"

#include <array>
#include <cstdint>

namespace ToneReference {

void Apply(const std::array<uint32_t, 256>& mapping, RgbImage& image);
std::array<uint32_t, 256> ChannelMaximaHistogram(const RgbImage& image);
// Returns the mapping it applied.
std::array<uint32_t, 256> AutoLevels(RgbImage& image, double gamma);
void Desaturate(RgbImage& image);
void ColorBoost(RgbImage& image, int32_t amount);

}  // namespace ToneReference

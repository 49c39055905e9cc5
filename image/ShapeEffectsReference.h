#pragma once
// The shape effects and the mask blur written the plain way: one pixel and one formula at a
// time, in the order and arithmetic the effects are defined in. Tests and benchmarks hold the
// fast versions against these; the program itself does not use them.

#include "picture/RgbImage.h"

#include <cstdint>

namespace reference {

void GaussianBlurRun(uint8_t* mask, int32_t width, int32_t height, double sigma);
void ApplyFeather(RgbImage& image, uint32_t backColor);
void ApplyButtonize(RgbImage& image);
void Emboss(RgbImage& image, const uint8_t* mask, int32_t azimuth, int32_t elevation, int32_t intensity,
            int32_t strength);
void AddBorder(RgbImage& image);
RgbImage AddShadow(const RgbImage& image, uint32_t backColor);

}  // namespace reference

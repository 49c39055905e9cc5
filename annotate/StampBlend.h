#pragma once
// Blending one stamp onto a picture through its grey mask.

#include "picture/RgbImage.h"

#include <cstdint>

// Centres the stamp on (x, y): left = x - w / 2, top = y - h / 2. Each stamp pixel whose
// target lies inside the picture mixes as (stamp * (255 - m) + picture * m) >> 8 per channel,
// m being the mask's red value (0 shows the stamp, 255 keeps the picture). Mask and stamp must
// have the same size; pixels outside the picture are skipped.
void BlendStamp(RgbImage& picture, const RgbImage& stamp, const RgbImage& mask, int32_t x, int32_t y);

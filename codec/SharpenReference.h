#pragma once
// The sharpen written plainly, nine reads per value, as the yardstick for the fast ImgSharpen.

#include "codec/ImgKit.h"

bool ImgSharpenReference(const RgbImage& source, RgbImage& destination, int strength);

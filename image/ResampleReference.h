#pragma once
// The resampler written plainly, one long double sum per value, as the yardstick that the
// fast Resample must match byte for byte.

#include "image/Resample.h"

void ResampleReference(const RgbImage& source, RgbImage& destination, ResampleFilter filter);

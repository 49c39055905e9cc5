#pragma once
// Two-pass filtered scaling of a whole picture: along rows first, then along columns.
//
// Sampling convention: destination index u looks at source position u / s (s = N / S along
// that axis), so the first pixels of both lines line up; taps beyond the line are dropped and
// the remaining weights renormalised. Each value is a normalised weighted sum of 8-bit samples,
// the products and the sum taken in extended precision and cut toward zero.

#include "picture/RgbImage.h"

#include <cstdint>

enum class ResampleFilter { Linear, Box };

// The option value's meaning: 0 the linear filter, anything else the box filter.
ResampleFilter ResampleFilterFor(int32_t filterOption);

// Scales source into destination, which the caller has allocated at the target size.
// A width or height of 0 on either side leaves nothing to do. Throws std::bad_alloc when the
// band windows or the weight tables cannot be had.
void Resample(const RgbImage& source, RgbImage& destination, ResampleFilter filter);

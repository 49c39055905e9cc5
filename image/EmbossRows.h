#pragma once
// Emboss over a mask given as one address per row, rows at the same address being equal.
// A row's shading depends only on the mask row and its two cyclic neighbours, so rows whose
// three mask rows are the same share one computed list of changes; where the mask is flat the
// list is empty and the picture row is not touched.

#include "picture/RgbImage.h"

#include <cstdint>
#include <vector>

// maskRows holds image.height addresses of image.width bytes each.
void EmbossRows(RgbImage& image, const std::vector<const uint8_t*>& maskRows, int32_t azimuth, int32_t elevation,
                int32_t intensity, int32_t strength);

#pragma once
// Maps every pixel to a palette index with serpentine error diffusion: rows alternate in
// direction, and each pixel takes half the sum of the clamped errors of the pixel above it
// and of the pixel before it in its row. Nearest colours are looked up once per cache cell.

#include "codec/ColourTree.h"
#include "picture/RgbImage.h"

#include <cstdint>

void DiffuseErrors(const RgbImage& image, const ReducedPalette& palette, uint8_t* indices);

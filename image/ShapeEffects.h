#pragma once
// The effects that change a picture's outline: feather into the background, buttonize
// (lit edges), a one-pixel black border and a drop shadow on a larger canvas. The pipeline
// runs them in that order. Every one accepts a picture with no pixels.

#include "picture/RgbImage.h"

#include <cstdint>

// Fades the picture into backColor (0x00BBGGRR) outside its inscribed ellipse.
void ApplyFeather(RgbImage& image, uint32_t backColor);

// Lights the top and left edges and darkens the bottom and right ones, like a raised button.
void ApplyButtonize(RgbImage& image);

// Shades the picture by the slope of mask (width x height bytes); mask row i shades picture
// row height - 1 - i. Angles in degrees, strength in percent.
void Emboss(RgbImage& image, const uint8_t* mask, int32_t azimuth, int32_t elevation, int32_t intensity,
            int32_t strength);

// Blackens the first and last pixel of every row and the whole first and last row.
void AddBorder(RgbImage& image);

// Puts the picture on a canvas 20 pixels wider and higher, in backColor (0x00BBGGRR), with a
// soft shadow to its lower right; the canvas grows in place where it can. Throws std::bad_alloc,
// with the picture as it was, when the canvas cannot be allocated.
void AddShadow(RgbImage& image, uint32_t backColor);
// The bytes of the canvas AddShadow puts a width x height picture on; 0 when no canvas that
// large may be allocated. Reserved ahead, it lets the picture grow without moving.
size_t ShadowCanvasBytes(int64_t width, int64_t height);

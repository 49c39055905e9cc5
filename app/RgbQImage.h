#pragma once
// Conversions between the document's packed 24-bit pictures and Qt images, at the edges where
// pictures meet the screen, the printer and the clipboard.

#include "picture/RgbImage.h"

#include <QImage>

#include <optional>

// A view of the picture's pixels, no copy: valid only while the picture lives unchanged.
QImage RgbImageView(const RgbImage& picture);

// Any Qt image as a packed 24-bit picture (alpha dropped); nothing for a null image. Throws
// std::bad_alloc past the pixel limit, like every picture allocation.
std::optional<RgbImage> RgbImageFromQImage(const QImage& image);

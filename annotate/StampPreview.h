#pragma once
// The picker's preview of a stamp entry. Read the simple way the list has always read it:
// the file header, then the info header with its colour table and the pixel rows taken to
// follow that table directly (the header's pixel offset is not consulted).

#include "picture/RgbImage.h"

#include <optional>
#include <string>

// Uncompressed 1, 4, 8, 24 and 32-bit rows and 16 or 32-bit bit-fields, bottom-up or
// top-down. Nothing for anything else, for a short or damaged file, or past the pixel limit.
std::optional<RgbImage> ReadStampPreview(const std::string& path);

// Where the preview sits in a picker item: centred in the 102-pixel square when smaller, from
// its corner when larger, 2 pixels in from the item's top-left corner.
struct PreviewOffset {
    int32_t x = 0;
    int32_t y = 0;
};
PreviewOffset StampPreviewOffset(int32_t width, int32_t height);

#pragma once
// Where the picker draws a stamp entry's preview. The preview itself is the entry's .bmp as the
// kit's BMP reader reads it (ImgLoadBmp), so every variant the reader takes shows as it will stamp.

#include <cstdint>

// Where the preview sits in a picker item: centred in the 102-pixel square when smaller, from
// its corner when larger, 2 pixels in from the item's top-left corner.
struct PreviewOffset {
    int32_t x = 0;
    int32_t y = 0;
};
PreviewOffset StampPreviewOffset(int32_t width, int32_t height);

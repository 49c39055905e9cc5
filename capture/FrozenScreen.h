#pragma once
// The picture the overlay shows and captures from ("the frozen image"): screen-sized, pixel (x, y)
// being screen pixel (x, y). For region, window and repeat captures it is the screen itself, read
// once by the platform; for a crop it is built here from the raw capture.

#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

// Grey of the crop canvas around the raw capture.
inline constexpr uint8_t kCropCanvasGrey = 0x80;

// Where the raw capture lies on the crop canvas: centred, offsets truncated toward zero and
// negative when the capture is larger than the screen.
ScreenRect CropImagePlacement(ScreenSize image, ScreenSize screen);

// The crop canvas: grey, with the raw capture drawn unscaled at its placement and cut at the
// canvas edges. Throws std::bad_alloc like MakeRgbImage.
RgbImage BuildCropCanvas(const RgbImage& raw, ScreenSize screen);

// The pixels of `area` copied out of the frozen image: the captured picture. Parts of the area
// outside the frozen image stay black. Throws std::bad_alloc like MakeRgbImage.
RgbImage CopyScreenArea(const RgbImage& frozen, const ScreenRect& area);

// Copies the part of `from` that lands inside `to` when from's pixel (0, 0) is put at (atX, atY)
// of `to`; shared by the canvas, the result copy and the overlay painter.
void CopyPixelsInto(const RgbImage& from, RgbImage& to, int64_t atX, int64_t atY);

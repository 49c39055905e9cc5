#pragma once
// The outputs of a Wayland desktop as the compositor copies them, one frame each in the output's
// own device pixels, composed into the one picture of the whole desktop that DesktopPicture maps:
// the outputs' bounding rectangle in the layout, magnified by the largest scale among them. An
// output at that scale keeps its own pixels exactly (fractional scales included); one at a smaller
// scale is magnified to it, each of its pixels repeated.

#include "capture/DesktopPicture.h"
#include "picture/RgbImage.h"

#include <cstdint>
#include <optional>
#include <vector>

// The compositor's pixel layouts we read: 32-bit little-endian words, by their shared-memory
// format codes; the fourth byte (alpha or padding) is ignored, an output being opaque.
enum class FramePixels : uint32_t {
    Argb8888 = 0,
    Xrgb8888 = 1,
    Abgr8888 = 0x34324241,
    Xbgr8888 = 0x34324258,
};
std::optional<FramePixels> FramePixelsOf(uint32_t format);

// How the output shows its frame: rotated counter-clockwise by a quarter turn per step, then
// (Flipped...) mirrored left to right, as the compositor reports it.
enum class OutputTransform : uint32_t {
    Normal,
    Rotated90,
    Rotated180,
    Rotated270,
    Flipped,
    Flipped90,
    Flipped180,
    Flipped270,
};

struct OutputFrame {
    DesktopOutput output;  // its name and place in the layout
    int32_t width = 0;     // of the frame, in the compositor's buffer orientation
    int32_t height = 0;
    int32_t stride = 0;  // bytes from one row to the next, at least width * 4
    FramePixels format = FramePixels::Xrgb8888;
    bool yInverted = false;  // rows bottom to top
    OutputTransform transform = OutputTransform::Normal;
    const uint8_t* pixels = nullptr;  // stride * height bytes
};

// The desktop's picture, where no output shows black; nothing when the frames cannot make one (no
// frame, an empty or inconsistent one, a layout the picture does not fit). Throws std::bad_alloc
// when the picture would be too large.
std::optional<RgbImage> ComposeDesktop(const std::vector<OutputFrame>& frames);

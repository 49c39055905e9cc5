#include "capture/OutputFrames.h"

#include <algorithm>
#include <cmath>

namespace {

bool Turned(OutputTransform transform) {
    return uint32_t(transform) % 2 == 1;
}

// The frame as the output shows it: its size and, for each pixel shown, the frame's pixel.
struct ShownFrame {
    const OutputFrame& frame;
    int32_t width;
    int32_t height;

    explicit ShownFrame(const OutputFrame& f)
        : frame(f), width(Turned(f.transform) ? f.height : f.width), height(Turned(f.transform) ? f.width : f.height) {}

    ScreenPoint FramePoint(int32_t x, int32_t y) const {
        const int32_t right = width - 1 - x, bottom = height - 1 - y;
        switch (frame.transform) {
            case OutputTransform::Normal: return {x, y};
            case OutputTransform::Rotated90: return {y, right};
            case OutputTransform::Rotated180: return {right, bottom};
            case OutputTransform::Rotated270: return {bottom, x};
            case OutputTransform::Flipped: return {right, y};
            case OutputTransform::Flipped90: return {y, x};
            case OutputTransform::Flipped180: return {x, bottom};
            case OutputTransform::Flipped270: return {bottom, right};
        }
        return {x, y};
    }

    const uint8_t* Pixel(int32_t x, int32_t y) const {
        const ScreenPoint p = FramePoint(x, y);
        const int32_t row = frame.yInverted ? frame.height - 1 - p.y : p.y;
        return frame.pixels + size_t(row) * size_t(frame.stride) + size_t(p.x) * 4;
    }
};

// Byte offsets of red, green and blue within a pixel's four bytes.
struct ChannelOrder {
    int red, green, blue;
};

ChannelOrder OrderOf(FramePixels format) {
    switch (format) {
        case FramePixels::Abgr8888:
        case FramePixels::Xbgr8888: return {0, 1, 2};
        case FramePixels::Argb8888:
        case FramePixels::Xrgb8888: break;
    }
    return {2, 1, 0};
}

bool Consistent(const OutputFrame& frame) {
    return frame.width > 0 && frame.height > 0 && frame.pixels && !frame.output.logical.IsEmpty() &&
           int64_t(frame.stride) >= int64_t(frame.width) * 4 && frame.transform <= OutputTransform::Flipped270;
}

// Device pixels per logical pixel across and down.
struct Factor {
    double across, down;
};

Factor FactorOf(const OutputFrame& frame) {
    const ShownFrame shown(frame);
    return {double(shown.width) / double(frame.output.logical.Width()),
            double(shown.height) / double(frame.output.logical.Height())};
}

// Each pixel of the output's rectangle in the picture from the frame's pixel at the same place;
// where the rectangle is larger than the frame (a smaller scale) each frame pixel covers several.
void Draw(const OutputFrame& frame, const ScreenRect& into, RgbImage& picture) {
    const ShownFrame shown(frame);
    const ChannelOrder order = OrderOf(frame.format);
    const int64_t across = into.Width(), down = into.Height();
    for (int64_t y = 0; y < down; ++y) {
        const int32_t fromY = int32_t((2 * y + 1) * shown.height / (2 * down));
        uint8_t* out = picture.row(into.top + int32_t(y)) + size_t(into.left) * 3;
        for (int64_t x = 0; x < across; ++x, out += 3) {
            const uint8_t* in = shown.Pixel(int32_t((2 * x + 1) * shown.width / (2 * across)), fromY);
            out[0] = in[order.red];
            out[1] = in[order.green];
            out[2] = in[order.blue];
        }
    }
}

}  // namespace

std::optional<FramePixels> FramePixelsOf(uint32_t format) {
    for (const FramePixels known :
         {FramePixels::Argb8888, FramePixels::Xrgb8888, FramePixels::Abgr8888, FramePixels::Xbgr8888})
        if (uint32_t(known) == format) return known;
    return std::nullopt;
}

std::optional<RgbImage> ComposeDesktop(const std::vector<OutputFrame>& frames) {
    if (frames.empty() || !std::all_of(frames.begin(), frames.end(), Consistent)) return std::nullopt;
    std::vector<DesktopOutput> outputs;
    ScreenRect bounds = frames.front().output.logical;
    const OutputFrame* densest = &frames.front();
    for (const OutputFrame& frame : frames) {
        outputs.push_back(frame.output);
        bounds = BoundingRect(bounds, frame.output.logical);
        if (FactorOf(frame).across > FactorOf(*densest).across) densest = &frame;
    }
    // The densest output's own factors, so that its rectangle in the picture is its frame exactly.
    const Factor factor = FactorOf(*densest);
    const int64_t width = std::llround(double(bounds.Width()) * factor.across);
    const int64_t height = std::llround(double(bounds.Height()) * factor.down);
    if (!ImageSizeFits(width, height)) return std::nullopt;
    const std::optional<DesktopPicture> layout = DesktopPicture::Map(outputs, {int32_t(width), int32_t(height)});
    if (!layout) return std::nullopt;
    RgbImage picture = MakeRgbImage(width, height);
    for (size_t i = 0; i < frames.size(); ++i) Draw(frames[i], layout->OutputRect(i), picture);
    return picture;
}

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

    // Where the frame keeps the pixel shown at (x, y), in bytes from its start.
    int64_t Offset(int32_t x, int32_t y) const {
        const ScreenPoint p = FramePoint(x, y);
        const int32_t row = frame.yInverted ? frame.height - 1 - p.y : p.y;
        return int64_t(row) * frame.stride + int64_t(p.x) * 4;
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

// The shown pixel nearest to the middle of each of `count` pixels spread over `shown`.
int32_t Nearest(int64_t at, int64_t count, int32_t shown) {
    return int32_t((2 * at + 1) * shown / (2 * count));
}

// Each pixel of the output's rectangle in the picture from the frame's pixel at the same place;
// where the rectangle is larger than the frame (a smaller scale) each frame pixel covers several.
// A frame's row and column each follow from one coordinate of the shown pixel, whatever the
// transform, so a pixel's offset is one part from its column and one from its row.
void Draw(const OutputFrame& frame, const ScreenRect& into, RgbImage& picture) {
    const ShownFrame shown(frame);
    const ChannelOrder order = OrderOf(frame.format);
    const int64_t across = into.Width(), down = into.Height();
    const int64_t origin = shown.Offset(0, 0);
    std::vector<int64_t> fromColumn(size_t(across), 0);
    for (int64_t x = 0; x < across; ++x) fromColumn[size_t(x)] = shown.Offset(Nearest(x, across, shown.width), 0);
    // The usual case, an output's own pixels in their order, as a plain run along each row.
    const bool inOrder = std::adjacent_find(fromColumn.begin(), fromColumn.end(),
                                            [](int64_t a, int64_t b) { return b - a != 4; }) == fromColumn.end();
    for (int64_t y = 0; y < down; ++y) {
        const uint8_t* row = frame.pixels + (shown.Offset(0, Nearest(y, down, shown.height)) - origin);
        uint8_t* out = picture.row(into.top + int32_t(y)) + size_t(into.left) * 3;
        for (int64_t x = 0; x < across; ++x, out += 3) {
            const uint8_t* in = row + (inOrder ? fromColumn.front() + 4 * x : fromColumn[size_t(x)]);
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

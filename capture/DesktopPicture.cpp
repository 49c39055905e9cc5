/*
 * Maps the compositor's output layout onto the single desktop picture the portal hands over. Map
 * takes the bounding rectangle of the non-empty outputs, derives a magnification per axis from the
 * picture size, and refuses when the factor is out of range or the axes disagree beyond rounding.
 * The object keeps the outputs, those bounds and the picture size; FromLogical scales layout
 * rectangles into picture pixels, and OutputRect and FullScreenRect build on it.
 */
#include "capture/DesktopPicture.h"

#include <cmath>

namespace {

// Rounding of a fractional scale costs the picture at most a pixel or two on each axis (1280 x 800
// at 1.5 comes as 1280 x 799); a larger disagreement is a picture of something else.
constexpr double kFactorTolerance = 0.02;
// Only the horizontal factor is checked against this 0.25 to 16 range.
constexpr double kSmallestFactor = 0.25;
constexpr double kLargestFactor = 16.0;

// Rounds offset * picture / logical to the nearest pixel; e.g. offset 640, picture 1920, logical
// 1280 gives 960.
int32_t Scaled(int64_t offset, int64_t picture, int64_t logical) {
    return int32_t(std::llround(double(offset) * double(picture) / double(logical)));
}

}  // namespace

std::optional<DesktopPicture> DesktopPicture::Map(std::vector<DesktopOutput> outputs, ScreenSize picture) {
    std::optional<ScreenRect> bounds;
    for (const DesktopOutput& output : outputs) {
        if (output.logical.IsEmpty()) continue;
        bounds = bounds ? BoundingRect(*bounds, output.logical) : output.logical;
    }
    if (!bounds || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    const double across = double(picture.width) / double(bounds->Width());
    const double down = double(picture.height) / double(bounds->Height());
    if (across < kSmallestFactor || across > kLargestFactor) return std::nullopt;
    // Allowed gap: 2 % of the horizontal factor plus two rows of vertical rounding; e.g. bounds
    // 1280 x 800 and picture 1920 x 1199 give 1.5 and 1.49875, a gap of 0.00125 within 0.0325.
    if (std::abs(across - down) > kFactorTolerance * across + 2.0 / double(bounds->Height())) return std::nullopt;
    return DesktopPicture(std::move(outputs), *bounds, picture);
}

ScreenRect DesktopPicture::FromLogical(const ScreenRect& logical) const {
    // Offsets are taken from the bounds' top-left in int64, so negative layout positions map to
    // non-negative pixels without overflow.
    const auto x = [this](int32_t at) { return Scaled(int64_t(at) - bounds_.left, picture_.width, bounds_.Width()); };
    const auto y = [this](int32_t at) { return Scaled(int64_t(at) - bounds_.top, picture_.height, bounds_.Height()); };
    return {x(logical.left), y(logical.top), x(logical.right), y(logical.bottom)};
}

ScreenRect DesktopPicture::FullScreenRect(bool allOutputs) const {
    if (allOutputs) return ScreenRectOf(picture_);
    // Prefers the current non-empty output, then the first non-empty one, and the whole picture
    // only when every output is empty.
    for (size_t i = 0; i < outputs_.size(); ++i)
        if (outputs_[i].current && !outputs_[i].logical.IsEmpty()) return OutputRect(i);
    for (size_t i = 0; i < outputs_.size(); ++i)
        if (!outputs_[i].logical.IsEmpty()) return OutputRect(i);
    return ScreenRectOf(picture_);
}

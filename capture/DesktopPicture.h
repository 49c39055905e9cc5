#pragma once
// One picture of a whole Wayland desktop, as the screenshot portal hands it over, and where each
// output lies in it. The desktop knows its outputs in logical pixels (the compositor's layout, any
// origin, negative positions included); the picture covers their bounding rectangle, magnified by
// one factor that only the picture's size tells (the largest scale of the outputs, or a fractional
// one rounded by the desktop). Capture coordinates on Wayland are this picture's pixels.

#include "picture/CaptureGeometry.h"

#include <optional>
#include <string>
#include <vector>

struct DesktopOutput {
    std::string name;
    ScreenRect logical;    // in the compositor's layout
    bool current = false;  // where the desktop says the user is (the pointer's or focused output)
};

class DesktopPicture {
public:
    // Nothing when the picture cannot be the outputs' bounding rectangle magnified: no outputs, an
    // empty picture, or a width and a height magnified by clearly different factors.
    static std::optional<DesktopPicture> Map(std::vector<DesktopOutput> outputs, ScreenSize picture);

    // A rectangle of the layout in the picture's pixels, rounded to the nearest pixel edges.
    ScreenRect FromLogical(const ScreenRect& logical) const;
    const std::vector<DesktopOutput>& Outputs() const { return outputs_; }
    ScreenRect OutputRect(size_t index) const { return FromLogical(outputs_[index].logical); }
    // What a full-screen capture takes: the current output, else the first one (the toolkit's
    // primary), or the whole picture with every monitor asked for.
    ScreenRect FullScreenRect(bool allOutputs) const;
    ScreenSize PictureSize() const { return picture_; }

private:
    DesktopPicture(std::vector<DesktopOutput> outputs, ScreenRect bounds, ScreenSize picture)
        : outputs_(std::move(outputs)), bounds_(bounds), picture_(picture) {}

    std::vector<DesktopOutput> outputs_;
    ScreenRect bounds_;
    ScreenSize picture_;
};

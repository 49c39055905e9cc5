#pragma once
// Where the frozen screen comes from: the X server's root window, or the desktop portal on
// Wayland. Read once per capture, after the delay.

#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

#include <optional>
#include <string>

struct ScreenReadResult {
    std::optional<RgbImage> image;
    std::string error;  // why there is no image, for the user
};

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // The pixels of `area`, in the desktop's device pixels: the part captures cover (MonitorLayout.h).
    virtual ScreenReadResult ReadScreen(const ScreenRect& area) = 0;
};

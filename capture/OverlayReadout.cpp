/*
 * Builds the readout's two lines. The measure line is the held measure's distance if there is one,
 * else the guided selection's size, else the point's position. The colour line is filled only when
 * the pixel under the point lies inside the frozen image.
 */
#include "capture/OverlayReadout.h"

#include <cmath>
#include <cstdio>

std::string ColourHexText(const uint8_t* rgb) {
    // Seven characters and the terminator: '#' and three two-digit hex bytes.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

OverlayReadoutLines ComposeOverlayReadout(const CaptureOverlayLogic& logic, const RgbImage& frozen) {
    using std::to_string;
    OverlayReadoutLines lines;
    const ScreenPoint p = logic.ActivePoint();
    if (const std::optional<ScreenPoint> anchor = logic.MeasureAnchor()) {
        // Widened to 64 bits before subtracting. For example, point (220, 65) from anchor (100,
        // 100) gives Δx 120, Δy -35 and length 125.0.
        const int64_t dx = int64_t(p.x) - anchor->x;
        const int64_t dy = int64_t(p.y) - anchor->y;
        char length[32];
        std::snprintf(length, sizeof length, "%.1f", std::hypot(double(dx), double(dy)));
        lines.measure = "\u0394x " + to_string(dx) + "   \u0394y " + to_string(dy) + "   " + length;
    } else if (const std::optional<ScreenRect> selection = logic.Selection()) {
        lines.measure = to_string(selection->Width()) + " \u00d7 " + to_string(selection->Height());
    } else {
        lines.measure = to_string(p.x) + ", " + to_string(p.y);
    }
    const ScreenPoint pixel = logic.PixelUnderPoint();
    if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < frozen.width && pixel.y < frozen.height) {
        const uint8_t* rgb = frozen.row(pixel.y) + size_t(pixel.x) * 3;
        lines.colour =
            ColourHexText(rgb) + "   " + to_string(rgb[0]) + ", " + to_string(rgb[1]) + ", " + to_string(rgb[2]);
    }
    return lines;
}

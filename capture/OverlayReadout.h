#pragma once
// The words of the guided selection's readout, without a toolkit: the widget renders them.

#include "capture/OverlayStateMachine.h"
#include "picture/RgbImage.h"

#include <cstdint>
#include <string>

struct OverlayReadoutLines {
    // The point's position while the first corner is chosen, then the selection's size; while the
    // measuring key is held, the distance from the measure's start: "Δx 120   Δy -35   125.0".
    std::string measure;
    // The colour of the pixel under the point: "#rrggbb   r, g, b"; empty off the picture.
    std::string colour;
};

OverlayReadoutLines ComposeOverlayReadout(const CaptureOverlayLogic& logic, const RgbImage& frozen);

// A pixel's colour as style sheets write it, lower case: "#0a7fff".
std::string ColourHexText(const uint8_t* rgb);

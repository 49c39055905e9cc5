#pragma once
// Renders what the overlay shows over one area: the frozen image, the crop help text, the window
// highlight with its tint, the cross, the selection outline and the magnifier. The widget calls it
// for each repaint area and puts the picture on the screen unchanged, so every pixel of the overlay
// is decided here.

#include "capture/OverlayStateMachine.h"
#include "codec/TextCatalogue.h"
#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

#include <cstdint>
#include <vector>

// The line shown at the bottom of the crop canvas, in white outlined in black.
inline constexpr const char* kCropHelpText =
    GRABORA_TRANSLATE_NOOP("Grabora", "右击或按 Z 键 - 缩放开/关    微调 - 使用箭头键/回车     Esc - 取消");

// A one-bit picture of rendered text, one byte per pixel (nonzero = ink), rows top to bottom.
// The widget renders kCropHelpText once in its default font, without antialiasing, into a mask
// exactly one text line high.
struct TextMask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink;
};

struct OverlayLook {
    uint32_t highlightColour = 0;        // the system's selection colour, 0x00BBGGRR
    const TextMask* helpText = nullptr;  // crop mode; no text drawn without it
    const TextMask* readout = nullptr;   // guided selection: the text of the readout box
};

struct OverlayPicture {
    ScreenRect area;  // the requested area cut to the screen
    RgbImage pixels;  // area.Width() x area.Height()
};

// Where the help text's mask goes: left edge at x = 10, the bottom of its line at y = height - 10.
ScreenPoint HelpTextTopLeft(ScreenSize screen, int32_t lineHeight);

// The pixel (x, y) of a tinted band: where x + y is even, red gains the highlight's red bits and
// green and blue become the highlight's; elsewhere it stays.
void TintPixel(uint8_t* rgb, int32_t x, int32_t y, uint32_t highlightColour);

// The overlay's picture over `area`. Parts of the screen the frozen image does not cover show
// black. Throws std::bad_alloc like MakeRgbImage.
OverlayPicture PaintOverlayArea(const CaptureOverlayLogic& logic, const RgbImage& frozen, const ScreenRect& area,
                                const OverlayLook& look);

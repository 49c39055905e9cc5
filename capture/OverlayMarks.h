#pragma once
// What the overlay draws over the frozen image, as pixel-exact pieces in screen pixels, in
// drawing order: tinted bands, marks under the magnified picture, the magnified picture, marks
// over it. Every line of the overlay is horizontal or vertical, so each is a rectangle of pixels;
// a platform line (which leaves out its end point) becomes the span of pixels it would set.

#include "capture/OverlayStateMachine.h"
#include "picture/CaptureGeometry.h"

#include <optional>
#include <vector>

enum class Ink {
    NotXorRed,  // each pixel := NOT(red XOR pixel): red kept, green and blue inverted; twice restores
    Red,        // 0x000000FF copied
    Black,
};

struct InkSpan {
    ScreenRect pixels;
    Ink ink = Ink::Red;

    friend bool operator==(const InkSpan& a, const InkSpan& b) { return a.pixels == b.pixels && a.ink == b.ink; }
};

// Source pixels enlarged by CaptureOverlayLogic::kZoom through pixel replication: source pixel
// (x, y) becomes the block at destination + kZoom * (x - source.left, y - source.top).
struct MagnifiedCopy {
    ScreenRect source;  // already clipped to the screen; may be empty
    ScreenPoint destination;
};

struct OverlayMarks {
    std::vector<ScreenRect> tintBands;  // window mode with mask outside
    std::vector<InkSpan> underMagnifier;
    std::optional<MagnifiedCopy> magnified;
    std::vector<InkSpan> overMagnifier;
};

// Everything the current state shows on top of the frozen image.
OverlayMarks PlanOverlayMarks(const CaptureOverlayLogic& logic);

// The pieces, exposed for their own tests.
// A one-pixel outline; each pixel once, so not-xor drawing is undone by drawing it again.
std::vector<InkSpan> OutlineSpans(const ScreenRect& r, Ink ink);
// The pixels a line from `from` up to but not including `to` sets (horizontal or vertical only).
std::optional<InkSpan> LineSpan(ScreenPoint from, ScreenPoint to, Ink ink);
// The pixels of a straight line from `from` through `to`, both ends included, each pixel once
// (so not-xor drawing stays undoable), as runs along the rows.
std::vector<InkSpan> StraightLineSpans(ScreenPoint from, ScreenPoint to, Ink ink);
// The window highlight: the outline of `r` with a 3-pixel pen centred on r's border pixels.
std::vector<InkSpan> ThickOutlineSpans(const ScreenRect& r, Ink ink);
// The four bands around r that the mask tints, within a screen of the given size.
std::vector<ScreenRect> MaskBands(const ScreenRect& r, ScreenSize screen);
// The square around c that the magnifier enlarges, cut at the right and bottom screen edges.
ScreenRect MagnifierSourceSquare(ScreenPoint c, ScreenSize screen);

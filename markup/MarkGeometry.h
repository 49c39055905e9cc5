#pragma once
// The editor's rules over marks as plain values: which mark a point hits (topmost first), the
// box around a mark, its handles, moving, resizing by a handle, restacking, restyling and the
// number the next step gets. Coordinates are pixels of the finished picture, as in the marks.

#include "markup/MarkupItems.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A text's box depends on the fonts, which only the platform knows.
using TextBounds = std::function<MarkArea(const TextMark&)>;

// Box marks (shapes, highlight, redaction, pixelation) have the eight around their box; lines
// and arrows their two ends; the pen, text and steps none.
enum class MarkHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, From, To };

struct HandlePlace {
    MarkHandle handle;
    MarkPoint at;
};

enum class StackMove { Forward, Backward, ToFront, ToBack };

// What a tool bar change does to a selected mark: each field given is set where the mark has it.
struct MarkRestyle {
    std::optional<MarkColour> colour;
    std::optional<int32_t> line;
    std::optional<bool> fill;
    std::optional<std::string> font;
    std::optional<int32_t> textSize;
};

// The box with both points as corners, its width and height never negative.
MarkArea AreaBetween(MarkPoint a, MarkPoint b);

// The smallest box holding everything the mark draws (a line's width and an arrow's head too).
MarkArea MarkBounds(const MarkupItem& item, const TextBounds& textBounds);

// True when the point lies on what the mark draws, or within `tolerance` pixels of it: an
// outlined shape only along its outline, a filled one anywhere inside.
bool HitsMark(const MarkupItem& item, MarkPoint point, int32_t tolerance, const TextBounds& textBounds);

// The index of the topmost (last drawn) mark the point hits.
std::optional<size_t> MarkAt(const Markup& markup, MarkPoint point, int32_t tolerance, const TextBounds& textBounds);

std::vector<HandlePlace> MarkHandles(const MarkupItem& item);

// The mark's handle within `tolerance` pixels of the point (on both axes).
std::optional<MarkHandle> HandleAt(const MarkupItem& item, MarkPoint point, int32_t tolerance);

MarkupItem MovedMark(MarkupItem item, int32_t dx, int32_t dy);

// The mark with the handle taken to `to`: a box's corner or edge (the box turns over when
// dragged past its opposite side), a line's end. A handle the mark does not have changes nothing.
MarkupItem ResizedMark(MarkupItem item, MarkHandle handle, MarkPoint to);

MarkupItem RestyledMark(MarkupItem item, const MarkRestyle& restyle);

// Moves the mark at `index` in the drawing order; returns its new index.
size_t Restack(Markup& markup, size_t index, StackMove move);

// One more than the largest step number among the marks (1 with none), at most the file's limit.
int32_t NextStepNumber(const Markup& markup);

/*
 * Turns the overlay state into lists of pixel rectangles, each tagged with an ink.
 * PlanOverlayMarks picks by phase. While picking a window it gives a thick red highlight and
 * optional tint bands. During corner picking it gives either the magnifier (PlanMagnifier), a
 * one-pixel cross or the selection outline, plus a measuring line from the anchor. OutlineSpans
 * and StraightLineSpans emit each pixel once, so drawing their not-xor spans a second time erases
 * them.
 */
#include "capture/OverlayMarks.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kZoom = CaptureOverlayLogic::kZoom;
constexpr int32_t kHalfSource = CaptureOverlayLogic::kMagnifierSize / 2;
constexpr int32_t kHalfMagnifier = CaptureOverlayLogic::kMagnifierHalf;
constexpr int32_t kArm = CaptureOverlayLogic::kCrossArm;

void AddIfNotEmpty(std::vector<InkSpan>& spans, const ScreenRect& pixels, Ink ink) {
    if (!pixels.IsEmpty()) spans.push_back({pixels, ink});
}

// A horizontal band of `thickness` rows through row y and a vertical band of as many columns
// through column x, each 2 * kArm long; where they cross the pixels are drawn twice.
void AddCross(std::vector<InkSpan>& spans, ScreenPoint centre, int32_t thickness, Ink ink) {
    // before = thickness / 2 puts the extra row below for even thicknesses: thickness 1 covers row
    // y only, and thickness 4 covers rows y - 2 to y + 1. Under NotXorRed the block where the two
    // bands cross is inverted twice and shows the frozen pixels.
    const int32_t before = thickness / 2;
    spans.push_back({{centre.x - kArm, centre.y - before, centre.x + kArm, centre.y - before + thickness}, ink});
    spans.push_back({{centre.x - before, centre.y - kArm, centre.x - before + thickness, centre.y + kArm}, ink});
}

// The selection's edges as they appear enlarged, from the cross centre k: the lines run through
// the centres of the enlarged corner pixels and are held within the magnifier.
void AddEnlargedEdges(std::vector<InkSpan>& spans, ScreenPoint k, ScreenPoint first, ScreenPoint second) {
    // Clamping the zoomed distance to [3 - kHalfMagnifier, kHalfMagnifier + 2] puts the far lines
    // at k - t + 3, between k - kHalfMagnifier + 1 and k + kHalfMagnifier. The product is taken in
    // 64 bits, so distant corners do not overflow.
    const auto enlarged = [](int32_t from, int32_t to) {
        return int32_t(
            std::clamp<int64_t>(int64_t(kZoom) * (int64_t(to) - from), 3 - kHalfMagnifier, kHalfMagnifier + 2));
    };
    const int32_t tx = enlarged(first.x, second.x);
    const int32_t ty = enlarged(first.y, second.y);
    const ScreenPoint farX{k.x - tx + 3, k.y};
    const ScreenPoint farY{k.x, k.y - ty + 3};
    const ScreenPoint farCorner{k.x - tx + 3, k.y - ty + 3};
    for (const auto& [from, to] : {std::pair{k, ScreenPoint{k.x - tx + 2, k.y}}, std::pair{k, farY},
                                   std::pair{farX, farCorner}, std::pair{farY, farCorner}}) {
        // A line whose two ends coincide gives no span and is left out.
        if (std::optional<InkSpan> span = LineSpan(from, to, Ink::Red)) spans.push_back(*span);
    }
}

void PlanMagnifier(const CaptureOverlayLogic& logic, OverlayMarks& marks) {
    const bool secondPhase = !logic.MarksFirstPoint();
    const ScreenPoint c = logic.ActivePoint();
    // The enlarged picture is placed one pixel further right and down in the second phase, and one
    // pixel up and left in the first.
    const int32_t shift = secondPhase ? 1 : -1;
    const ScreenRect selection = NormalisedRect(logic.FirstPoint(), logic.SecondPoint());
    if (secondPhase) marks.underMagnifier = OutlineSpans(selection, Ink::NotXorRed);

    // The part of the square left of or above the screen has nothing to show: only the on-screen
    // part is enlarged, at the place it would have had, and the frozen image shows beside it.
    const ScreenRect square = MagnifierSourceSquare(c, logic.Screen());
    const ScreenRect source = Intersection(square, ScreenRectOf(logic.Screen()));
    if (!source.IsEmpty()) {
        // Example: if the square starts 3 pixels left of the screen, source.left - square.left is
        // 3 and the copy starts 3 * kZoom pixels further right.
        marks.magnified = MagnifiedCopy{source,
                                        {c.x - kHalfMagnifier + shift + kZoom * (source.left - square.left),
                                         c.y - kHalfMagnifier + shift + kZoom * (source.top - square.top)}};
    }

    // In the second phase the cross marks the last pixel inside the selection.
    const ScreenPoint k = secondPhase ? ScreenPoint{c.x - 1, c.y - 1} : c;
    AddCross(marks.overMagnifier, k, kZoom, Ink::NotXorRed);
    if (secondPhase) AddEnlargedEdges(marks.overMagnifier, k, logic.FirstPoint(), logic.SecondPoint());
    // The black frame is pushed last, so it is drawn over the cross and the edge lines.
    for (const InkSpan& span : OutlineSpans(CaptureOverlayLogic::MagnifierFrame(c), Ink::Black)) {
        marks.overMagnifier.push_back(span);
    }
}

}  // namespace

std::vector<InkSpan> OutlineSpans(const ScreenRect& r, Ink ink) {
    std::vector<InkSpan> spans;
    if (r.IsEmpty()) return spans;
    // The top row spans the full width, the bottom row is added only when the rectangle is taller
    // than one pixel, and the sides run between them. A 2-by-2 rectangle gives just the top and
    // bottom rows, since its side spans are empty and dropped.
    AddIfNotEmpty(spans, {r.left, r.top, r.right, r.top + 1}, ink);
    if (r.Height() > 1) AddIfNotEmpty(spans, {r.left, r.bottom - 1, r.right, r.bottom}, ink);
    AddIfNotEmpty(spans, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, ink);
    if (r.Width() > 1) AddIfNotEmpty(spans, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, ink);
    return spans;
}

std::optional<InkSpan> LineSpan(ScreenPoint from, ScreenPoint to, Ink ink) {
    ScreenRect pixels;
    if (from.y == to.y && from.x != to.x) {
        // Example: from (5, 0) to (2, 0) gives columns 3 to 5 of row 0, keeping the start pixel
        // and leaving out the end.
        pixels = to.x > from.x ? ScreenRect{from.x, from.y, to.x, from.y + 1}
                               : ScreenRect{to.x + 1, from.y, from.x + 1, from.y + 1};
    } else if (from.x == to.x && from.y != to.y) {
        pixels = to.y > from.y ? ScreenRect{from.x, from.y, from.x + 1, to.y}
                               : ScreenRect{from.x, to.y + 1, from.x + 1, from.y + 1};
    } else {
        return std::nullopt;  // no pixels, or a slanted line the overlay never draws
    }
    return InkSpan{pixels, ink};
}

std::vector<InkSpan> StraightLineSpans(ScreenPoint from, ScreenPoint to, Ink ink) {
    std::vector<InkSpan> spans;
    // Bresenham's stepping, in 64 bits: dx counts positive, dy negative, and error tracks both.
    const int64_t dx = std::abs(int64_t(to.x) - from.x);
    const int64_t dy = -std::abs(int64_t(to.y) - from.y);
    const int32_t stepX = from.x < to.x ? 1 : -1;
    const int32_t stepY = from.y < to.y ? 1 : -1;
    int64_t error = dx + dy;
    ScreenPoint p = from;
    for (;;) {
        // A pixel next to the last one on the same row lengthens its run.
        InkSpan* last = spans.empty() ? nullptr : &spans.back();
        if (last && last->pixels.top == p.y && last->pixels.right == p.x) {
            ++last->pixels.right;
        } else if (last && last->pixels.top == p.y && last->pixels.left == p.x + 1) {
            --last->pixels.left;
        } else {
            spans.push_back({{p.x, p.y, p.x + 1, p.y + 1}, ink});
        }
        if (p == to) break;
        // Example: (0, 0) to (3, 1) starts with error 2 and yields two spans, columns 0 to 1 of
        // row 0 and columns 2 to 3 of row 1.
        const int64_t doubled = 2 * error;
        if (doubled >= dy) error += dy, p.x += stepX;
        if (doubled <= dx) error += dx, p.y += stepY;
    }
    return spans;
}

std::vector<InkSpan> ThickOutlineSpans(const ScreenRect& r, Ink ink) {
    // The bands are 3 pixels deep around r grown by one, with the sides fitted between the top and
    // bottom bands; a 10-by-10 r gives a 12-by-12 ring.
    const ScreenRect outer = Grown(r, 1);
    std::vector<InkSpan> spans;
    AddIfNotEmpty(spans, {outer.left, outer.top, outer.right, outer.top + 3}, ink);
    AddIfNotEmpty(spans, {outer.left, outer.bottom - 3, outer.right, outer.bottom}, ink);
    AddIfNotEmpty(spans, {outer.left, outer.top + 3, outer.left + 3, outer.bottom - 3}, ink);
    AddIfNotEmpty(spans, {outer.right - 3, outer.top + 3, outer.right, outer.bottom - 3}, ink);
    return spans;
}

std::vector<ScreenRect> MaskBands(const ScreenRect& r, ScreenSize screen) {
    const int32_t w = screen.width;
    const int32_t h = screen.height;
    // The bands lie left of, below, right of and above r. They are not clipped here; the painter
    // clips each one.
    return {{0, 0, r.left, h}, {r.left, r.bottom, r.right, h}, {r.right, 0, w, h}, {r.left, 0, r.right, r.top}};
}

ScreenRect MagnifierSourceSquare(ScreenPoint c, ScreenSize screen) {
    const int32_t left = c.x - kHalfSource;
    const int32_t top = c.y - kHalfSource;
    const int32_t size = CaptureOverlayLogic::kMagnifierSize;
    // Only the right and bottom edges are cut, so left and top may be negative; the sum is formed
    // in 64 bits before the compare.
    const int32_t right = int64_t(left) + size > screen.width ? screen.width : left + size;
    const int32_t bottom = int64_t(top) + size > screen.height ? screen.height : top + size;
    return {left, top, right, bottom};
}

OverlayMarks PlanOverlayMarks(const CaptureOverlayLogic& logic) {
    OverlayMarks marks;
    const OverlayPhase phase = logic.Phase();
    if (phase == OverlayPhase::PickingWindow) {
        // The highlight sits one pixel outside the window's rectangle on each side.
        const ScreenRect highlight = Grown(NormalisedRect(logic.FirstPoint(), logic.SecondPoint()), 1);
        if (logic.MaskOutside()) marks.tintBands = MaskBands(highlight, logic.Screen());
        marks.underMagnifier = ThickOutlineSpans(highlight, Ink::Red);
    } else if (phase == OverlayPhase::FirstCorner || phase == OverlayPhase::SecondCorner) {
        if (logic.MagnifierOn()) {
            PlanMagnifier(logic, marks);
        } else if (logic.MarksFirstPoint()) {
            AddCross(marks.underMagnifier, logic.FirstPoint(), 1, Ink::NotXorRed);
        } else {
            marks.underMagnifier =
                OutlineSpans(NormalisedRect(logic.FirstPoint(), logic.SecondPoint()), Ink::NotXorRed);
        }
        // The measuring line joins the marks drawn under the magnified copy.
        if (const std::optional<ScreenPoint> anchor = logic.MeasureAnchor()) {
            for (const InkSpan& span : StraightLineSpans(*anchor, logic.ActivePoint(), Ink::NotXorRed))
                marks.underMagnifier.push_back(span);
        }
    }
    return marks;
}

/*
 * Answers an editor's geometric questions about marks, such as which mark a point hits, what box
 * it covers and where its handles are, and builds edited copies of marks. Each function tries the
 * variant's alternatives with get_if. BoxOf lets the four box-shaped marks share one path for
 * bounds, handles, moving and resizing. Moving, resizing and restyling take the item by value and
 * return the changed copy, while Restack changes the Markup in place. A text mark's box comes from
 * the caller's TextBounds function.
 */
#include "markup/MarkGeometry.h"

#include "markup/MarkupFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

// An arrow's head as the painter draws it: how far it reaches to each side of the shaft, and
// back from the tip.
int32_t ArrowHeadHalfWidth(int32_t line) {
    return std::max(5, line * 2);
}
int32_t ArrowHeadLength(int32_t line) {
    return std::max(12, line * 4);
}

MarkArea Grown(MarkArea area, int32_t by) {
    // A negative `by` shrinks the box. A box shrunk past its middle has a negative size, and
    // Inside then matches no point.
    return {area.x - by, area.y - by, area.width + 2 * by, area.height + 2 * by};
}

bool Inside(const MarkArea& area, MarkPoint point) {
    // Edges are inclusive, so x = 0 with width 10 holds columns 0 through 10.
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

double DistanceToSegment(MarkPoint point, MarkPoint a, MarkPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(point.x) - a.x, py = double(point.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection clamped to [0, 1], so a point beyond an end is measured to that end. A
    // zero-length segment measures to its single point. Doubles keep the squared products from
    // overflowing int32.
    const double t = length2 == 0 ? 0 : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
    return std::hypot(px - t * dx, py - t * dy);
}

// Inside the ellipse that fills the box, the box grown by `by` on every side (shrunk when negative).
bool InsideEllipse(const MarkArea& area, MarkPoint point, double by) {
    const double a = area.width / 2.0 + by, b = area.height / 2.0 + by;
    // A semi-axis shrunk to zero or below holds no point.
    if (a <= 0 || b <= 0) return false;
    const double dx = point.x - (area.x + area.width / 2.0), dy = point.y - (area.y + area.height / 2.0);
    return (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1;
}

bool HitsShape(const ShapeMark& shape, MarkPoint point, int32_t tolerance) {
    const bool ellipse = shape.kind == ShapeMark::Kind::Ellipse;
    const auto inside = [&](int32_t by) {
        return ellipse ? InsideEllipse(shape.area, point, by) : Inside(Grown(shape.area, by), point);
    };
    // The first test checks that the point is within tolerance of the outer edge.
    if (!inside(tolerance)) return false;
    // An outline leaves its inside free for what lies under it.
    if (shape.fill) return true;
    const int32_t hollow = shape.line + tolerance;
    // When the box is too thin to leave any inner part (width or height of 14 or less in the
    // example), every point inside the grown box counts as a hit.
    if (shape.area.width <= 2 * hollow || shape.area.height <= 2 * hollow) return true;
    return !inside(-hollow);
}

bool HitsStroke(const StrokeMark& stroke, MarkPoint point, int32_t tolerance) {
    const double reach = stroke.line / 2.0 + tolerance;
    if (DistanceToSegment(point, stroke.from, stroke.to) <= reach) return true;
    if (stroke.kind != StrokeMark::Kind::Arrow) return false;
    // The head, wider than the shaft, lies within its length of the tip.
    const double dx = double(point.x) - stroke.to.x, dy = double(point.y) - stroke.to.y;
    return std::hypot(dx, dy) <= ArrowHeadLength(stroke.line) + tolerance;
}

bool HitsPen(const PenMark& pen, MarkPoint point, int32_t tolerance) {
    const double reach = pen.line / 2.0 + tolerance;
    // A one-point pen is a dot. A pen with no points runs no loop and is never hit.
    if (pen.points.size() == 1) return DistanceToSegment(point, pen.points[0], pen.points[0]) <= reach;
    for (size_t i = 1; i < pen.points.size(); ++i)
        if (DistanceToSegment(point, pen.points[i - 1], pen.points[i]) <= reach) return true;
    return false;
}

// The mark's box, for the marks that are one.
template <typename Item>
auto BoxOf(Item& item) -> std::conditional_t<std::is_const_v<Item>, const MarkArea*, MarkArea*> {
    // The returned pointer points into the item and is const when the item is. Strokes, pens, text
    // and steps give nullptr.
    if (auto* shape = std::get_if<ShapeMark>(&item)) return &shape->area;
    if (auto* highlight = std::get_if<HighlightMark>(&item)) return &highlight->area;
    if (auto* redact = std::get_if<RedactMark>(&item)) return &redact->area;
    if (auto* pixelate = std::get_if<PixelateMark>(&item)) return &pixelate->area;
    return nullptr;
}

MarkArea BoxResized(const MarkArea& box, MarkHandle handle, MarkPoint to) {
    int32_t left = box.x, top = box.y, right = box.x + box.width, bottom = box.y + box.height;
    switch (handle) {
        case MarkHandle::TopLeft: left = to.x, top = to.y; break;
        case MarkHandle::Top: top = to.y; break;
        case MarkHandle::TopRight: right = to.x, top = to.y; break;
        case MarkHandle::Right: right = to.x; break;
        case MarkHandle::BottomRight: right = to.x, bottom = to.y; break;
        case MarkHandle::Bottom: bottom = to.y; break;
        case MarkHandle::BottomLeft: left = to.x, bottom = to.y; break;
        case MarkHandle::Left: left = to.x; break;
        case MarkHandle::From:
        case MarkHandle::To: break;
    }
    // AreaBetween puts the sides back in order. A box with sides 10 and 30 whose Left handle is
    // dragged to 40 becomes x = 30, width 10. From and To leave the box as it is.
    return AreaBetween({left, top}, {right, bottom});
}

MarkPoint Moved(MarkPoint point, int32_t dx, int32_t dy) {
    return {point.x + dx, point.y + dy};
}

}  // namespace

MarkArea AreaBetween(MarkPoint a, MarkPoint b) {
    // For example, (5,9) and (2,3) give x 2, y 3, width 3, height 6.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

MarkArea MarkBounds(const MarkupItem& item, const TextBounds& textBounds) {
    if (const auto* stroke = std::get_if<StrokeMark>(&item)) {
        const int32_t reach =
            stroke->kind == StrokeMark::Kind::Arrow ? ArrowHeadHalfWidth(stroke->line) : (stroke->line + 1) / 2;
        return Grown(AreaBetween(stroke->from, stroke->to), reach);
    }
    if (const auto* pen = std::get_if<PenMark>(&item)) {
        // Reads front(), so the pen must have at least one point.
        MarkPoint low = pen->points.front(), high = low;
        for (MarkPoint point : pen->points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        return Grown(AreaBetween(low, high), (pen->line + 1) / 2);
    }
    if (const auto* text = std::get_if<TextMark>(&item)) return textBounds(*text);
    if (const auto* step = std::get_if<StepMark>(&item)) {
        // The radius rounds up, so size 33 gives radius 17 and a 34-pixel box centred on `at`.
        const int32_t radius = (step->size + 1) / 2;
        return {step->at.x - radius, step->at.y - radius, 2 * radius, 2 * radius};
    }
    const MarkArea* box = BoxOf(item);
    return box ? *box : MarkArea{};
}

bool HitsMark(const MarkupItem& item, MarkPoint point, int32_t tolerance, const TextBounds& textBounds) {
    if (const auto* shape = std::get_if<ShapeMark>(&item)) return HitsShape(*shape, point, tolerance);
    if (const auto* stroke = std::get_if<StrokeMark>(&item)) return HitsStroke(*stroke, point, tolerance);
    if (const auto* pen = std::get_if<PenMark>(&item)) return HitsPen(*pen, point, tolerance);
    if (const auto* step = std::get_if<StepMark>(&item))
        return std::hypot(double(point.x) - step->at.x, double(point.y) - step->at.y) <= step->size / 2.0 + tolerance;
    // Highlight, redaction, pixelation and text are hit anywhere in their bounds grown by
    // tolerance.
    return Inside(Grown(MarkBounds(item, textBounds), tolerance), point);
}

std::optional<size_t> MarkAt(const Markup& markup, MarkPoint point, int32_t tolerance, const TextBounds& textBounds) {
    // Runs from the last item to the first, so the topmost mark wins. "i-- > 0" visits size-1 down
    // to 0 and visits nothing when the list is empty.
    for (size_t i = markup.items.size(); i-- > 0;)
        if (HitsMark(markup.items[i], point, tolerance, textBounds)) return i;
    return std::nullopt;
}

std::vector<HandlePlace> MarkHandles(const MarkupItem& item) {
    if (const auto* stroke = std::get_if<StrokeMark>(&item))
        return {{MarkHandle::From, stroke->from}, {MarkHandle::To, stroke->to}};
    const MarkArea* box = BoxOf(item);
    if (!box) return {};
    const int32_t left = box->x, top = box->y, right = box->x + box->width, bottom = box->y + box->height;
    // Middles round down, so a box at x = 0 with width 5 puts its Top and Bottom handles at x = 2.
    const int32_t middleX = left + box->width / 2, middleY = top + box->height / 2;
    return {{MarkHandle::TopLeft, {left, top}},         {MarkHandle::Top, {middleX, top}},
            {MarkHandle::TopRight, {right, top}},       {MarkHandle::Right, {right, middleY}},
            {MarkHandle::BottomRight, {right, bottom}}, {MarkHandle::Bottom, {middleX, bottom}},
            {MarkHandle::BottomLeft, {left, bottom}},   {MarkHandle::Left, {left, middleY}}};
}

std::optional<MarkHandle> HandleAt(const MarkupItem& item, MarkPoint point, int32_t tolerance) {
    // Where the handles of a small mark overlap, the nearest one is taken; of equally near ones
    // the last listed (a line's end over its start).
    std::optional<MarkHandle> found;
    // Distance is the larger axis gap, which makes a square of side 2 * tolerance + 1. Because the
    // test is <=, a later handle wins a tie. For a line from (0,0) to (2,0) and the point (1,0),
    // From and To are both 1 away, so To is returned.
    int32_t nearest = tolerance;
    for (const HandlePlace& place : MarkHandles(item)) {
        const int32_t distance = std::max(std::abs(place.at.x - point.x), std::abs(place.at.y - point.y));
        if (distance <= nearest) {
            nearest = distance;
            found = place.handle;
        }
    }
    return found;
}

MarkupItem MovedMark(MarkupItem item, int32_t dx, int32_t dy) {
    // A box mark moves only its corner, so its size is kept. Every other mark shifts each point it
    // stores.
    if (MarkArea* box = BoxOf(item)) {
        box->x += dx;
        box->y += dy;
    } else if (auto* stroke = std::get_if<StrokeMark>(&item)) {
        stroke->from = Moved(stroke->from, dx, dy);
        stroke->to = Moved(stroke->to, dx, dy);
    } else if (auto* pen = std::get_if<PenMark>(&item)) {
        for (MarkPoint& point : pen->points) point = Moved(point, dx, dy);
    } else if (auto* text = std::get_if<TextMark>(&item)) {
        text->at = Moved(text->at, dx, dy);
    } else if (auto* step = std::get_if<StepMark>(&item)) {
        step->at = Moved(step->at, dx, dy);
    }
    return item;
}

MarkupItem ResizedMark(MarkupItem item, MarkHandle handle, MarkPoint to) {
    // A stroke answers only From and To, and any other handle leaves it unchanged. Pens, text and
    // steps have no box, so they come back unchanged.
    if (auto* stroke = std::get_if<StrokeMark>(&item)) {
        if (handle == MarkHandle::From) stroke->from = to;
        if (handle == MarkHandle::To) stroke->to = to;
    } else if (MarkArea* box = BoxOf(item)) {
        *box = BoxResized(*box, handle, to);
    }
    return item;
}

MarkupItem RestyledMark(MarkupItem item, const MarkRestyle& restyle) {
    // Each given field is set only on the types that have it: colour on every mark except
    // pixelation, line on shapes, strokes and pens, fill on shapes, and font and text size on
    // text. A step takes only the colour.
    std::visit(
        [&restyle](auto& mark) {
            using Mark = std::decay_t<decltype(mark)>;
            if constexpr (!std::is_same_v<Mark, PixelateMark>) {
                if (restyle.colour) mark.colour = *restyle.colour;
            }
            if constexpr (std::is_same_v<Mark, ShapeMark> || std::is_same_v<Mark, StrokeMark> ||
                          std::is_same_v<Mark, PenMark>) {
                if (restyle.line) mark.line = *restyle.line;
            }
            if constexpr (std::is_same_v<Mark, ShapeMark>) {
                if (restyle.fill) mark.fill = *restyle.fill;
            }
            if constexpr (std::is_same_v<Mark, TextMark>) {
                if (restyle.font) mark.font = *restyle.font;
                if (restyle.textSize) mark.size = *restyle.textSize;
            }
        },
        item);
    return item;
}

size_t Restack(Markup& markup, size_t index, StackMove move) {
    std::vector<MarkupItem>& items = markup.items;
    // An index outside the list leaves everything unchanged.
    if (index >= items.size()) return index;
    size_t target = index;
    switch (move) {
        case StackMove::Forward: target = std::min(index + 1, items.size() - 1); break;
        case StackMove::Backward: target = index == 0 ? 0 : index - 1; break;
        case StackMove::ToFront: target = items.size() - 1; break;
        case StackMove::ToBack: target = 0; break;
    }
    // target is an index into the list after the erase, which is one item shorter. For 5 items,
    // ToFront from index 1 gives target 4, which after the erase is the end, so the item is
    // appended. Forward on the last item and Backward on the first leave it where it is.
    MarkupItem moving = std::move(items[index]);
    items.erase(items.begin() + std::ptrdiff_t(index));
    items.insert(items.begin() + std::ptrdiff_t(target), std::move(moving));
    return target;
}

int32_t NextStepNumber(const Markup& markup) {
    int32_t largest = 0;
    for (const MarkupItem& item : markup.items)
        if (const auto* step = std::get_if<StepMark>(&item)) largest = std::max(largest, step->number);
    // Steps numbered 1, 2 and 5 give 6, and no steps give 1. Once the limit is reached, new steps
    // repeat the limit number.
    return std::min(largest + 1, kMarkupStepNumberLimit);
}

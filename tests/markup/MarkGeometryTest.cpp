// The editor's rules over marks: hit testing in each mark's own shape, bounds, handles, moving,
// resizing, restyling, restacking and step numbers, each a table of cases.

#include "markup/MarkGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every builder below uses this colour, so expected marks compare equal on colour unless a test
// changes it.
constexpr MarkColour kRed{255, 0, 0};
// A hit or a handle counts up to 3 pixels beyond what the mark draws.
constexpr int32_t kTolerance = 3;

// Texts are 10 pixels a character and as high as their size, one line.
MarkArea FixedTextBounds(const TextMark& text) {
    // Text size is fixed here instead of measured by the platform, so results are the same
    // everywhere. For example, "abc" at (10, 10) with size 12 gives {10, 10, 30, 12}.
    return {text.at.x, text.at.y, int32_t(text.text.size()) * 10, text.size};
}

ShapeMark Rectangle(MarkArea area, int32_t line = 2, bool fill = false) {
    return {ShapeMark::Kind::Rectangle, area, kRed, line, fill};
}
ShapeMark Ellipse(MarkArea area, int32_t line = 2, bool fill = false) {
    return {ShapeMark::Kind::Ellipse, area, kRed, line, fill};
}
StrokeMark Line(MarkPoint from, MarkPoint to, int32_t line = 4) {
    return {StrokeMark::Kind::Line, from, to, kRed, line};
}
StrokeMark Arrow(MarkPoint from, MarkPoint to, int32_t line = 4) {
    return {StrokeMark::Kind::Arrow, from, to, kRed, line};
}
StepMark Step(MarkPoint at, int32_t number) {
    // Steps are built with size 20; the cases treat this as a disc of radius 10 around `at`.
    return {at, number, kRed, 20};
}
TextMark Text(MarkPoint at, std::string text) {
    return {at, std::move(text), 12, kRed, "Sans"};
}

struct HitCase {
    const char* what;
    MarkupItem item;
    MarkPoint point;
    bool hits;
};

// With tolerance 3, the rectangle's left edge at x 10 is hit from x 7 but not x 6. A width-4 line
// along y 0 is hit up to y 5, which is half width 2 plus 3. The step disc of radius 10 at (50, 50)
// is hit at (60, 50), but (60, 60) lies about 14.1 away and misses. Text "abc" spans x 10 to 40,
// so x 44 misses.
TEST(MarkGeometry, HitsOnlyWhatTheMarkDrawsWithinTheTolerance) {
    const std::vector<HitCase> cases = {
        {"outlined rectangle, on its edge", Rectangle({10, 10, 100, 60}), {10, 40}, true},
        {"outlined rectangle, just outside within tolerance", Rectangle({10, 10, 100, 60}), {7, 40}, true},
        {"outlined rectangle, beyond tolerance", Rectangle({10, 10, 100, 60}), {6, 40}, false},
        {"outlined rectangle, in its empty middle", Rectangle({10, 10, 100, 60}), {60, 40}, false},
        {"outlined rectangle, inside its outline width", Rectangle({10, 10, 100, 60}), {14, 40}, true},
        {"filled rectangle, in its middle", Rectangle({10, 10, 100, 60}, 2, true), {60, 40}, true},
        {"thin rectangle hit all through", Rectangle({10, 10, 100, 8}), {60, 14}, true},
        {"outlined ellipse, on its rim", Ellipse({0, 0, 100, 50}), {50, 1}, true},
        {"outlined ellipse, in its middle", Ellipse({0, 0, 100, 50}), {50, 25}, false},
        {"outlined ellipse, in the box's corner", Ellipse({0, 0, 100, 50}), {2, 2}, false},
        {"filled ellipse, in its middle", Ellipse({0, 0, 100, 50}, 2, true), {50, 25}, true},
        {"line, on it", Line({0, 0}, {100, 100}), {50, 50}, true},
        {"line, beside it within width and tolerance", Line({0, 0}, {100, 0}), {50, 5}, true},
        {"line, beside it too far", Line({0, 0}, {100, 0}), {50, 6}, false},
        {"line, past its end", Line({0, 0}, {100, 0}), {106, 0}, false},
        {"arrow, at the wide head", Arrow({0, 0}, {100, 0}), {92, 9}, true},
        {"line, where an arrow would have its head", Line({0, 0}, {100, 0}), {92, 9}, false},
        {"pen, on its second segment", PenMark{{{0, 0}, {50, 0}, {50, 50}}, kRed, 2}, {51, 30}, true},
        {"pen, inside the corner it turns", PenMark{{{0, 0}, {50, 0}, {50, 50}}, kRed, 2}, {25, 25}, false},
        {"pen dot", PenMark{{{5, 5}}, kRed, 2}, {7, 7}, true},
        {"step, inside the disc", Step({50, 50}, 1), {60, 50}, true},
        {"step, the box's corner off the disc", Step({50, 50}, 1), {60, 60}, false},
        {"text, in its box", Text({10, 10}, "abc"), {38, 21}, true},
        {"text, past its box", Text({10, 10}, "abc"), {44, 21}, false},
        {"redaction, in its middle", RedactMark{{0, 0, 20, 20}, kRed}, {10, 10}, true},
        {"pixelation, beside it", PixelateMark{{0, 0, 20, 20}, 4}, {24, 10}, false},
    };
    for (const HitCase& c : cases) EXPECT_EQ(HitsMark(c.item, c.point, kTolerance, FixedTextBounds), c.hits) << c.what;
}

// The expected indices show the search running from the last item to the first. A point inside an
// outline's empty middle falls through to the marks beneath it.
TEST(MarkGeometry, MarkAtFindsTheTopmostHit) {
    const Markup markup{{Rectangle({0, 0, 100, 100}, 2, true), Step({50, 50}, 1), Rectangle({40, 40, 20, 20})}};
    const struct {
        MarkPoint point;
        std::optional<size_t> found;
    } cases[] = {
        {{40, 50}, 2},               // the outline drawn last
        {{50, 50}, 1},               // the step, through the last one's empty middle
        {{10, 10}, 0},               // only the filled box under everything
        {{200, 200}, std::nullopt},  // nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkAt(markup, c.point, kTolerance, FixedTextBounds), c.found) << c.point.x << "," << c.point.y;
}

// Bounds widen by half the line width. The backwards line from (50, 60) to (10, 20) with width 4
// spans x 8 to 52 and y 18 to 62, giving 44 by 44. The width-3 pen widens by 2 on each side, so x
// 1 to 7 becomes -1 to 9.
TEST(MarkGeometry, BoundsHoldEverythingTheMarkDraws) {
    const struct {
        const char* what;
        MarkupItem item;
        MarkArea bounds;
    } cases[] = {
        {"rectangle", Rectangle({10, 20, 30, 40}), {10, 20, 30, 40}},
        {"line drawn backwards, with its width", Line({50, 60}, {10, 20}, 4), {8, 18, 44, 44}},
        {"arrow, with its head", Arrow({0, 0}, {100, 0}, 2), {-5, -5, 110, 10}},
        {"pen", PenMark{{{5, 9}, {1, 3}, {7, 2}}, kRed, 3}, {-1, 0, 10, 11}},
        {"step", Step({50, 50}, 3), {40, 40, 20, 20}},
        {"text, measured by the platform", Text({3, 4}, "ab"), {3, 4, 20, 12}},
        {"highlight", HighlightMark{{1, 2, 3, 4}, kRed}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkBounds(c.item, FixedTextBounds), c.bounds) << c.what;
}

// In the tiny 4-pixel box the corner and the edge middle lie within tolerance of each other. The
// point (9, 9) expects the nearer handle, TopLeft. For a zero-length line, both ends are equally
// near and To is expected.
TEST(MarkGeometry, HandlesAreFoundNearestFirst) {
    const struct {
        const char* what;
        MarkupItem item;
        MarkPoint point;
        std::optional<MarkHandle> handle;
    } cases[] = {
        {"box corner", Rectangle({10, 10, 100, 60}), {112, 68}, MarkHandle::BottomRight},
        {"box edge middle", Rectangle({10, 10, 100, 60}), {60, 9}, MarkHandle::Top},
        {"box, away from every handle", Rectangle({10, 10, 100, 60}), {60, 40}, std::nullopt},
        {"tiny box: the nearer corner wins over the edge", Rectangle({10, 10, 4, 4}), {9, 9}, MarkHandle::TopLeft},
        {"line start", Line({0, 0}, {50, 50}), {1, -1}, MarkHandle::From},
        {"line end", Line({0, 0}, {50, 50}), {50, 52}, MarkHandle::To},
        {"line of no length: its end", Line({5, 5}, {5, 5}), {5, 5}, MarkHandle::To},
        {"pen has none", PenMark{{{0, 0}, {10, 10}}, kRed, 2}, {0, 0}, std::nullopt},
        {"step has none", Step({5, 5}, 1), {5, 5}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HandleAt(c.item, c.point, kTolerance), c.handle) << c.what;
}

// Only the coordinate a handle controls is used: Left ignores the y of 999. Dragging Top to y 90,
// past the bottom at 70, gives an upright box from 70 to 90. Handles a mark lacks, and any resize
// of a step, leave the mark unchanged.
TEST(MarkGeometry, ResizingMovesTheHandleAndKeepsBoxesUpright) {
    const struct {
        const char* what;
        MarkupItem item;
        MarkHandle handle;
        MarkPoint to;
        MarkupItem resized;
    } cases[] = {
        {"corner", Rectangle({10, 10, 100, 60}), MarkHandle::BottomRight, {50, 30}, Rectangle({10, 10, 40, 20})},
        {"edge moves one side only",
         Rectangle({10, 10, 100, 60}),
         MarkHandle::Left,
         {0, 999},
         Rectangle({0, 10, 110, 60})},
        {"dragged past the opposite side",
         Rectangle({10, 10, 100, 60}),
         MarkHandle::Top,
         {0, 90},
         Rectangle({10, 70, 100, 20})},
        {"pixelation keeps its block",
         PixelateMark{{0, 0, 10, 10}, 5},
         MarkHandle::TopLeft,
         {-10, -10},
         PixelateMark{{-10, -10, 20, 20}, 5}},
        {"arrow end", Arrow({0, 0}, {10, 10}), MarkHandle::To, {30, 40}, Arrow({0, 0}, {30, 40})},
        {"line start", Line({0, 0}, {10, 10}), MarkHandle::From, {-5, 5}, Line({-5, 5}, {10, 10})},
        {"a box handle on a line changes nothing",
         Line({0, 0}, {10, 10}),
         MarkHandle::Top,
         {3, 3},
         Line({0, 0}, {10, 10})},
        {"step is not resized", Step({5, 5}, 2), MarkHandle::To, {50, 50}, Step({5, 5}, 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(ResizedMark(c.item, c.handle, c.to), c.resized) << c.what;
}

TEST(MarkGeometry, MovingShiftsEveryPoint) {
    const struct {
        MarkupItem item;
        MarkupItem moved;
    } cases[] = {
        {Rectangle({10, 10, 5, 5}), Rectangle({13, 6, 5, 5})},
        {Arrow({0, 0}, {10, 10}), Arrow({3, -4}, {13, 6})},
        {PenMark{{{0, 0}, {1, 1}}, kRed, 2}, PenMark{{{3, -4}, {4, -3}}, kRed, 2}},
        {Text({1, 1}, "x"), Text({4, -3}, "x")},
        {Step({0, 0}, 7), Step({3, -4}, 7)},
        {RedactMark{{0, 0, 2, 2}, kRed}, RedactMark{{3, -4, 2, 2}, kRed}},
    };
    // Every mark kind is shifted by (3, -4). The item's variant index labels a failure.
    for (const auto& c : cases) EXPECT_EQ(MovedMark(c.item, 3, -4), c.moved) << c.item.index();
}

// Every restyle field is set, and each expected mark takes only the fields its kind holds. A step
// takes only the colour, and a pixelation takes nothing.
TEST(MarkGeometry, RestylingSetsOnlyWhatTheMarkHas) {
    constexpr MarkColour kBlue{0, 0, 255};
    MarkRestyle everything;
    everything.colour = kBlue;
    everything.line = 9;
    everything.fill = true;
    everything.font = "Serif";
    everything.textSize = 40;
    const struct {
        const char* what;
        MarkupItem item;
        MarkupItem restyled;
    } cases[] = {
        {"shape: colour, width, fill", Rectangle({0, 0, 9, 9}),
         ShapeMark{ShapeMark::Kind::Rectangle, {0, 0, 9, 9}, kBlue, 9, true}},
        {"arrow: colour, width", Arrow({0, 0}, {1, 1}), StrokeMark{StrokeMark::Kind::Arrow, {0, 0}, {1, 1}, kBlue, 9}},
        {"text: colour, font, size", Text({0, 0}, "a"), TextMark{{0, 0}, "a", 40, kBlue, "Serif"}},
        {"step: colour only", Step({0, 0}, 2), StepMark{{0, 0}, 2, kBlue, 20}},
        {"pixelation: nothing", PixelateMark{{0, 0, 4, 4}, 2}, PixelateMark{{0, 0, 4, 4}, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(RestyledMark(c.item, everything), c.restyled) << c.what;

    // With only the line set, colour and fill keep their old values.
    MarkRestyle widthOnly;
    widthOnly.line = 7;
    EXPECT_EQ(RestyledMark(Rectangle({0, 0, 9, 9}, 2, true), widthOnly), MarkupItem(Rectangle({0, 0, 9, 9}, 7, true)));
}

TEST(MarkGeometry, RestackingMovesOneMarkInTheDrawingOrder) {
    // std::get throws on a non-step item; every markup built here holds only steps.
    const auto numbers = [](const Markup& markup) {
        std::vector<int32_t> order;
        for (const MarkupItem& item : markup.items) order.push_back(std::get<StepMark>(item).number);
        return order;
    };
    // Each case starts from a fresh markup of steps 1 to 4. A mark already at the end, or an index
    // past the end such as 9, returns its index unchanged and leaves the order as it was.
    const struct {
        size_t index;
        StackMove move;
        size_t newIndex;
        std::vector<int32_t> order;
    } cases[] = {
        {1, StackMove::Forward, 2, {1, 3, 2, 4}}, {1, StackMove::Backward, 0, {2, 1, 3, 4}},
        {1, StackMove::ToFront, 3, {1, 3, 4, 2}}, {2, StackMove::ToBack, 0, {3, 1, 2, 4}},
        {3, StackMove::Forward, 3, {1, 2, 3, 4}}, {0, StackMove::Backward, 0, {1, 2, 3, 4}},
        {9, StackMove::ToFront, 9, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        Markup markup{{Step({0, 0}, 1), Step({0, 0}, 2), Step({0, 0}, 3), Step({0, 0}, 4)}};
        EXPECT_EQ(Restack(markup, c.index, c.move), c.newIndex) << c.index << " " << int(c.move);
        EXPECT_EQ(numbers(markup), c.order) << c.index << " " << int(c.move);
    }
}

// The next number is the largest step plus one. Steps are found anywhere among the marks, and a
// text reading "7" does not count. At 999999 the number stays at 999999 rather than going higher.
TEST(MarkGeometry, NextStepCountsOnFromTheLargest) {
    const struct {
        const char* what;
        Markup markup;
        int32_t next;
    } cases[] = {
        {"no marks", {}, 1},
        {"no steps among the marks", {{Rectangle({0, 0, 1, 1}), Text({0, 0}, "7")}}, 1},
        {"the largest, not the last", {{Step({0, 0}, 2), Step({0, 0}, 5), Step({0, 0}, 3)}}, 6},
        {"at the file's limit", {{Step({0, 0}, 999999)}}, 999999},
    };
    for (const auto& c : cases) EXPECT_EQ(NextStepNumber(c.markup), c.next) << c.what;
}

// Corners may come in any order: (10, 20) and (4, 25) give x 4, y 20, width 6, height 5. The same
// point twice gives an empty area at that point.
TEST(MarkGeometry, AreaBetweenTakesAnyTwoCorners) {
    EXPECT_EQ(AreaBetween({10, 20}, {4, 25}), (MarkArea{4, 20, 6, 5}));
    EXPECT_EQ(AreaBetween({-3, -3}, {-3, -3}), (MarkArea{-3, -3, 0, 0}));
}

}  // namespace

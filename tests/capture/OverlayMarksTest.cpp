// The geometry of what the overlay draws: magnifier near every edge, crosses, outlines, the
// enlarged selection edges, the window highlight and its mask.

#include "capture/OverlayMarks.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// These geometry tests use a 1000 × 800 screen, which differs from the input tests.
constexpr ScreenSize kScreen{1000, 800};

// Opens a region overlay with the magnifier on. For the second phase a left press fixes the first
// corner at first, which leaves the magnifier on because only the right button toggles it; then
// the pointer goes to point.
CaptureOverlayLogic MagnifierAt(ScreenPoint point, bool secondPhase, ScreenPoint first = {0, 0}) {
    CaptureOverlayLogic logic(OverlaySetup::Region(true), kScreen);
    logic.Open();
    if (secondPhase) {
        logic.PointerMoved(first);
        logic.Button(MouseButton::Left, ButtonAction::Press);
    }
    logic.PointerMoved(point);
    return logic;
}

// How many times each pixel is covered.
std::map<std::pair<int32_t, int32_t>, int> Coverage(const std::vector<InkSpan>& spans) {
    // Spans are half-open, so a span covers left up to right − 1 and top up to bottom − 1; the map
    // counts hits per (x, y).
    std::map<std::pair<int32_t, int32_t>, int> count;
    for (const InkSpan& span : spans) {
        for (int32_t y = span.pixels.top; y < span.pixels.bottom; ++y)
            for (int32_t x = span.pixels.left; x < span.pixels.right; ++x) ++count[{x, y}];
    }
    return count;
}

// Near every edge and corner the enlarged source is the 40 × 40 square around the point cut to the
// screen, and the destination is placed so the pointer's own pixel is enlarged around the pointer.
TEST(MagnifierGeometry, SourceAndPlacementNearEveryEdgeAndCorner) {
    struct Case {
        const char* where;
        ScreenPoint c;
        ScreenRect source;        // on-screen part that is enlarged
        ScreenPoint destination;  // where that part's top-left pixel lands
    };
    // Middle case traced: source left 480 is 20 left of 500, and 439 + 3 × 20 = 499, so the 3 × 3
    // block of pixel 500 spans 499 to 501.
    const std::vector<Case> cases = {
        {"middle", {500, 400}, {480, 380, 520, 420}, {439, 339}},
        {"left edge", {5, 400}, {0, 380, 25, 420}, {-11, 339}},
        {"top edge", {500, 3}, {480, 0, 520, 23}, {439, -7}},
        {"right edge", {990, 400}, {970, 380, 1000, 420}, {929, 339}},
        {"bottom edge", {500, 795}, {480, 775, 520, 800}, {439, 734}},
        {"top-left corner", {0, 0}, {0, 0, 20, 20}, {-1, -1}},
        {"top-right corner", {999, 0}, {979, 0, 1000, 20}, {938, -1}},
        {"bottom-left corner", {0, 799}, {0, 779, 20, 800}, {-1, 738}},
        {"bottom-right corner", {999, 799}, {979, 779, 1000, 800}, {938, 738}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const OverlayMarks marks = PlanOverlayMarks(MagnifierAt(c.c, false));
        ASSERT_TRUE(marks.magnified);
        EXPECT_EQ(marks.magnified->source, c.source);
        EXPECT_EQ(marks.magnified->destination, c.destination);
        // The pixel under the point is enlarged around the point itself.
        EXPECT_EQ(marks.magnified->destination.x + 3 * (c.c.x - c.source.left), c.c.x - 1);
        EXPECT_EQ(marks.magnified->destination.y + 3 * (c.c.y - c.source.top), c.c.y - 1);
        // The frame stays 120 x 120 wherever the point is.
        EXPECT_EQ(Coverage({marks.overMagnifier.end() - 4, marks.overMagnifier.end()}).size(), 476u);
    }
}

// Only the right and bottom sides are cut: at (5, 5) the square keeps its negative left and top,
// while at (985, 790) it stops at 1000 and 800.
TEST(MagnifierGeometry, TheSourceSquareIsCutAtTheRightAndBottomOnly) {
    EXPECT_EQ(MagnifierSourceSquare({5, 5}, kScreen), (ScreenRect{-15, -15, 25, 25}));
    EXPECT_EQ(MagnifierSourceSquare({985, 790}, kScreen), (ScreenRect{965, 770, 1000, 800}));
    // A pointer beyond the screen (a second monitor) has nothing to enlarge.
    EXPECT_TRUE(MagnifierSourceSquare({1030, 400}, kScreen).IsEmpty());
    EXPECT_FALSE(PlanOverlayMarks(MagnifierAt({1030, 400}, false)).magnified);
}

// In the second phase the cross centre is the last pixel inside the selection, (499, 399), one up
// and left of the pointer, and the destination shifts so that pixel sits under its own cross
// centre.
TEST(MagnifierGeometry, SecondPhaseShowsTheLastPixelInsideTheSelectionAtItsCrossCentre) {
    const ScreenPoint c{500, 400};
    const OverlayMarks marks = PlanOverlayMarks(MagnifierAt(c, true, {450, 350}));
    ASSERT_TRUE(marks.magnified);
    EXPECT_EQ(marks.magnified->destination, (ScreenPoint{441, 341}));
    // Pixel (499, 399) becomes the block 498 ... 500.
    EXPECT_EQ(marks.magnified->destination.x + 3 * (499 - marks.magnified->source.left), 498);
    // Under the picture: the selection's outline, drawn not-xor.
    EXPECT_EQ(marks.underMagnifier, OutlineSpans({450, 350, 500, 400}, Ink::NotXorRed));
}

// The cross is a horizontal span 40 wide and 3 tall and a vertical span 3 wide and 40 tall; both
// cover the 3 × 3 centre, so that block is drawn twice.
TEST(MagnifierGeometry, CrossIsThreePixelsWideAndItsCentreIsDrawnTwice) {
    for (bool secondPhase : {false, true}) {
        const OverlayMarks marks = PlanOverlayMarks(MagnifierAt({500, 400}, secondPhase, {450, 350}));
        // The cross centre is the pointer in the first phase and one pixel up-left of it in the
        // second.
        const ScreenPoint k = secondPhase ? ScreenPoint{499, 399} : ScreenPoint{500, 400};
        ASSERT_GE(marks.overMagnifier.size(), 2u);
        EXPECT_EQ(marks.overMagnifier[0], (InkSpan{{k.x - 20, k.y - 1, k.x + 20, k.y + 2}, Ink::NotXorRed}));
        EXPECT_EQ(marks.overMagnifier[1], (InkSpan{{k.x - 1, k.y - 20, k.x + 2, k.y + 20}, Ink::NotXorRed}));
    }
}

// After the two cross spans come four red spans for the selection edges, enlarged and held within
// fixed limits, and then the four frame spans.
TEST(MagnifierGeometry, EnlargedSelectionEdgesAndTheirClamp) {
    struct Case {
        ScreenPoint first, second;
        std::vector<InkSpan> edges;
    };
    // In the first case the selection is 20 × 10, so tx = 3 × 20 = 60 and ty = 3 × 10 = 30.
    const std::vector<Case> cases = {
        // tx = 60, ty = 30 from the cross centre (419, 359)
        {{400, 350},
         {420, 360},
         {{{362, 359, 420, 360}, Ink::Red},
          {{419, 333, 420, 360}, Ink::Red},
          {{362, 333, 363, 360}, Ink::Red},
          {{363, 332, 420, 333}, Ink::Red}}},
        // far selections are held at tx = ty = 62 (centre (499, 399))
        {{100, 100},
         {500, 400},
         {{{440, 399, 500, 400}, Ink::Red},
          {{499, 341, 500, 400}, Ink::Red},
          {{440, 341, 441, 400}, Ink::Red},
          {{441, 340, 500, 341}, Ink::Red}}},
        // second point left of and above the first: held at -57 (centre (299, 199))
        {{500, 400},
         {300, 200},
         {{{299, 199, 358, 200}, Ink::Red},
          {{299, 199, 300, 259}, Ink::Red},
          {{359, 199, 360, 259}, Ink::Red},
          {{299, 259, 359, 260}, Ink::Red}}},
    };
    for (const Case& c : cases) {
        const OverlayMarks marks = PlanOverlayMarks(MagnifierAt(c.second, true, c.first));
        // 2 cross spans + 4 edges + 4 frame spans = 10 spans over the magnifier.
        ASSERT_EQ(marks.overMagnifier.size(), 2u + c.edges.size() + 4u);
        EXPECT_EQ(std::vector<InkSpan>(marks.overMagnifier.begin() + 2, marks.overMagnifier.begin() + 6), c.edges);
    }
}

// Without the magnifier the first phase draws only the one-pixel cross under it; the second phase
// replaces that with the selection outline, normalised from (100, 50) and (40, 90) to {40, 50,
// 100, 90}.
TEST(OverlayMarksPlan, WithoutMagnifierACrossThenTheSelectionOutline) {
    CaptureOverlayLogic logic(OverlaySetup::Region(false), kScreen);
    logic.Open();
    logic.PointerMoved({100, 50});
    OverlayMarks marks = PlanOverlayMarks(logic);
    EXPECT_EQ(marks.underMagnifier,
              (std::vector<InkSpan>{{{80, 50, 120, 51}, Ink::NotXorRed}, {{100, 30, 101, 70}, Ink::NotXorRed}}));
    EXPECT_FALSE(marks.magnified);
    EXPECT_TRUE(marks.overMagnifier.empty());
    logic.Key({OverlayKey::Enter, {}, {}});
    logic.PointerMoved({40, 90});
    marks = PlanOverlayMarks(logic);
    EXPECT_EQ(marks.underMagnifier, OutlineSpans({40, 50, 100, 90}, Ink::NotXorRed));
}

// The outline must hit each border pixel exactly once and nothing outside the rectangle, including
// the one-pixel-wide, one-pixel-tall and 2 × 2 cases where sides would otherwise overlap.
TEST(OverlayMarksPlan, OutlinesCoverEachPixelOfTheBorderOnce) {
    for (const ScreenRect& r : {ScreenRect{10, 10, 20, 15}, ScreenRect{10, 10, 11, 15}, ScreenRect{10, 10, 20, 11},
                                ScreenRect{10, 10, 11, 11}, ScreenRect{10, 10, 12, 12}}) {
        const auto coverage = Coverage(OutlineSpans(r, Ink::NotXorRed));
        // Border pixels are the area minus the inner part. For 10 × 5: 50 − 8 × 3 = 26; for 1 × 5:
        // 5 − 0 = 5.
        const int64_t border =
            r.Width() * r.Height() - std::max<int64_t>(0, r.Width() - 2) * std::max<int64_t>(0, r.Height() - 2);
        EXPECT_EQ(int64_t(coverage.size()), border);
        for (const auto& [pixel, times] : coverage) {
            EXPECT_EQ(times, 1);
            EXPECT_TRUE(r.Contains({pixel.first, pixel.second}));
        }
    }
    // A rectangle of width 0 gives no spans.
    EXPECT_TRUE(OutlineSpans({10, 10, 10, 20}, Ink::Red).empty());
}

// Lines are half-open: the end point is left out whichever way they run, so (9, 5) to (5, 5)
// covers x 6 to 9, and a line from a point to itself gives nothing.
TEST(OverlayMarksPlan, LinesLeaveOutTheirEndPoint) {
    EXPECT_EQ(LineSpan({5, 5}, {9, 5}, Ink::Red), (InkSpan{{5, 5, 9, 6}, Ink::Red}));
    EXPECT_EQ(LineSpan({9, 5}, {5, 5}, Ink::Red), (InkSpan{{6, 5, 10, 6}, Ink::Red}));
    EXPECT_EQ(LineSpan({5, 5}, {5, 2}, Ink::Red), (InkSpan{{5, 3, 6, 6}, Ink::Red}));
    EXPECT_FALSE(LineSpan({5, 5}, {5, 5}, Ink::Red));
}

// For the window {100, 100, 200, 200} the frame surrounds the rectangle grown by one, and the four
// tint bands cover all of the screen outside it, but only when the mask is on.
TEST(OverlayMarksPlan, WindowHighlightIsAThickFrameOneOutsideTheWindowWithTheMaskAround) {
    struct Tree : WindowTree {
        std::vector<WindowInfo> TopLevelWindows() const override { return {{3, true, {100, 100, 200, 200}}}; }
        std::vector<WindowInfo> Children(WindowId) const override { return {}; }
    } tree;
    for (bool mask : {false, true}) {
        CaptureOverlayLogic logic(OverlaySetup::Window(mask), kScreen, &tree);
        logic.Open();
        logic.PointerMoved({150, 150});
        const OverlayMarks marks = PlanOverlayMarks(logic);
        // r = (99, 99, 201, 201); the 3-pixel pen is centred on its border pixels.
        EXPECT_EQ(marks.underMagnifier, (std::vector<InkSpan>{{{98, 98, 202, 101}, Ink::Red},
                                                              {{98, 199, 202, 202}, Ink::Red},
                                                              {{98, 101, 101, 199}, Ink::Red},
                                                              {{199, 101, 202, 199}, Ink::Red}}));
        // The bands are the columns left and right of r, the part below it and the part above it,
        // meeting r's edges at 99 and 201 without overlap.
        const std::vector<ScreenRect> bands = {
            {0, 0, 99, 800}, {99, 201, 201, 800}, {201, 0, 1000, 800}, {99, 0, 201, 99}};
        EXPECT_EQ(marks.tintBands, mask ? bands : std::vector<ScreenRect>{});
    }
}

// Before any window is picked the highlight is the (-1, -1, -1, -1) rectangle; after growing and
// clipping, the bands leave exactly one piece, the whole screen.
TEST(OverlayMarksPlan, BeforeAnyWindowIsPickedTheMaskCoversTheWholeScreen) {
    const std::vector<ScreenRect> bands = MaskBands(Grown(ScreenRect{-1, -1, -1, -1}, 1), kScreen);
    std::vector<ScreenRect> nonEmpty;
    for (const ScreenRect& band : bands) {
        const ScreenRect onScreen = Intersection(band, ScreenRectOf(kScreen));
        if (!onScreen.IsEmpty()) nonEmpty.push_back(onScreen);
    }
    // The result is compared as a list, so any second non-empty piece would fail the test.
    EXPECT_EQ(nonEmpty, std::vector<ScreenRect>{ScreenRectOf(kScreen)});
}

}  // namespace

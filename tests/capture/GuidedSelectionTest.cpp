// The guided selection: a drag takes the region while two clicks still work, the rest of the
// screen is dimmed, and a readout follows the point; every repaint covers what changed.

#include "capture/OverlayMarks.h"
#include "capture/OverlayPainter.h"
#include "capture/OverlayReadout.h"
#include "capture/OverlayStateMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small screen keeps the full-picture checks quick. The readout cases at x 630 and y 395 sit
// against its right and bottom edges.
constexpr ScreenSize kScreen{640, 400};

OverlaySetup GuidedRegion(bool magnifierOn = false) {
    OverlaySetup setup = OverlaySetup::Region(magnifierOn);
    setup.guided = true;
    return setup;
}

// Each channel follows a different formula of x and y, wrapped to a byte, so nearby pixels differ
// and a colour read from the wrong place shows up. At (100, 80) the pixel is 12, 188, 52.
RgbImage PatternImage() {
    RgbImage image = MakeRgbImage(kScreen.width, kScreen.height);
    for (int32_t y = 0; y < kScreen.height; ++y)
        for (int32_t x = 0; x < kScreen.width; ++x) {
            uint8_t* p = image.row(y) + size_t(x) * 3;
            p[0] = uint8_t(x * 7 + y), p[1] = uint8_t(y * 5 + x * 3), p[2] = uint8_t(x ^ y);
        }
    return image;
}

std::array<uint8_t, 3> PixelOf(const RgbImage& image, int32_t x, int32_t y) {
    const uint8_t* p = image.row(y) + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

// A press at `from`, pointer moves on to `to`, a release there.
OverlayReaction Drag(CaptureOverlayLogic& logic, ScreenPoint from, ScreenPoint to) {
    logic.PointerMoved(from);
    logic.Button(MouseButton::Left, ButtonAction::Press);
    // The button is held during this move to the midpoint, so the logic sees the pointer travel
    // before the release, as it would in a real drag.
    logic.PointerMoved({(from.x + to.x) / 2, (from.y + to.y) / 2});
    logic.PointerMoved(to);
    return logic.Button(MouseButton::Left, ButtonAction::Release);
}

TEST(GuidedSelection, ADragTakesTheRegionAndAClickStillWaitsForTheSecondCorner) {
    struct Case {
        bool guided;
        ScreenPoint from, to;
        bool finishedOnRelease;
    };
    // A release takes the region only with the guided choice and a selection of real size. A
    // 2-pixel-wide one or a bare click leaves the logic waiting for the second corner.
    const Case cases[] = {
        {true, {100, 80}, {300, 200}, true},
        {true, {300, 200}, {100, 80}, true},   // dragged up and left
        {true, {100, 80}, {102, 200}, false},  // too narrow to be meant: a click with a jitter
        {true, {100, 80}, {100, 80}, false},
        {false, {100, 80}, {300, 200}, false},  // without the choice, a release does nothing
    };
    for (const Case& c : cases) {
        OverlaySetup setup = GuidedRegion();
        setup.guided = c.guided;
        CaptureOverlayLogic logic(setup, kScreen);
        logic.Open();
        const OverlayReaction reaction = Drag(logic, c.from, c.to);
        EXPECT_EQ(reaction.finished, c.finishedOnRelease) << c.to.x << "," << c.to.y;
        if (c.finishedOnRelease) {
            EXPECT_EQ(logic.Phase(), OverlayPhase::Confirmed);
            // NormalisedRect orders the corners, so the up-and-left drag yields the same area as
            // the down-and-right one.
            EXPECT_EQ(logic.CaptureArea(), NormalisedRect(c.from, c.to));
            continue;
        }
        // Two clicks keep working: the next press ends the choice where the pointer is.
        EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
        // The first corner is still `from`, so pressing at (400, 300) fixes the second corner and
        // finishes at once.
        logic.PointerMoved({400, 300});
        EXPECT_TRUE(logic.Button(MouseButton::Left, ButtonAction::Press).finished);
        EXPECT_EQ(logic.CaptureArea(), NormalisedRect(c.from, {400, 300}));
    }
}

// Window mode drops the guided flag, while crop and region, which have corners to choose, keep it.
TEST(GuidedSelection, OnlyCornerChoosingModesAreGuided) {
    OverlaySetup window = OverlaySetup::Window(false);
    window.guided = true;
    EXPECT_FALSE(CaptureOverlayLogic(window, kScreen).Guided());
    OverlaySetup crop = OverlaySetup::Crop({100, 100});
    crop.guided = true;
    EXPECT_TRUE(CaptureOverlayLogic(crop, kScreen).Guided());
    EXPECT_TRUE(CaptureOverlayLogic(GuidedRegion(), kScreen).Guided());
}

TEST(GuidedSelection, TheReadoutStaysOnTheScreenBesideThePoint) {
    constexpr int32_t offset = CaptureOverlayLogic::kReadoutOffset;
    constexpr int32_t width = CaptureOverlayLogic::kReadoutWidth;
    constexpr int32_t height = CaptureOverlayLogic::kReadoutHeight;
    struct Case {
        ScreenPoint point;
        ScreenPoint topLeft;
    };
    // By default the box sits offset below and to the right of the point. Near the right edge it
    // moves to the left of the point, and near the bottom it moves above it; each screen corner
    // tests one combination.
    const Case cases[] = {
        {{10, 10}, {10 + offset, 10 + offset}},
        {{630, 10}, {630 - offset - width, 10 + offset}},
        {{10, 395}, {10 + offset, 395 - offset - height}},
        {{630, 395}, {630 - offset - width, 395 - offset - height}},
    };
    for (const Case& c : cases) {
        CaptureOverlayLogic logic(GuidedRegion(), kScreen);
        logic.Open();
        logic.PointerMoved(c.point);
        EXPECT_EQ(logic.ReadoutBox(),
                  (ScreenRect{c.topLeft.x, c.topLeft.y, c.topLeft.x + width, c.topLeft.y + height}));
    }
}

TEST(GuidedSelection, WithTheMagnifierTheReadoutSitsUnderItsFrame) {
    constexpr int32_t half = CaptureOverlayLogic::kMagnifierHalf;
    constexpr int32_t width = CaptureOverlayLogic::kReadoutWidth;
    constexpr int32_t height = CaptureOverlayLogic::kReadoutHeight;
    struct Case {
        ScreenPoint point;
        ScreenPoint topLeft;
    };
    // With the magnifier, the box's left edge lines up with the frame at point.x - half, and its
    // top sits 4 pixels below the frame. At the sides the box is held inside 0..640, and at the
    // bottom it moves 4 pixels above the frame.
    const Case cases[] = {
        {{200, 100}, {200 - half, 100 + half + 4}},
        {{10, 100}, {0, 100 + half + 4}},                     // held at the left edge
        {{630, 100}, {640 - width, 100 + half + 4}},          // and at the right edge
        {{200, 395}, {200 - half, 395 - half - 4 - height}},  // above the frame at the bottom
    };
    for (const Case& c : cases) {
        CaptureOverlayLogic logic(GuidedRegion(true), kScreen);
        logic.Open();
        logic.PointerMoved(c.point);
        const ScreenRect box = logic.ReadoutBox();
        EXPECT_EQ(box, (ScreenRect{c.topLeft.x, c.topLeft.y, c.topLeft.x + width, c.topLeft.y + height}))
            << c.point.x << "," << c.point.y;
        // In each case the readout must not overlap the magnifier frame.
        EXPECT_TRUE(Intersection(box, CaptureOverlayLogic::MagnifierFrame(c.point)).IsEmpty());
    }
}

TEST(GuidedSelection, TheReadoutTellsPositionSizeMeasureAndColour) {
    const RgbImage frozen = PatternImage();
    CaptureOverlayLogic logic(GuidedRegion(), kScreen);
    logic.Open();
    logic.PointerMoved({100, 80});
    const auto colourOf = [&](int32_t x, int32_t y) {
        const std::array<uint8_t, 3> p = PixelOf(frozen, x, y);
        return ColourHexText(p.data()) + "   " + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
               std::to_string(p[2]);
    };
    // Before any press, the measure line is the pointer's position. The colour line is the hex
    // text followed by the three decimal channels.
    OverlayReadoutLines lines = ComposeOverlayReadout(logic, frozen);
    EXPECT_EQ(lines.measure, "100, 80");
    EXPECT_EQ(lines.colour, colourOf(100, 80));

    logic.Button(MouseButton::Left, ButtonAction::Press);
    logic.PointerMoved({130, 120});
    lines = ComposeOverlayReadout(logic, frozen);
    EXPECT_EQ(lines.measure, "30 \u00d7 40");
    // After a press at (100, 80) and a move to (130, 120), the size is 30 by 40. The colour is
    // read at (129, 119), so the pointer's own column and row lie outside the selection.
    EXPECT_EQ(lines.colour, colourOf(129, 119));  // the last pixel inside the selection

    // Held, the measuring key measures from the fixed first corner; the selection stays.
    logic.Key({OverlayKey::M, {}, {130, 120}});
    lines = ComposeOverlayReadout(logic, frozen);
    // Δx and Δy are taken from the first corner (100, 80), and 50.0 is their distance, √(30² +
    // 40²). Moving to (70, 80) gives -30, 0 and 30.0.
    EXPECT_EQ(lines.measure, "\u0394x 30   \u0394y 40   50.0");
    logic.PointerMoved({70, 80});
    EXPECT_EQ(ComposeOverlayReadout(logic, frozen).measure, "\u0394x -30   \u0394y 0   30.0");
    logic.KeyReleased(OverlayKey::M);
    // Once the key is released, the selection follows the pointer left at (70, 80). The corners
    // normalise to 70..100 by 80..80, hence 30 × 0, and the second corner is still open.
    EXPECT_EQ(ComposeOverlayReadout(logic, frozen).measure, "30 \u00d7 0");
    EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
}

TEST(GuidedSelection, MeasuringStartsWhereTheKeyWentDownAndNeedsTheChoice) {
    for (bool guided : {true, false}) {
        OverlaySetup setup = GuidedRegion();
        setup.guided = guided;
        CaptureOverlayLogic logic(setup, kScreen);
        logic.Open();
        logic.PointerMoved({50, 60});
        // The key event carries the key, its modifiers and the pointer. The anchor is the pointer
        // at the key press, (50, 60), not where the pointer goes afterwards.
        logic.Key({OverlayKey::M, {}, {50, 60}});
        logic.PointerMoved({53, 64});
        if (!guided) {
            EXPECT_FALSE(logic.MeasureAnchor());
            continue;
        }
        EXPECT_EQ(logic.MeasureAnchor(), (ScreenPoint{50, 60}));
        EXPECT_EQ(logic.Phase(), OverlayPhase::FirstCorner);  // nothing fixed, nothing taken
        // Releasing an unrelated key changes nothing on screen, while releasing M ends the
        // measuring and asks for a repaint.
        EXPECT_FALSE(logic.KeyReleased(OverlayKey::Z).repaint);
        EXPECT_TRUE(logic.KeyReleased(OverlayKey::M).repaint);
        EXPECT_FALSE(logic.MeasureAnchor());
    }
}

TEST(GuidedSelection, TheColourKeyCopiesThePixelUnderThePointUntilItMoves) {
    for (bool guided : {true, false}) {
        OverlaySetup setup = GuidedRegion();
        setup.guided = guided;
        CaptureOverlayLogic logic(setup, kScreen);
        logic.Open();
        logic.PointerMoved({100, 80});
        logic.Button(MouseButton::Left, ButtonAction::Press);
        logic.PointerMoved({140, 90});
        const OverlayReaction reaction = logic.Key({OverlayKey::C, {true, false, false, false}, {140, 90}});
        ASSERT_TRUE(reaction.copyColourOf);
        // With the selection from (100, 80) and the pointer at (140, 90), the copied pixel is
        // (139, 89), the last one inside, as in the readout. The overlay stays open, and the
        // copied state lasts only until the pointer moves, with or without the guided choice.
        EXPECT_EQ(*reaction.copyColourOf, (ScreenPoint{139, 89}));
        EXPECT_FALSE(reaction.finished);
        EXPECT_TRUE(logic.ColourCopied());
        logic.PointerMoved({141, 90});
        EXPECT_FALSE(logic.ColourCopied());
    }
    // Past the screen's edge there is no pixel to copy.
    CaptureOverlayLogic logic(GuidedRegion(), kScreen);
    logic.Open();
    logic.PointerMoved({640, 10});
    // x 640 is one past the last column of this screen.
    EXPECT_FALSE(logic.Key({OverlayKey::C, {}, {640, 10}}).copyColourOf);
}

TEST(GuidedSelection, AStraightLineSetsEachOfItsPixelsOnce) {
    const std::pair<ScreenPoint, ScreenPoint> lines[] = {
        {{10, 10}, {10, 10}}, {{10, 10}, {30, 10}}, {{30, 10}, {10, 15}},
        {{10, 10}, {14, 40}}, {{20, 40}, {10, 10}}, {{0, 0}, {7, 7}},
    };
    for (const auto& [from, to] : lines) {
        std::multiset<std::pair<int32_t, int32_t>> pixels;
        for (const InkSpan& span : StraightLineSpans(from, to, Ink::NotXorRed)) {
            ASSERT_EQ(span.pixels.Height(), 1);
            for (int32_t x = span.pixels.left; x < span.pixels.right; ++x) pixels.insert({x, span.pixels.top});
        }
        // A line sets one pixel per step along its longer axis. For example, (30, 10) to (10, 15)
        // spans 20 columns and 5 rows, giving 21 pixels.
        const size_t expected = size_t(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))) + 1;
        EXPECT_EQ(pixels.size(), expected) << from.x << "," << from.y << " to " << to.x << "," << to.y;
        // Comparing the multiset with the set catches overlapping spans, which would set a pixel
        // twice.
        const std::set<std::pair<int32_t, int32_t>> distinct(pixels.begin(), pixels.end());
        EXPECT_EQ(distinct.size(), expected);
        EXPECT_EQ(pixels.count({from.x, from.y}), 1u);
        EXPECT_EQ(pixels.count({to.x, to.y}), 1u);
    }
}

TEST(GuidedSelection, OutsideTheSelectionEverythingIsAtHalfItsBrightness) {
    const RgbImage frozen = PatternImage();
    CaptureOverlayLogic logic(GuidedRegion(), kScreen);
    logic.Open();
    logic.PointerMoved({100, 80});
    const auto half = [&](int32_t x, int32_t y) {
        std::array<uint8_t, 3> p = PixelOf(frozen, x, y);
        // Half brightness is each channel shifted right by one, so 255 becomes 127.
        return std::array<uint8_t, 3>{uint8_t(p[0] >> 1), uint8_t(p[1] >> 1), uint8_t(p[2] >> 1)};
    };
    // Before the selection has a size, the whole screen is dimmed.
    OverlayPicture picture = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), {});
    EXPECT_EQ(PixelOf(picture.pixels, 300, 300), half(300, 300));

    logic.Button(MouseButton::Left, ButtonAction::Press);
    logic.PointerMoved({300, 200});
    picture = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), {});
    // After a press at (100, 80) and a move to (300, 200), points inside keep the frozen colours.
    // Points outside, including (5, 5) far away, are halved.
    for (ScreenPoint p : {ScreenPoint{150, 150}, ScreenPoint{101, 81}, ScreenPoint{298, 198}})
        EXPECT_EQ(PixelOf(picture.pixels, p.x, p.y), PixelOf(frozen, p.x, p.y)) << p.x << "," << p.y;
    for (ScreenPoint p : {ScreenPoint{99, 150}, ScreenPoint{301, 150}, ScreenPoint{150, 201}, ScreenPoint{5, 5}})
        EXPECT_EQ(PixelOf(picture.pixels, p.x, p.y), half(p.x, p.y)) << p.x << "," << p.y;
}

TEST(GuidedSelection, TheReadoutIsDrawnInsideItsBoxOnly) {
    const RgbImage frozen = PatternImage();
    CaptureOverlayLogic logic(GuidedRegion(), kScreen);
    logic.Open();
    logic.PointerMoved({100, 80});
    // A mask wider and taller than the box: it is cut at the box.
    TextMask text{400, 40, std::vector<uint8_t>(size_t(400) * 40, 1)};
    OverlayLook look;
    look.readout = &text;
    // Painting once with the mask and once without gives a reference. Every pixel outside the box
    // must match it, so no part of the mask shows beyond the box.
    const OverlayPicture picture = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), look);
    const OverlayPicture plain = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), {});
    const ScreenRect box = logic.ReadoutBox();
    for (int32_t y = 0; y < kScreen.height; ++y) {
        for (int32_t x = 0; x < kScreen.width; ++x) {
            if (box.Contains({x, y})) continue;
            ASSERT_EQ(PixelOf(picture.pixels, x, y), PixelOf(plain.pixels, x, y)) << x << "," << y;
        }
    }
    // Inside the box the all-ink mask shows as white, checked five pixels in from its corner.
    EXPECT_EQ(PixelOf(picture.pixels, box.left + 5, box.top + 5), (std::array<uint8_t, 3>{255, 255, 255}));
}

// A screen kept up to date only through each reaction's repaint area equals the whole picture
// painted afresh after every step: the dimming, the selection and the readout leave nothing stale.
TEST(GuidedSelection, RepaintAreasCoverEverythingThatChanged) {
    const RgbImage frozen = PatternImage();
    TextMask text{120, 14, std::vector<uint8_t>(size_t(120) * 14, 0)};
    // Every third mask byte is inked, so a repaint that misses part of the readout leaves a
    // visible difference.
    for (size_t i = 0; i < text.ink.size(); i += 3) text.ink[i] = 1;
    OverlayLook look;
    look.readout = &text;
    for (bool magnifier : {false, true}) {
        CaptureOverlayLogic logic(GuidedRegion(magnifier), kScreen);
        // The screen starts as the picture before Open, so the repaint Open returns must cover
        // everything that opening changes.
        RgbImage screen = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), look).pixels;
        const auto apply = [&](const OverlayReaction& reaction) {
            if (!reaction.repaint) return;
            const OverlayPicture part = PaintOverlayArea(logic, frozen, *reaction.repaint, look);
            // Each repainted row is copied into the screen at the part's own area, Width() times
            // three bytes.
            for (int32_t y = part.area.top; y < part.area.bottom; ++y)
                std::copy_n(part.pixels.row(y - part.area.top), size_t(part.area.Width()) * 3,
                            screen.row(y) + size_t(part.area.left) * 3);
        };
        apply(logic.Open());
        const std::vector<ScreenPoint> path = {{50, 60}, {55, 61}, {620, 390}, {200, 100}, {40, 30}, {600, 20}};
        for (size_t step = 0; step < path.size(); ++step) {
            apply(logic.PointerMoved(path[step]));
            // The steps press the first corner, hold M near the bottom-right corner, press C, and
            // release M, with pointer moves between them. The whole-picture comparison runs after
            // every step, with and without the magnifier.
            if (step == 1) apply(logic.Button(MouseButton::Left, ButtonAction::Press));
            if (step == 2) apply(logic.Key({OverlayKey::M, {}, path[step]}));
            if (step == 3) apply(logic.Key({OverlayKey::C, {}, path[step]}));
            if (step == 4) apply(logic.KeyReleased(OverlayKey::M));
            const RgbImage whole = PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), look).pixels;
            ASSERT_TRUE(screen.pixels == whole.pixels) << "after step " << step << ", magnifier " << magnifier;
        }
    }
}

}  // namespace

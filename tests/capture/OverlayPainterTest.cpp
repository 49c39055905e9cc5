// The overlay's pixels: frozen image, not-xor marks, tint, magnifier, help text, crop canvas and
// the copy of the chosen area.

#include "capture/FrozenScreen.h"
#include "capture/OverlayPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// A 200 × 150 screen keeps the per-pixel loops short.
constexpr ScreenSize kScreen{200, 150};

// Each channel is a different function of x and y, wrapping in uint8_t, so a pixel drawn from the
// wrong place or channel shows up; rows hold 3 bytes per pixel.
RgbImage PatternImage(int32_t width, int32_t height) {
    RgbImage image = MakeRgbImage(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + size_t(x) * 3;
            p[0] = uint8_t(x * 7 + y), p[1] = uint8_t(y * 5 + x * 3), p[2] = uint8_t(x ^ y);
        }
    return image;
}

std::array<uint8_t, 3> PixelOf(const RgbImage& image, int32_t x, int32_t y) {
    const uint8_t* p = image.row(y) + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

std::array<uint8_t, 3> PixelOf(const OverlayPicture& picture, int32_t x, int32_t y) {
    // The picture's pixels start at area's top-left corner, so screen coordinates are shifted by
    // it before indexing.
    return PixelOf(picture.pixels, x - picture.area.left, y - picture.area.top);
}

// Paints the full screen, with the default look unless one is given.
OverlayPicture PaintAll(const CaptureOverlayLogic& logic, const RgbImage& frozen, const OverlayLook& look = {}) {
    return PaintOverlayArea(logic, frozen, ScreenRectOf(kScreen), look);
}

// A not-xor red mark keeps red and inverts green and blue, so the 3 × 3 cross centre, drawn twice,
// returns to the frozen colour.
TEST(OverlayPainter, CrossInvertsGreenAndBlueAndLeavesItsDoublyDrawnCentre) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    CaptureOverlayLogic logic(OverlaySetup::Region(false), kScreen);
    logic.Open();
    logic.PointerMoved({50, 40});
    const OverlayPicture picture = PaintAll(logic, frozen);
    const auto original = [&](int32_t x, int32_t y) { return PixelOf(frozen, x, y); };
    const auto inverted = [&](int32_t x, int32_t y) {
        std::array<uint8_t, 3> p = original(x, y);
        return std::array<uint8_t, 3>{p[0], uint8_t(255 - p[1]), uint8_t(255 - p[2])};
    };
    EXPECT_EQ(PixelOf(picture, 50, 40), original(50, 40));
    // Ends of the 40-pixel arms, x 30 to 69 and y 20 to 59, are inverted; one step further, and
    // off-axis at (51, 41), the pixels are untouched.
    for (ScreenPoint p : {ScreenPoint{30, 40}, ScreenPoint{69, 40}, ScreenPoint{50, 20}, ScreenPoint{50, 59}})
        EXPECT_EQ(PixelOf(picture, p.x, p.y), inverted(p.x, p.y));
    for (ScreenPoint p : {ScreenPoint{29, 40}, ScreenPoint{70, 40}, ScreenPoint{50, 60}, ScreenPoint{51, 41}})
        EXPECT_EQ(PixelOf(picture, p.x, p.y), original(p.x, p.y));
}

// Painting any rectangle, even one reaching past the screen, must give the same pixels as that
// part of the full picture, with the result cut to the screen.
TEST(OverlayPainter, AnyRepaintAreaMatchesTheSamePartOfTheWholePicture) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    struct Tree : WindowTree {
        std::vector<WindowInfo> TopLevelWindows() const override { return {{3, true, {20, 30, 120, 90}}}; }
        std::vector<WindowInfo> Children(WindowId) const override { return {}; }
    } tree;
    std::vector<CaptureOverlayLogic> states;
    for (bool magnifier : {false, true}) {
        CaptureOverlayLogic logic(OverlaySetup::Region(magnifier), kScreen);
        logic.Open();
        logic.PointerMoved({30, 25});
        // Each state is copied before moving on, so the list holds both phases of both magnifier
        // settings.
        states.push_back(logic);
        logic.Button(MouseButton::Left, ButtonAction::Press);
        logic.PointerMoved({185, 140});
        states.push_back(logic);
    }
    CaptureOverlayLogic window(OverlaySetup::Window(true), kScreen, &tree);
    window.Open();
    window.PointerMoved({50, 50});
    states.push_back(window);

    // The look here has a highlight colour and no text mask.
    const OverlayLook look{0x00FF8000, nullptr};
    for (const CaptureOverlayLogic& logic : states) {
        const OverlayPicture whole = PaintAll(logic, frozen, look);
        for (const ScreenRect& area : {ScreenRect{0, 0, 1, 1}, ScreenRect{17, 9, 93, 77},
                                       ScreenRect{150, 100, 260, 190}, ScreenRect{-30, -30, 40, 35}}) {
            const OverlayPicture part = PaintOverlayArea(logic, frozen, area, look);
            ASSERT_EQ(part.area, Intersection(area, ScreenRectOf(kScreen)));
            for (int32_t y = part.area.top; y < part.area.bottom; ++y)
                for (int32_t x = part.area.left; x < part.area.right; ++x)
                    ASSERT_EQ(PixelOf(part, x, y), PixelOf(whole, x, y)) << x << "," << y;
        }
    }
}

// With the mask, only pixels where x + y is even are tinted, and only outside the window.
TEST(OverlayPainter, MaskTintsEveryOtherPixelOutsideTheWindowOnly) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    struct Tree : WindowTree {
        std::vector<WindowInfo> TopLevelWindows() const override { return {{3, true, {20, 30, 120, 90}}}; }
        std::vector<WindowInfo> Children(WindowId) const override { return {}; }
    } tree;
    CaptureOverlayLogic logic(OverlaySetup::Window(true), kScreen, &tree);
    logic.Open();
    logic.PointerMoved({50, 50});
    const uint32_t highlight = 0x00FF8011;  // red 0x11, green 0x80, blue 0xFF
    const OverlayPicture picture = PaintAll(logic, frozen, {highlight, nullptr});
    const std::array<uint8_t, 3> a = PixelOf(frozen, 4, 6);
    // (4, 6) has an even sum: red keeps its bits ORed with 0x11, green becomes 0x80 and blue 0xFF;
    // (5, 6) has an odd sum and is untouched.
    EXPECT_EQ(PixelOf(picture, 4, 6), (std::array<uint8_t, 3>{uint8_t(a[0] | 0x11), 0x80, 0xFF}));
    EXPECT_EQ(PixelOf(picture, 5, 6), PixelOf(frozen, 5, 6));
    EXPECT_EQ(PixelOf(picture, 150, 100),
              (std::array<uint8_t, 3>{uint8_t(PixelOf(frozen, 150, 100)[0] | 0x11), 0x80, 0xFF}));
    // Inside the window (clear of the red frame) nothing is tinted.
    EXPECT_EQ(PixelOf(picture, 60, 60), PixelOf(frozen, 60, 60));
    // The frame: 3 pixels of red centred one pixel outside the window (x + y odd: left untinted).
    for (int32_t x : {17, 18, 19, 20, 21}) {
        // The window starts at x = 20, so the grown edge is 19 and the 3-pixel pen covers 18 to
        // 20; x = 17 is outside but has an odd sum with 60, and x = 21 is inside the window.
        const bool onFrame = x >= 18 && x <= 20;
        const std::array<uint8_t, 3> red{0xFF, 0, 0};
        const std::array<uint8_t, 3> expected = onFrame ? red : PixelOf(frozen, x, 60);
        EXPECT_EQ(PixelOf(picture, x, 60), expected) << x;
    }
}

// With the pointer at (100, 75) the source starts at (80, 55) and the destination at (39, 14);
// each source pixel fills the 3 × 3 block that starts three times its offset from there.
TEST(OverlayPainter, MagnifierReplicatesEachPixelIntoAThreeByThreeBlock) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    CaptureOverlayLogic logic(OverlaySetup::Region(true), kScreen);
    logic.Open();
    logic.PointerMoved({100, 75});
    const OverlayPicture picture = PaintAll(logic, frozen);
    // Source pixel (90, 70) lands at (39 + 3 * 10, 14 + 3 * 15) = (69, 59), clear of cross and frame.
    for (int32_t dy = 0; dy < 3; ++dy)
        for (int32_t dx = 0; dx < 3; ++dx) EXPECT_EQ(PixelOf(picture, 69 + dx, 59 + dy), PixelOf(frozen, 90, 70));
    // (40, 15) is expected to be black.
    EXPECT_EQ(PixelOf(picture, 40, 15), (std::array<uint8_t, 3>{0, 0, 0}));  // the black frame
}

// At the screen corner the source starts at (0, 0) and the destination at (-1, -1); pixel (5, 7)
// fills the block from (14, 20), and (15, 21) is its middle.
TEST(OverlayPainter, MagnifierAtTheTopLeftCornerReadsOnlyTheScreen) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    CaptureOverlayLogic logic(OverlaySetup::Region(true), kScreen);
    logic.Open();
    logic.PointerMoved({0, 0});
    const OverlayPicture picture = PaintAll(logic, frozen);
    // Source pixel (5, 7) lands at (-1 + 15, -1 + 21).
    EXPECT_EQ(PixelOf(picture, 15, 21), PixelOf(frozen, 5, 7));
}

// The frozen image is only 50 × 40, so screen pixels beyond it, and magnifier source pixels beyond
// it, must come out black.
TEST(OverlayPainter, ScreenPartsTheFrozenImageLacksShowBlack) {
    const RgbImage frozen = PatternImage(50, 40);
    CaptureOverlayLogic logic(OverlaySetup::Region(true), kScreen);
    logic.Open();
    logic.PointerMoved({48, 38});  // the magnifier's source square reaches past the frozen image
    const OverlayPicture picture = PaintAll(logic, frozen);
    const std::array<uint8_t, 3> black{0, 0, 0};
    EXPECT_EQ(PixelOf(picture, 190, 140), black);
    EXPECT_EQ(PixelOf(picture, 150, 5), black);
    // Source pixel (40, 30) is enlarged at (-13 + 36, -23 + 36); source column 55 would be at 68.
    EXPECT_EQ(PixelOf(picture, 23, 13), PixelOf(frozen, 40, 30));
    EXPECT_EQ(PixelOf(picture, 68, 13), black);
}

// The mask is 3 × 2 with ink at (0, 0) and (1, 1), placed at (10, 138), so ink falls on (10, 138)
// and (11, 139).
TEST(OverlayPainter, HelpTextInWhiteOutlinedInBlackAtTheBottomLeftInCropModeOnly) {
    TextMask mask{3, 2, {1, 0, 0, 0, 1, 0}};
    EXPECT_EQ(HelpTextTopLeft(kScreen, 2), (ScreenPoint{10, 138}));
    const std::array<uint8_t, 3> white{0xFF, 0xFF, 0xFF}, black{0, 0, 0};
    for (bool crop : {true, false}) {
        // A white picture under the text: the outline is what keeps it readable.
        RgbImage frozen = MakeRgbImage(kScreen.width, kScreen.height);
        std::fill(frozen.pixels.begin(), frozen.pixels.end(), uint8_t(0xFF));
        // Only the red byte of pixel (20, 145) is changed, so the final check shows that painting
        // copies frozen pixels far from the text unchanged.
        frozen.row(145)[3 * 20] = 0x12;  // far from the text: stays as it was
        CaptureOverlayLogic logic(crop ? OverlaySetup::Crop({20, 20}) : OverlaySetup::Region(false), kScreen);
        logic.Open();
        const OverlayPicture picture = PaintAll(logic, frozen, {0, &mask});
        // The loop covers every neighbour of both ink pixels. In crop mode the neighbours that are
        // not ink turn black; without crop mode nothing is drawn, so the whole block stays white.
        for (int32_t y = 136; y < 142; ++y)
            for (int32_t x = 8; x < 14; ++x) {
                const bool ink = (x == 10 && y == 138) || (x == 11 && y == 139);
                const auto near = [x, y](int32_t ix, int32_t iy) {
                    return std::abs(x - ix) <= 1 && std::abs(y - iy) <= 1;
                };
                const bool outline = !ink && (near(10, 138) || near(11, 139));
                EXPECT_EQ(PixelOf(picture, x, y), crop && outline ? black : white) << x << "," << y << " " << crop;
            }
        EXPECT_EQ(PixelOf(picture, 20, 145), PixelOf(frozen, 20, 145));
    }
}

// The raw capture is placed centred on a grey 0x80 canvas of screen size and cut where it
// overhangs.
TEST(CropCanvas, TheRawCaptureCentredOnGreyAndCutAtTheEdges) {
    struct Case {
        ScreenSize raw;
        ScreenPoint at;
    };
    // Offsets: (200 − 20) / 2 = 90 and (150 − 10) / 2 = 70; 21 × 11 rounds down to (89, 69); 300 ×
    // 170 starts at (-50, -10).
    for (const Case& c : std::vector<Case>{{{20, 10}, {90, 70}}, {{21, 11}, {89, 69}}, {{300, 170}, {-50, -10}}}) {
        const RgbImage raw = PatternImage(c.raw.width, c.raw.height);
        const RgbImage canvas = BuildCropCanvas(raw, kScreen);
        ASSERT_EQ(canvas.width, kScreen.width);
        ASSERT_EQ(canvas.height, kScreen.height);
        for (int32_t y = 0; y < kScreen.height; ++y)
            for (int32_t x = 0; x < kScreen.width; ++x) {
                const int32_t rx = x - c.at.x, ry = y - c.at.y;
                const bool onImage = rx >= 0 && ry >= 0 && rx < raw.width && ry < raw.height;
                const std::array<uint8_t, 3> grey{0x80, 0x80, 0x80};
                ASSERT_EQ(PixelOf(canvas, x, y), onImage ? PixelOf(raw, rx, ry) : grey);
            }
    }
}

TEST(CopyScreenArea, TheChosenPixelsExactlyAndBlackBeyondTheFrozenImage) {
    const RgbImage frozen = PatternImage(kScreen.width, kScreen.height);
    // The area is 20 × 10 and reaches 10 columns past the 200-pixel frozen width.
    const RgbImage picture = CopyScreenArea(frozen, {190, 140, 210, 150});
    ASSERT_EQ(picture.width, 20);
    ASSERT_EQ(picture.height, 10);
    EXPECT_EQ(PixelOf(picture, 0, 0), PixelOf(frozen, 190, 140));
    EXPECT_EQ(PixelOf(picture, 9, 9), PixelOf(frozen, 199, 149));
    // Column 10 of the copy maps to screen x = 200, beyond the frozen image, so it must be black.
    EXPECT_EQ(PixelOf(picture, 10, 0), (std::array<uint8_t, 3>{0, 0, 0}));
}

}  // namespace

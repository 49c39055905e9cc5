/*
 * Tests the feather, buttonize, border, emboss and shadow effects in two ways. First it pins exact
 * pixels on small flat or random pictures. Then it checks that each fast path gives byte-for-byte
 * the same result as the matching function in the reference namespace, over a grid of picture
 * sizes and background colours. The helpers build flat pictures, read one pixel, pack a colour
 * into the uint32_t form the effects take, and darken a colour with a floor at 0. The last test
 * starts this same binary again with GRABORA_THREADS=1, so the results split into bands across
 * threads are also compared with a run on one thread.
 */
#include "image/ShapeEffects.h"
#include "image/ShapeEffectsReference.h"

#include "codec/ParallelRows.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
using Colour = std::array<uint8_t, 3>;

// Writes channel i % 3 to byte i, which puts the colour on every pixel when rows hold three bytes
// per pixel with nothing in between.
RgbImage Flat(int32_t width, int32_t height, Colour colour) {
    RgbImage image = MakeRgbImage(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = colour[i % 3];
    return image;
}

Colour PixelAt(const RgbImage& image, int32_t x, int32_t y) {
    // The offset is computed in size_t, so x * 3 does not overflow int32 on wide pictures.
    const uint8_t* p = image.row(y) + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

// The shadow on a share of the picture: the canvas is a new one, the picture stays as it was.
RgbImage Shadowed(RgbImage picture, uint32_t backColor) {
    AddShadow(picture, backColor);
    return picture;
}

uint32_t ColorRef(Colour c) {
    // Red goes in the low byte: {10, 100, 255} packs to 0xFF640A, the layout the entries of
    // kBackColors are read in.
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
}

Colour Darker(Colour c, int by) {
    // Each channel has a floor of 0, so {200, 150, 1} darkened by 2 is {198, 148, 0}.
    return {uint8_t(std::max(0, c[0] - by)), uint8_t(std::max(0, c[1] - by)), uint8_t(std::max(0, c[2] - by))};
}

// Pictures from 1 x 1 to a few hundred pixels, noise and flat areas.
struct Case {
    int32_t width, height;
    bool noise;
};
// Covers single pixels, single rows and columns, sizes under 4 on a side, and widths and heights
// past 256.
const Case kCases[] = {{1, 1, true},   {1, 9, true},    {9, 1, false},    {2, 2, true},     {2, 7, false},
                       {3, 3, true},   {7, 2, true},    {16, 9, false},   {33, 64, true},   {101, 77, false},
                       {140, 3, true}, {3, 140, false}, {300, 201, true}, {257, 310, false}};

// Every class of background: black, white, grey, each primary, mixed, near the ends.
const uint32_t kBackColors[] = {0x000000, 0xFFFFFF, 0x808080, 0x0000FF, 0x00FF00, 0xFF0000, 0x01FE7F, 0x3A7FC4};

// Each call gets a new seed from the caller, so every comparison runs on a different picture.
RgbImage CasePicture(const Case& c, uint32_t seed) {
    return c.noise ? RandomImage(c.width, c.height, seed) : FlatAreasImage(c.width, c.height, seed);
}

// The label is attached to failures; the background is printed in decimal.
std::string Describe(const Case& c, uint32_t back = 0) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.noise ? " noise" : " flat") + " back " +
           std::to_string(back);
}
}  // namespace

// Each zero side is tried alone and both together. Emboss gets a null mask because there are no
// pixels to shade. Every effect must keep the dimensions and leave the buffer empty.
TEST(ShapeEffects, PicturesWithoutPixelsAreLeftAlone) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
        RgbImage image = MakeRgbImage(w, h);
        ApplyFeather(image, 0xFFFFFF);
        ApplyButtonize(image);
        AddBorder(image);
        Emboss(image, nullptr, 45, 30, 255, 75);
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Even the centre, far from any edge, comes out one level darker than pure white.
TEST(Feather, WhiteOnWhiteLosesOneLevelEverywhere) {
    RgbImage image = Flat(3, 3, {255, 255, 255});
    ApplyFeather(image, 0xFFFFFF);
    EXPECT_EQ(image.pixels, Flat(3, 3, {254, 254, 254}).pixels);
}

TEST(Feather, PictureOnePixelHighOrWideBecomesTheBackground) {
    const Colour back = {10, 100, 255};
    // Each channel is 255 * c >> 8: 10 gives 9, 100 gives 99, and 255 gives 254. The random
    // content of a picture one pixel thick is wiped out entirely.
    const Colour expected = {uint8_t(255 * 10 >> 8), uint8_t(255 * 100 >> 8), uint8_t(255 * 255 >> 8)};
    for (auto [w, h] : {std::pair{6, 1}, {1, 6}, {1, 1}}) {
        RgbImage image = RandomImage(w, h, 3);
        ApplyFeather(image, ColorRef(back));
        EXPECT_EQ(image.pixels, Flat(w, h, expected).pixels) << w << "x" << h;
    }
}

// All four corners become pure black, while the centre only loses the one level seen on white.
TEST(Feather, BlackBackgroundBlackensTheCornersAndKeepsTheCentre) {
    RgbImage image = Flat(40, 30, {255, 255, 255});
    ApplyFeather(image, 0x000000);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}})
        EXPECT_EQ(PixelAt(image, x, y), Colour({0, 0, 0}));
    EXPECT_EQ(PixelAt(image, 20, 15), Colour({254, 254, 254}));
}

// Only channel 0 is checked at the middle of each edge, at depths 0 to band - 1.
TEST(Buttonize, LightsTopAndLeftBandsAndDarkensBottomAndRightOnAFlatPicture) {
    const Colour grey = {128, 128, 128};
    const int32_t w = 100, h = 80, band = 5;
    RgbImage image = Flat(w, h, grey);
    ApplyButtonize(image);
    for (int32_t i = 0; i < band; ++i) {
        EXPECT_GT(PixelAt(image, i, h / 2)[0], 128) << "left " << i;
        EXPECT_GT(PixelAt(image, w / 2, i)[0], 128) << "top " << i;
        EXPECT_LT(PixelAt(image, w - 1 - i, h / 2)[0], 128) << "right " << i;
        EXPECT_LT(PixelAt(image, w / 2, h - 1 - i)[0], 128) << "bottom " << i;
    }
    // ASSERT stops at the first interior pixel that changed instead of reporting thousands of
    // them.
    for (int32_t y = band; y < h - band; ++y)
        for (int32_t x = band; x < w - band; ++x) ASSERT_EQ(PixelAt(image, x, y), grey) << x << "," << y;
}

TEST(Border, BlackensTheOutermostPixels) {
    // At 1 x 1 and 2 x 2 every pixel lies on the edge, so the whole picture turns black.
    for (auto [w, h] : {std::pair{1, 1}, {2, 2}}) {
        RgbImage image = Flat(w, h, {9, 200, 77});
        AddBorder(image);
        EXPECT_EQ(image.pixels, Flat(w, h, {0, 0, 0}).pixels) << w << "x" << h;
    }
    const RgbImage original = RandomImage(5, 4, 8);
    RgbImage image = original;
    AddBorder(image);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const bool edge = x == 0 || y == 0 || x == 4 || y == 3;
            EXPECT_EQ(PixelAt(image, x, y), edge ? Colour({0, 0, 0}) : PixelAt(original, x, y)) << x << "," << y;
        }
    }
}

// The canvas adds 20 to each side of the picture, and the picture is copied unchanged to offset
// 7,7.
TEST(Shadow, CanvasIsTwentyPixelsLargerWithThePictureAtSevenSeven) {
    const RgbImage picture = RandomImage(100, 50, 4);
    const Colour back = {200, 150, 1};
    const RgbImage canvas = Shadowed(picture, ColorRef(back));
    ASSERT_EQ(canvas.width, 120);
    ASSERT_EQ(canvas.height, 70);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x)
            ASSERT_EQ(PixelAt(canvas, x + 7, y + 7), PixelAt(picture, x, y)) << x << "," << y;
    // Away from the shadow: the background less 2, less 1 within 9 rows of the top and bottom.
    EXPECT_EQ(PixelAt(canvas, 119, 0), Darker(back, 1));
    // Column 0 at row 35 is left of the picture and above the shadow, in the band that loses 2.
    EXPECT_EQ(PixelAt(canvas, 0, 35), Darker(back, 2));
    EXPECT_EQ(PixelAt(canvas, 3, 69), Darker(back, 1));
    // The shadow lies 3 pixels right and down of the picture and fades outwards.
    // Beside the picture the mask is about 53, which takes a background channel of 200 to 0.
    EXPECT_EQ(PixelAt(canvas, 107, 35), Colour({0, 0, 0}));
    EXPECT_EQ(PixelAt(canvas, 35, 57), Colour({0, 0, 0}));
    for (int32_t x = 107; x < 119; ++x) EXPECT_LE(PixelAt(canvas, x, 35)[0], PixelAt(canvas, x + 1, 35)[0]) << x;
    for (int32_t y = 57; y < 69; ++y) EXPECT_LE(PixelAt(canvas, 35, y)[0], PixelAt(canvas, 35, y + 1)[0]) << y;
    // A strict inequality, so the fade really changes across the shadow rather than staying flat.
    EXPECT_LT(PixelAt(canvas, 108, 35)[0], PixelAt(canvas, 116, 35)[0]);
}

// Even a single pixel gets the full 20-pixel margin and the 7,7 offset.
TEST(Shadow, OnePixelPictureSitsAtSevenSevenOfATwentyOneSquare) {
    const RgbImage picture = Flat(1, 1, {1, 2, 3});
    const RgbImage canvas = Shadowed(picture, 0xFFFFFF);
    ASSERT_EQ(canvas.width, 21);
    ASSERT_EQ(canvas.height, 21);
    EXPECT_EQ(PixelAt(canvas, 7, 7), Colour({1, 2, 3}));
}

// With a black background, neither the darkening nor the shadow can go below 0, so everything off
// the picture is 0. The picture itself is still copied exactly.
TEST(Shadow, BlackBackgroundGivesABlackCanvas) {
    const RgbImage picture = Flat(30, 20, {255, 255, 255});
    const RgbImage canvas = Shadowed(picture, 0x000000);
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            const bool onPicture = x >= 7 && x < 37 && y >= 7 && y < 27;
            ASSERT_EQ(PixelAt(canvas, x, y), onPicture ? Colour({255, 255, 255}) : Colour({0, 0, 0})) << x << "," << y;
        }
}

// A side of 0 leaves a canvas of only background, darkened by the blur of an all-white mask.
TEST(Shadow, PictureWithoutPixelsGivesABackgroundCanvas) {
    const Colour back = {255, 1, 128};
    for (auto [w, h] : {std::pair{0, 0}, {0, 50}, {50, 0}}) {
        const RgbImage canvas = Shadowed(MakeRgbImage(w, h), ColorRef(back));
        ASSERT_EQ(canvas.width, w + 20);
        ASSERT_EQ(canvas.height, h + 20);
        for (int32_t y = 0; y < canvas.height; ++y) {
            // On the 20 x 20 canvas of the 0 x 0 case, rows 0 to 8 and 11 to 19 lose 1 and rows 9
            // and 10 lose 2. For the background {255, 1, 128}, losing 2 gives {253, 0, 126}.
            const Colour expected = Darker(back, y < 9 || y >= canvas.height - 9 ? 1 : 2);
            for (int32_t x = 0; x < canvas.width; ++x)
                ASSERT_EQ(PixelAt(canvas, x, y), expected) << w << "x" << h << " at " << x << "," << y;
        }
    }
}

// Every pair of case and background gets its own seed. FirstDifference returns an empty string
// when the images match.
TEST(ShapeEffectsFastPath, FeatherMatchesThePlainOneForEveryBackground) {
    uint32_t seed = 100;
    for (const Case& c : kCases) {
        for (uint32_t back : kBackColors) {
            const RgbImage original = CasePicture(c, seed++);
            RgbImage fast = original, plain = original;
            ApplyFeather(fast, back);
            reference::ApplyFeather(plain, back);
            ASSERT_EQ(FirstDifference(fast, plain), "") << Describe(c, back);
        }
    }
}

TEST(ShapeEffectsFastPath, ButtonizeAndBorderMatchThePlainOnes) {
    uint32_t seed = 200;
    for (const Case& c : kCases) {
        const RgbImage original = CasePicture(c, seed++);
        RgbImage fast = original, plain = original;
        ApplyButtonize(fast);
        reference::ApplyButtonize(plain);
        ASSERT_EQ(FirstDifference(fast, plain), "") << "buttonize " << Describe(c);
        // The border is compared on the already buttonized pictures, so the two effects are
        // checked as a chain.
        AddBorder(fast);
        reference::AddBorder(plain);
        ASSERT_EQ(FirstDifference(fast, plain), "") << "border " << Describe(c);
    }
}

TEST(ShapeEffectsFastPath, EmbossMatchesThePlainOneOnAnyMask) {
    // The generator has a fixed seed, so masks and light settings repeat from run to run.
    std::mt19937 random(7);
    uint32_t seed = 300;
    for (const Case& c : kCases) {
        // Noise, runs of repeated rows (whose shading is shared), and the program's light.
        for (int kind = 0; kind < 3; ++kind) {
            // One mask byte per pixel, in row order.
            std::vector<uint8_t> mask(size_t(c.width) * size_t(c.height));
            for (size_t i = 0; i < mask.size(); ++i) {
                // For kind 1, each byte after the first row copies the byte above it, except when
                // random() % 8 is 0, which happens about one time in eight.
                const bool repeatRow = kind == 1 && i >= size_t(c.width) && random() % 8 != 0;
                // Kind 2 keeps mask values within 0 to 3, so neighbouring mask values stay close.
                mask[i] = repeatRow ? mask[i - size_t(c.width)] : uint8_t(random() % (kind == 2 ? 4 : 256));
            }
            // The random settings go past their usual ranges: azimuth -360 to 359, elevation -90
            // to 89, intensity 0 to 599 and strength 0 to 299.
            const int32_t azimuth = kind == 2 ? 45 : int32_t(random() % 720) - 360;
            const int32_t elevation = kind == 2 ? 30 : int32_t(random() % 180) - 90;
            const int32_t intensity = kind == 2 ? 255 : int32_t(random() % 600);
            const int32_t strength = kind == 2 ? 75 : int32_t(random() % 300);
            const RgbImage original = CasePicture(c, seed++);
            RgbImage fast = original, plain = original;
            Emboss(fast, mask.data(), azimuth, elevation, intensity, strength);
            reference::Emboss(plain, mask.data(), azimuth, elevation, intensity, strength);
            ASSERT_EQ(FirstDifference(fast, plain), "") << Describe(c) << " kind " << kind;
        }
    }
}

TEST(ShapeEffectsFastPath, ShadowMatchesThePlainOneForEveryBackground) {
    uint32_t seed = 400;
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    // The shadow, unlike the other effects, turns a picture without pixels into a whole canvas, so
    // zero-side cases are added here.
    cases.push_back({0, 0, true});
    cases.push_back({0, 13, true});
    cases.push_back({13, 0, true});
    for (const Case& c : cases) {
        for (uint32_t back : kBackColors) {
            const RgbImage original = CasePicture(c, seed++);
            // The reference takes the picture as const and returns the new canvas, so one expected
            // canvas serves both branches below.
            const RgbImage expected = reference::AddShadow(original, back);
            // A shared picture goes onto a new canvas; one with bytes of its own grows in place.
            ASSERT_EQ(FirstDifference(Shadowed(original, back), expected), "") << Describe(c, back);
            RgbImage own = original;
            // Once detached, the copy no longer shares bytes with the original, which sends
            // AddShadow down the in-place branch.
            own.pixels.Detach();
            AddShadow(own, back);
            ASSERT_EQ(FirstDifference(own, expected), "") << Describe(c, back) << " in place";
        }
    }
}

// The fast paths split rows over the cores; run the comparisons again on one thread.
TEST(ShapeEffectsFastPath, OneThreadGivesTheSamePicturesAsSeveral) {
    // The child process sets this variable, so this check, together with the -*OneThread* filter,
    // keeps the test from starting itself again.
    if (const char* threads = std::getenv("GRABORA_THREADS"); threads && std::string(threads) == "1")
        GTEST_SKIP() << "already running on one thread";
    // Asks whether a picture of 300 rows, 900 bytes each, would be split. If not, a run on one
    // thread could not differ.
    if (ParallelBandCount(300, 300 * 3) < 2) GTEST_SKIP() << "one core: the pictures are never split into bands";
    const TempDir temp;
    const std::string log = temp.file("one-thread.log");
    // Starts the running test binary again through /proc/<pid>/exe, so this needs Linux procfs.
    // The child runs only the shape-effect and Gaussian-blur fast-path comparisons, and its output
    // goes into the temporary log.
    const std::string command = "GRABORA_THREADS=1 /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter='ShapeEffectsFastPath.*:GaussianBlurFastPath.*-*OneThread*' > " +
                                log;
    const int status = RunCommand(command);
    const std::vector<uint8_t> output = ReadBytes(log);
    // A nonzero status means a comparison failed on one thread; the child's log is printed as the
    // failure message.
    EXPECT_EQ(status, 0) << std::string(output.begin(), output.end());
}

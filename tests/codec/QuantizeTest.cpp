// Colour reduction: palette order, heap tie rules, error diffusion and the fast passes
// against the plain reference.

#include "codec/ImgKit.h"
#include "codec/QuantizeReference.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

struct Rgb {
    int red, green, blue;
};

RgbImage ImageOf(int width, int height, const std::vector<Rgb>& pixels) {
    RgbImage image = MakeRgbImage(width, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        image.pixels[i * 3] = uint8_t(pixels[i].red);
        image.pixels[i * 3 + 1] = uint8_t(pixels[i].green);
        image.pixels[i * 3 + 2] = uint8_t(pixels[i].blue);
    }
    return image;
}

Rgb Grey(int value) {
    return {value, value, value};
}

// A palette whose fourth bytes are marked, to see that the reduction leaves them alone.
Palette MarkedPalette() {
    Palette palette;
    for (PaletteEntry& entry : palette) entry = PaletteEntry{1, 2, 3, 0xAB};
    return palette;
}

struct Reduction {
    IndexedImage indices;
    Palette palette = MarkedPalette();
};

Reduction Reduce(const RgbImage& image, int colourCount) {
    Reduction result;
    EXPECT_TRUE(ImgQuantize(image, result.indices, colourCount, result.palette));
    EXPECT_EQ(ImgGetLastError(), kImgOk);
    return result;
}

void ExpectPalette(const Palette& palette, const std::vector<Rgb>& colours) {
    for (size_t entry = 0; entry < palette.size(); ++entry) {
        const Rgb expected = entry < colours.size() ? colours[entry] : Rgb{0, 0, 0};
        EXPECT_EQ(std::make_tuple(int(palette[entry].red), int(palette[entry].green), int(palette[entry].blue)),
                  std::make_tuple(expected.red, expected.green, expected.blue))
            << "palette entry " << entry;
        EXPECT_EQ(palette[entry].reserved, 0xAB) << "palette entry " << entry;
    }
}

TEST(Quantize, RedAndBlueKeepExactlyTheirColoursRedFirst) {
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    const RgbImage image = ImageOf(3, 2, {blue, red, red, red, blue, blue});
    const Reduction result = Reduce(image, 256);
    ExpectPalette(result.palette, {red, blue});
    EXPECT_EQ(result.indices.width, 3);
    EXPECT_EQ(result.indices.height, 2);
    EXPECT_EQ(result.indices.indices, (std::vector<uint8_t>{1, 0, 0, 0, 1, 1}));
}

// Fewer cells than colours asked: one entry per cell, in depth-first order (higher child
// bits first), exact colours map to themselves.
TEST(Quantize, TwoByTwoWithFewColoursKeepsThemInTreeOrder) {
    const Rgb dark{10, 20, 30}, brown{200, 100, 50}, blue{0, 0, 255};
    const Reduction result = Reduce(ImageOf(2, 2, {dark, brown, dark, blue}), 256);
    ExpectPalette(result.palette, {brown, blue, dark});
    EXPECT_EQ(result.indices.indices, (std::vector<uint8_t>{2, 0, 2, 1}));
}

TEST(Quantize, EntryIsTheRoundedAverageOfItsCell) {
    // 8 and 15 share a cell: (8 + 15 + 15 + 8 + 2) / 4 = 12.
    const Reduction result = Reduce(ImageOf(2, 2, {Grey(8), Grey(15), Grey(15), Grey(8)}), 256);
    ExpectPalette(result.palette, {Grey(12)});
    EXPECT_EQ(result.indices.indices, (std::vector<uint8_t>(4, 0)));
}

// Worked by hand. Palette: cell 8..15 averages (54 + 3) / 6 = 9 and comes first (higher child bit),
// cell 0..7 is 0. Row 0 runs left to right: the pixel 8 at x = 1 leaves error -1; at x = 2
// it arrives as -1 >> 1 = -1, so 8 becomes 7 and maps to 0 (error 7); x = 3 gets 11 + 3.
// Row 1 runs right to left, each pixel taking half of (error above + error before).
TEST(Quantize, ErrorDiffusionRunsSerpentineWithHalfTheSummedErrors) {
    const RgbImage image = ImageOf(4, 2,
                                   {Grey(0), Grey(8), Grey(8), Grey(11),  //
                                    Grey(11), Grey(8), Grey(8), Grey(0)});
    const Reduction result = Reduce(image, 256);
    ExpectPalette(result.palette, {Grey(9), Grey(0)});
    EXPECT_EQ(result.indices.indices, (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 1}));
}

// Three single pixels in different top-level branches, reduced to two. All keys are 1: the
// heap keeps leaf order on ties and sifts to the left child on equal children, so black is
// folded first (its ancestors climb to the root), then blue joins the root and red stays.
// Black and blue then share the root colour (0, 0, (255 + 1) / 2).
TEST(Quantize, HeapFoldsTheFirstOfEqualSubtreesAndPrefersTheLeftChild) {
    const RgbImage image = ImageOf(3, 1, {{0, 0, 0}, {0, 0, 255}, {255, 0, 0}});
    const Reduction result = Reduce(image, 2);
    ExpectPalette(result.palette, {{255, 0, 0}, {0, 0, 128}});
    EXPECT_EQ(result.indices.indices, (std::vector<uint8_t>{1, 1, 0}));
}

TEST(Quantize, SixteenColourModeStopsAtSixteenEntries) {
    const RgbImage image = RandomImage(67, 45, 7);
    const Reduction result = Reduce(image, 16);
    for (uint8_t index : result.indices.indices) EXPECT_LT(index, 16);
    std::set<std::tuple<int, int, int>> colours;
    for (int entry = 0; entry < 16; ++entry)
        colours.insert({result.palette[entry].red, result.palette[entry].green, result.palette[entry].blue});
    EXPECT_GT(colours.size(), 8u);
    for (int entry = 16; entry < 256; ++entry) {
        EXPECT_EQ(std::make_tuple(result.palette[entry].red, result.palette[entry].green, result.palette[entry].blue),
                  std::make_tuple(0, 0, 0));
        EXPECT_EQ(result.palette[entry].reserved, 0xAB);
    }
}

TEST(Quantize, ColourCountIsLimitedToOneThrough256) {
    const RgbImage image = RandomImage(20, 20, 3);
    const Reduction one = Reduce(image, 1), none = Reduce(image, 0);
    EXPECT_EQ(none.indices.indices, one.indices.indices);
    EXPECT_EQ(std::vector<uint8_t>(one.indices.indices.size(), 0), one.indices.indices);
    const Reduction many = Reduce(image, 5000), all = Reduce(image, 256);
    EXPECT_EQ(many.indices.indices, all.indices.indices);
}

TEST(Quantize, EmptyPictureGivesNoIndicesAndABlackPalette) {
    const Reduction result = Reduce(MakeRgbImage(0, 5), 256);
    EXPECT_TRUE(result.indices.indices.empty());
    ExpectPalette(result.palette, {});
}

TEST(Quantize, InconsistentPictureIsRefusedAndOutputsStayUntouched) {
    RgbImage image = RandomImage(4, 4, 1);
    image.pixels.resize(image.pixels.size() - 1);
    IndexedImage indices{1, 1, {42}};
    Palette palette = MarkedPalette();
    EXPECT_FALSE(ImgQuantize(image, indices, 256, palette));
    EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    EXPECT_EQ(indices.indices, std::vector<uint8_t>{42});
    EXPECT_EQ(palette[0].red, 3);
}

// More than 2^24 white pixels: the channel sums pass 2^32, and the colour must still be white.
TEST(Quantize, ChannelSumsOfHugePicturesDoNotWrap) {
    RgbImage image = MakeRgbImage(4200, 4200);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t(255));
    const Reduction result = Reduce(image, 256);
    ExpectPalette(result.palette, {Grey(255)});
}

// Smooth ramps with a little noise: errors keep travelling along rows and down columns.
RgbImage NoisyGradient(int width, int height, uint32_t seed) {
    const RgbImage noise = RandomImage(width, height, seed);
    RgbImage image = MakeRgbImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = (size_t(y) * width + x) * 3;
            image.pixels[at] = uint8_t(x * 255 / width ^ (noise.pixels[at] & 7));
            image.pixels[at + 1] = uint8_t(y * 255 / height ^ (noise.pixels[at + 1] & 3));
            image.pixels[at + 2] = uint8_t((x + y) * 127 / (width + height) + (noise.pixels[at + 2] & 15));
        }
    return image;
}

TEST(Quantize, FastPassesMatchThePlainReference) {
    enum Kind { kNoise, kFlat, kGradient };
    struct Case {
        int width, height, colours;
        Kind kind;
    };
    const Case cases[] = {{1, 1, 256, kNoise},     {1, 37, 256, kGradient},    {53, 1, 16, kNoise},
                          {2, 2, 1, kNoise},       {64, 48, 256, kNoise},      {97, 61, 16, kGradient},
                          {131, 77, 256, kFlat},   {200, 150, 16, kFlat},      {33, 190, 2, kGradient},
                          {300, 200, 256, kNoise}, {640, 360, 256, kGradient}, {17, 13, 100, kNoise},
                          {512, 300, 256, kFlat},  {256, 256, 16, kNoise}};
    uint32_t seed = 1;
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 4; ++repeat, ++seed) {
            const RgbImage image = c.kind == kFlat    ? FlatAreasImage(c.width, c.height, seed)
                                   : c.kind == kNoise ? RandomImage(c.width, c.height, seed)
                                                      : NoisyGradient(c.width, c.height, seed);
            Reduction fast, plain;
            ASSERT_TRUE(ImgQuantize(image, fast.indices, c.colours, fast.palette));
            ASSERT_TRUE(QuantizeReference(image, plain.indices, c.colours, plain.palette));
            SCOPED_TRACE(testing::Message()
                         << c.width << "x" << c.height << " colours " << c.colours << " seed " << seed);
            ASSERT_EQ(fast.indices.indices, plain.indices.indices);
            for (int entry = 0; entry < 256; ++entry) {
                ASSERT_EQ(fast.palette[entry].red, plain.palette[entry].red);
                ASSERT_EQ(fast.palette[entry].green, plain.palette[entry].green);
                ASSERT_EQ(fast.palette[entry].blue, plain.palette[entry].blue);
            }
        }
    }
}

}  // namespace

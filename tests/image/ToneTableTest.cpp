/*
 * Tests ToneTable in three parts. First the table builders: levels and brightness/contrast tables
 * are pinned at chosen entries, including amounts out of range, 32-bit extremes and a NaN gamma.
 * Then automatic levels, which counts each pixel's largest channel into a histogram, picks an
 * input range from it and applies the resulting levels table. Then the per-pixel filters,
 * desaturate and colour boost. A Build call fills the 256-entry mapping, and Apply then replaces
 * every byte of the picture through it. The fast paths are compared with ToneReference, and the
 * split into bands is compared with one ToneKernels call over the whole buffer.
 */
#include "image/ToneTable.h"

#include "codec/ParallelRows.h"
#include "image/ToneKernels.h"
#include "image/ToneReference.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Maps every value to itself: the table expected when a build changes nothing.
std::array<uint32_t, 256> IdentityMapping() {
    std::array<uint32_t, 256> identity{};
    for (uint32_t i = 0; i < 256; ++i) identity[i] = i;
    return identity;
}

// Returns a copy of the mapping, so the temporary table can go away.
std::array<uint32_t, 256> BrightnessContrast(int32_t brightness, int32_t contrast) {
    ToneTable table;
    table.BuildBrightnessContrast(brightness, contrast);
    return table.mapping();
}

std::array<uint32_t, 256> Levels(int32_t inLow, int32_t inHigh, int32_t outLow, int32_t outHigh, double gamma) {
    ToneTable table;
    table.BuildLevels(inLow, inHigh, outLow, outHigh, gamma);
    return table.mapping();
}

RgbImage PixelsOf(std::initializer_list<std::array<uint8_t, 3>> colours) {
    // A single row with one pixel per colour, in the order given.
    RgbImage image = MakeRgbImage(int64_t(colours.size()), 1);
    size_t i = 0;
    for (const auto& colour : colours)
        for (uint8_t channel : colour) image.pixels[i++] = channel;
    return image;
}

// Noise squeezed into low .. high, so automatic levels finds ranges other than 0 .. 255.
RgbImage NoiseBetween(int32_t width, int32_t height, uint32_t seed, int low, int high) {
    RgbImage image = RandomImage(width, height, seed);
    // The modulo folds each byte into low to high: with 10 to 20, a byte of 200 becomes 10 + 200 %
    // 11 = 12.
    for (uint8_t& channel : image.pixels) channel = uint8_t(low + channel % (high - low + 1));
    return image;
}

// Sizes from one pixel up to a few hundred, with odd widths and single rows and columns.
std::vector<std::pair<int32_t, int32_t>> TestSizes(uint32_t seed, int count) {
    // The fixed edge shapes come first; then random sides of 1 to 300 are added until there are
    // count sizes.
    std::vector<std::pair<int32_t, int32_t>> sizes{{1, 1}, {1, 7}, {9, 1}, {3, 2}};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> side(1, 300);
    while (int(sizes.size()) < count) sizes.emplace_back(side(random), side(random));
    return sizes;
}
}  // namespace

// ---- table builders ----

TEST(ToneTableLevels, IdentityWithoutGammaLeavesThePictureUnchanged) {
    // A gamma of 0 counts as no gamma here, so the full ranges give exactly the identity.
    EXPECT_EQ(Levels(0, 255, 0, 255, 0), IdentityMapping());
    ToneTable table;
    table.BuildLevels(0, 255, 0, 255, 0);
    RgbImage image = RandomImage(31, 17, 5);
    const RgbImage original = image;
    table.Apply(image);
    EXPECT_EQ(FirstDifference(image, original), "");
}

TEST(ToneTableLevels, PinsEntriesOfTheLevelsRules) {
    struct Case {
        int32_t inLow, inHigh, outLow, outHigh;
        double gamma;
        int index;
        uint32_t entry;
    } const cases[] = {
        {0, 255, 0, 255, 2.0, 64, 128},  // 127.75 rounds to 128
        {0, 255, 0, 255, 0.5, 128, 64},  // 255 * (128/255)^2 = 64.25
        {0, 255, 0, 255, 1.8, 1, 12},    // dark end lifted: 11.74
        {100, 100, 0, 255, 0, 100, 0},   // equal input bounds: no division, a hard step at 100
        {100, 100, 0, 255, 0, 101, 255},
        {10, 20, 0, 255, 2.0, 5, 0},     // below the input range the root is taken of -f: negative
        {10, 20, 0, 255, 2.0, 15, 180},  // sqrt(0.5) * 255 = 180.3
        {10, 20, 0, 255, 2.0, 25, 255},  // above the range it keeps growing, then clamps
        {0, 255, 255, 0, 0, 0, 255},     // reversed output range inverts
        {0, 255, 255, 0, 0, 200, 55},
        {0, 255, 50, 60, 0, 128, 55},  // 50 + 10 * 128/255 = 55.02
    };
    // Each case checks one entry of the whole table built from its bounds.
    for (const Case& c : cases)
        EXPECT_EQ(Levels(c.inLow, c.inHigh, c.outLow, c.outHigh, c.gamma)[size_t(c.index)], c.entry)
            << c.inLow << ".." << c.inHigh << " -> " << c.outLow << ".." << c.outHigh << " gamma " << c.gamma << " at "
            << c.index;
}

TEST(ToneTableLevels, ExtremeBoundsAndGammasGiveDefinedTables) {
    // The spans of 32-bit bounds do not fit 32 bits; the range here is just over half the
    // number line, so every entry lands on the middle.
    const auto wide = Levels(kInt32Min, kInt32Max, 0, 255, 0);
    // Every one of the 256 entries must be 128, not just a sample.
    for (uint32_t entry : wide) EXPECT_EQ(entry, 128u);
    // An output range spanning all of int32 still gives 0 and 255 at the ends.
    EXPECT_EQ(Levels(0, 255, kInt32Min, kInt32Max, 0)[0], 0u);
    EXPECT_EQ(Levels(0, 255, kInt32Min, kInt32Max, 0)[255], 255u);
    // A tiny gamma drives the power to 0 below 1 and to infinity above it.
    const auto steep = Levels(0, 100, 0, 255, 1e-300);
    // 99/100 below 1 goes to 0, exactly 1 gives full output, and 101 overflows to infinity and is
    // clamped to 255.
    EXPECT_EQ(steep[99], 0u);
    EXPECT_EQ(steep[100], 255u);
    EXPECT_EQ(steep[101], 255u);
    // Infinity times an empty output range is NaN: entry 0.
    EXPECT_EQ(Levels(0, 100, 7, 7, 1e-300)[101], 0u);
    // A NaN gamma (a damaged preset) gives NaN everywhere except at 1 (pow(1, NaN) is 1).
    const auto notANumber = Levels(0, 255, 0, 255, std::numeric_limits<double>::quiet_NaN());
    // Entries 0 to 254 are NaN and therefore 0; entry 255 is the ratio 1.
    for (int i = 0; i < 255; ++i) EXPECT_EQ(notANumber[size_t(i)], 0u) << i;
    EXPECT_EQ(notANumber[255], 255u);
}

TEST(ToneTableBrightnessContrast, NeutralAmountsGiveTheIdentity) {
    EXPECT_EQ(BrightnessContrast(0, 0), IdentityMapping());
}

TEST(ToneTableBrightnessContrast, LowestContrastMapsEverythingToMiddleGrey) {
    // A brightness of 90 makes no difference once contrast is at its lowest.
    for (uint32_t entry : BrightnessContrast(0, -127)) EXPECT_EQ(entry, 128u);
    for (uint32_t entry : BrightnessContrast(90, -127)) EXPECT_EQ(entry, 128u);
}

TEST(ToneTableBrightnessContrast, FullBrightnessGivesWhiteAndFullDarknessBlack) {
    for (uint32_t entry : BrightnessContrast(255, 0)) EXPECT_EQ(entry, 255u);
    for (uint32_t entry : BrightnessContrast(-255, 0)) EXPECT_EQ(entry, 0u);
}

// Entries where the single-precision b, c, x, p, m give another whole number than the same
// curve computed in double throughout: they pin the precision of the table.
TEST(ToneTableBrightnessContrast, PinsEntriesThatDependOnSinglePrecision) {
    struct Case {
        int32_t brightness, contrast;
        int index;
        uint32_t entry;  // all-double arithmetic would give the neighbour noted
    } const cases[] = {
        {-20, 19, 64, 52},     // 51
        {14, 111, 108, 60},    // 61
        {-84, -89, 33, 76},    // 75
        {-58, 31, 25, 10},     // 11
        {56, 58, 184, 228},    // 227
        {116, -10, 209, 227},  // 226
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrightnessContrast(c.brightness, c.contrast)[size_t(c.index)], c.entry)
            << "brightness " << c.brightness << " contrast " << c.contrast << " at " << c.index;
}

TEST(ToneTableBrightnessContrast, AmountsBeyondTheirRangeGiveDefinedTables) {
    // Contrast above 0.9 * 127 always uses the exponent 10.
    EXPECT_EQ(BrightnessContrast(0, 128), BrightnessContrast(0, 127));
    EXPECT_EQ(BrightnessContrast(-40, kInt32Max), BrightnessContrast(-40, 127));
    // Brightness far past full saturates both ways.
    for (uint32_t entry : BrightnessContrast(kInt32Max, 0)) EXPECT_EQ(entry, 255u);
    for (uint32_t entry : BrightnessContrast(kInt32Min, 0)) EXPECT_EQ(entry, 0u);
    // Contrast below -127 makes the exponent negative: 0 to the power of it is infinite, so
    // black turns white; far below, the curve becomes an inversion about the middle.
    const auto justBelow = BrightnessContrast(0, -128);
    // 0 maps to 255, 128 to 127 and 255 to 0: close to an inversion already.
    EXPECT_EQ(justBelow[0], 255u);
    EXPECT_EQ(justBelow[128], 127u);
    EXPECT_EQ(justBelow[255], 0u);
    const auto farBelow = BrightnessContrast(0, kInt32Min);
    // A step at 128: everything below becomes white, everything from 128 up black.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(farBelow[size_t(i)], i < 128 ? 255u : 0u) << i;
}

// ---- automatic levels ----

TEST(ToneTableAutoLevels, OneBrightnessStretchesTheMiddleBand) {
    // Every pixel's largest channel is 200: the range would be empty, 124 .. 132 is used.
    RgbImage image = PixelsOf({{200, 200, 200}, {200, 124, 132}, {128, 200, 0}, {131, 125, 200}});
    ToneTable table;
    table.AutoLevels(image, 0);
    // Each of the four pixels has 200 as its largest channel, so bin 200 holds all four.
    EXPECT_EQ(table.histogram()[200], 4u);
    // Stretched over 124 to 132: 128 gives 4/8 * 255 = 127.5, which becomes 128; 131 gives 223;
    // 125 gives 32; and 0 and 200 clamp to the ends.
    EXPECT_EQ(FirstDifference(image, PixelsOf({{255, 255, 255}, {255, 0, 255}, {128, 255, 0}, {223, 32, 255}})), "");
}

TEST(ToneTableAutoLevels, TwoColoursStretchToTheFullRange) {
    RgbImage image = MakeRgbImage(10, 10);
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        // i steps over bytes three at a time, so the first 50 of the 100 pixels are dark.
        const bool dark = i < image.pixels.size() / 2;
        image.pixels[i] = dark ? 10 : 240;
        image.pixels[i + 1] = dark ? 5 : 100;
        image.pixels[i + 2] = dark ? 0 : 50;
    }
    ToneTable table;
    table.AutoLevels(image, 0);
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        const bool dark = i < image.pixels.size() / 2;
        // The range is 10 to 240 from the two largest channels. 100 maps to 90/230 * 255 = 99.8,
        // so 100; 50 maps to 44; and the dark channels clamp to 0.
        const std::array<uint8_t, 3> expected =
            dark ? std::array<uint8_t, 3>{0, 0, 0} : std::array<uint8_t, 3>{255, 100, 44};
        ASSERT_EQ(image.pixels[i], expected[0]) << i / 3;
        ASSERT_EQ(image.pixels[i + 1], expected[1]) << i / 3;
        ASSERT_EQ(image.pixels[i + 2], expected[2]) << i / 3;
    }
}

TEST(ToneTableAutoLevels, IgnoresBrightnessesAtOrBelowATwentiethOfThePeak) {
    struct Case {
        uint32_t brightCount;
        int32_t low, high;
    } const cases[] = {
        {5, 124, 132},  // 100 / 20 = 5: not above the threshold, so only 10 counts
        {6, 10, 240},
    };
    for (const Case& c : cases) {
        std::array<uint32_t, 256> histogram{};
        histogram[10] = 100;
        histogram[240] = c.brightCount;
        // The input range is taken from the histogram alone, without any picture.
        const LevelsInputRange range = AutoLevelsInputRange(histogram);
        EXPECT_EQ(range.low, c.low) << c.brightCount;
        EXPECT_EQ(range.high, c.high) << c.brightCount;
    }
}

TEST(ToneTableAutoLevels, EmptyPictureKeepsTheFullRange) {
    const LevelsInputRange range = AutoLevelsInputRange({});
    EXPECT_EQ(range.low, 0);
    EXPECT_EQ(range.high, 255);
    RgbImage empty;
    ToneTable table;
    // With no pixels, the table falls back to the identity of 0 to 255 and the picture stays
    // empty.
    table.AutoLevels(empty, 0);
    EXPECT_EQ(table.mapping(), IdentityMapping());
    EXPECT_TRUE(empty.empty());
}

// ---- per-pixel filters ----

TEST(ToneTable, EveryFilterLeavesPicturesWithoutPixelsAlone) {
    // A default picture and both zero sides. AutoLevels runs last, with gamma 1.5, after the table
    // has been built reversed.
    for (const RgbImage& original : {RgbImage{}, MakeRgbImage(0, 5), MakeRgbImage(5, 0)}) {
        RgbImage image = original;
        ToneTable table;
        table.BuildLevels(0, 255, 255, 0, 0);
        table.Apply(image);
        table.Desaturate(image);
        table.ColorBoost(image, 100);
        table.AutoLevels(image, 1.5);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width, original.width);
        EXPECT_EQ(image.height, original.height);
    }
}

TEST(ToneTableDesaturate, WeighsTheChannels) {
    RgbImage image = PixelsOf({{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}});
    // Red alone gives 255 * 0.30 = 76.5, which lands on 76; green gives 150.45 and blue 28.05.
    // White stays at 255.
    ToneTable().Desaturate(image);
    // 10 * 0.30 + 20 * 0.59 + 30 * 0.11 = 18.1
    EXPECT_EQ(
        FirstDifference(
            image, PixelsOf({{255, 255, 255}, {0, 0, 0}, {76, 76, 76}, {150, 150, 150}, {28, 28, 28}, {18, 18, 18}})),
        "");
}

TEST(ToneTableDesaturate, MatchesTheDoubleFormulaForEveryColour) {
    // All 2^24 colours, one red value per picture.
    RgbImage fast = MakeRgbImage(256, 256);
    for (int red = 0; red < 256; ++red) {
        for (int green = 0; green < 256; ++green)
            for (int blue = 0; blue < 256; ++blue) {
                uint8_t* p = fast.row(green) + size_t(blue) * 3;
                p[0] = uint8_t(red), p[1] = uint8_t(green), p[2] = uint8_t(blue);
            }
        // The copy is taken before desaturating, so both paths start from the same colours.
        RgbImage reference = fast;
        ToneTable().Desaturate(fast);
        ToneReference::Desaturate(reference);
        ASSERT_EQ(FirstDifference(fast, reference), "") << "red " << red;
    }
}

TEST(ToneTableColorBoost, PushesChannelsApart) {
    struct Case {
        int32_t amount;
        std::array<uint8_t, 3> before, after;
    } const cases[] = {
        {100, {200, 100, 100}, {255, 67, 67}},
        {255, {200, 100, 100}, {200, 100, 100}},  // divisor 0: unchanged
        {0, {200, 100, 100}, {200, 100, 100}},
        {100, {90, 90, 90}, {90, 90, 90}},             // grey stays grey
        {256, {200, 100, 100}, {0, 255, 255}},         // beyond the range the divisor turns negative
        {kInt32Max, {200, 100, 100}, {99, 150, 150}},  // far out each channel nears the mean of the others
        {kInt32Min, {200, 100, 100}, {100, 149, 149}},
        {-255, {200, 100, 100}, {150, 125, 125}},  // negative amounts pull channels together
    };
    // Each case is a single pixel with a fresh table, so no state carries over from the case
    // before.
    for (const Case& c : cases) {
        RgbImage image = PixelsOf({c.before});
        ToneTable().ColorBoost(image, c.amount);
        EXPECT_EQ(FirstDifference(image, PixelsOf({c.after})), "") << "amount " << c.amount;
    }
}

// ---- fast paths against the plain formulas ----

TEST(ToneTableFastPath, ApplyMatchesTheReferenceForEveryBrightnessAndContrast) {
    const RgbImage original = RandomImage(23, 11, 77);
    // All 255 * 255 = 65025 pairs from -127 to 127; ASSERT stops at the first pair that differs.
    for (int32_t brightness = -127; brightness <= 127; ++brightness)
        for (int32_t contrast = -127; contrast <= 127; ++contrast) {
            ToneTable table;
            table.BuildBrightnessContrast(brightness, contrast);
            RgbImage fast = original, reference = original;
            table.Apply(fast);
            ToneReference::Apply(table.mapping(), reference);
            ASSERT_EQ(fast.pixels, reference.pixels) << brightness << " " << contrast;
        }
}

TEST(ToneTableFastPath, ApplyAndAutoLevelsMatchTheReferenceOverSizes) {
    uint32_t seed = 1;
    for (const auto& [width, height] : TestSizes(11, 40)) {
        ++seed;
        // low lies in 0 to 119 and high in low + 1 to 255, so the noise range is never empty.
        const int low = int(seed * 37 % 120), high = low + 1 + int(seed * 53 % (255 - low));
        const RgbImage original =
            seed % 3 == 0 ? FlatAreasImage(width, height, seed) : NoiseBetween(width, height, seed, low, high);
        // Cycles through the gammas 0, 0.7, 1.4 and 2.1; 0 means no gamma.
        const double gamma = (seed % 4) * 0.7;

        RgbImage fast = original, reference = original;
        ToneTable table;
        table.AutoLevels(fast, gamma);
        // The histogram is computed from the unmodified original, since AutoLevels rewrites fast.
        EXPECT_EQ(table.histogram(), ToneReference::ChannelMaximaHistogram(original)) << width << "x" << height;
        EXPECT_EQ(table.mapping(), ToneReference::AutoLevels(reference, gamma)) << width << "x" << height;
        ASSERT_EQ(FirstDifference(fast, reference), "") << width << "x" << height;

        fast = original, reference = original;
        ToneTable gammaOnly;
        // Adding 0.3 gives the gammas 0.3, 1.0, 1.7 and 2.4, none of them 0, so each table has a
        // real gamma curve.
        gammaOnly.BuildLevels(0, 255, 0, 255, gamma + 0.3);
        gammaOnly.Apply(fast);
        ToneReference::Apply(gammaOnly.mapping(), reference);
        ASSERT_EQ(FirstDifference(fast, reference), "") << width << "x" << height;
    }
}

TEST(ToneTableFastPath, ColorBoostMatchesTheReferenceForEveryAmountAndSomeBeyond) {
    // The amounts 0 to 255 plus 11 past both ends make 267 amounts, and one size is drawn for
    // each.
    std::vector<int32_t> amounts;
    for (int32_t amount = 0; amount <= 255; ++amount) amounts.push_back(amount);
    for (int32_t amount : {-1, -255, -256, -100000, 256, 257, 510, 100000, kInt32Min, kInt32Min + 1, kInt32Max})
        amounts.push_back(amount);
    const auto sizes = TestSizes(23, int(amounts.size()));
    for (size_t i = 0; i < amounts.size(); ++i) {
        const auto [width, height] = sizes[i];
        // Odd amounts use random pictures cut to at most 64 x 64; even amounts use flat areas at
        // full size.
        const RgbImage original = i % 2 ? RandomImage(width % 64 + 1, height % 64 + 1, uint32_t(i))
                                        : FlatAreasImage(width, height, uint32_t(i));
        RgbImage fast = original, reference = original;
        ToneTable().ColorBoost(fast, amounts[i]);
        ToneReference::ColorBoost(reference, amounts[i]);
        ASSERT_EQ(FirstDifference(fast, reference), "") << "amount " << amounts[i];
    }
}

TEST(ToneTableFastPath, BoostTableHoldsTheFormulaForEveryChannelAndSum) {
    // Every (channel, sum of the other two) pair occurs in this picture of 256 x 511 pixels.
    RgbImage all = MakeRgbImage(511, 256);
    for (int channel = 0; channel < 256; ++channel)
        for (int sum = 0; sum < 511; ++sum) {
            uint8_t* p = all.row(channel) + size_t(sum) * 3;
            // Splitting the sum into sum / 2 and the rest keeps both bytes at 255 or below; 510
            // splits into 255 and 255.
            p[0] = uint8_t(channel), p[1] = uint8_t(sum / 2), p[2] = uint8_t(sum - sum / 2);
        }
    for (int32_t amount : {1, 37, 100, 254, 300, -7, kInt32Max}) {
        RgbImage fast = all, reference = all;
        ToneTable().ColorBoost(fast, amount);
        ToneReference::ColorBoost(reference, amount);
        ASSERT_EQ(FirstDifference(fast, reference), "") << "amount " << amount;
    }
}

TEST(ToneTableFastPath, BandsOnSeveralThreadsEqualOneRunOverThePicture) {
    const RgbImage original = FlatAreasImage(640, 480, 9);
    // If the picture is not split into bands, there is nothing to compare against the single run.
    if (ParallelBandCount(original.height, int64_t(original.stride())) < 2)
        GTEST_SKIP() << "one core or GRABORA_THREADS=1: the picture is not split into bands";
    const size_t pixels = size_t(original.width) * size_t(original.height);

    ToneTable levels;
    levels.BuildBrightnessContrast(40, 60);
    RgbImage banded = original, whole = original;
    levels.Apply(banded);
    ToneKernels::ByteMap bytes{};
    // Every mapping entry is at most 255, so narrowing it to a byte loses nothing.
    for (size_t i = 0; i < 256; ++i) bytes[i] = uint8_t(levels.mapping()[i]);
    ToneKernels::MapBytes(bytes, whole.pixels.data(), whole.pixels.size());
    EXPECT_EQ(FirstDifference(banded, whole), "") << "apply";

    ToneTable autoLevels;
    std::array<uint32_t, 256> histogram{};
    // One count over all pixels of the original, to compare with the histogram gathered band by
    // band.
    ToneKernels::CountChannelMaxima(original.pixels.data(), pixels, histogram);
    banded = original;
    autoLevels.AutoLevels(banded, 0);
    EXPECT_EQ(autoLevels.histogram(), histogram);

    banded = original, whole = original;
    ToneTable().Desaturate(banded);
    ToneKernels::DesaturatePixels(whole.pixels.data(), pixels);
    EXPECT_EQ(FirstDifference(banded, whole), "") << "desaturate";

    banded = original, whole = original;
    ToneTable().ColorBoost(banded, 120);
    // The boost table is built once for the amount 120 and used for one pass over every pixel.
    ToneKernels::BoostPixels(ToneKernels::BoostTable(120), whole.pixels.data(), pixels);
    EXPECT_EQ(FirstDifference(banded, whole), "") << "boost";
}

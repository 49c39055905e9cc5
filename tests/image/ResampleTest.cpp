/*
 * Checks the two RGB resamplers, `Resample` and `ResampleReference`, against each other and
 * against small values worked out by hand. It also tests the contribution tables both rest on, and
 * how the filter option maps to a filter. Every hand-made case runs through both entries of
 * `kImplementations`. The randomised tests then require the fast path to give exactly the
 * reference's bytes, including on pictures large enough to be split across threads.
 */
#include "image/Resample.h"
#include "image/ResampleReference.h"
#include "image/ResampleWeights.h"

#include "codec/ParallelRows.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {
// A 1-pixel-high image whose pixel x has `values[x]` in all three channels.
RgbImage GreyRow(const std::vector<uint8_t>& values) {
    RgbImage image = MakeRgbImage(int64_t(values.size()), 1);
    for (size_t x = 0; x < values.size(); ++x) {
        for (size_t channel = 0; channel < 3; ++channel) image.pixels[x * 3 + channel] = values[x];
    }
    return image;
}

using Resampler = void (*)(const RgbImage&, RgbImage&, ResampleFilter);

// The destination's size is set here; the resampler only fills it.
RgbImage ResampleTo(Resampler resampler, const RgbImage& source, int32_t width, int32_t height, ResampleFilter filter) {
    RgbImage destination = MakeRgbImage(width, height);
    resampler(source, destination, filter);
    return destination;
}

struct Implementation {
    const char* name;
    Resampler resampler;
};
// Each hand-made case loops over this table and names the implementation in its failure message.
const Implementation kImplementations[] = {{"fast", Resample}, {"reference", ResampleReference}};

// Used only in failure messages; any filter but `Linear` prints as box.
const char* FilterName(ResampleFilter filter) {
    return filter == ResampleFilter::Linear ? "linear" : "box";
}
}  // namespace

TEST(ResampleFilterOption, ZeroIsLinearAndEveryOtherValueBox) {
    // Only 0 selects linear; 1, 7 and even -1 select box.
    EXPECT_EQ(ResampleFilterFor(0), ResampleFilter::Linear);
    EXPECT_EQ(ResampleFilterFor(1), ResampleFilter::Box);
    EXPECT_EQ(ResampleFilterFor(-1), ResampleFilter::Box);
    EXPECT_EQ(ResampleFilterFor(7), ResampleFilter::Box);
}

TEST(ContributionTable, ShrinkingFourToTwoWeighsTheMiddleTapsAQuarterAHalfAQuarter) {
    const ContributionTable table = BuildContributionTable(2, 4, LinearKernel());
    const ContributionTable::Entry& second = table.entries[1];
    ASSERT_EQ(second.left, 0);
    ASSERT_EQ(second.right, 3);
    const double* weights = table.weightsOf(1);
    EXPECT_EQ(weights[0], 0.0);
    EXPECT_EQ(weights[1], 0.25);
    EXPECT_EQ(weights[2], 0.5);
    EXPECT_EQ(weights[3], 0.25);
}

TEST(ContributionTable, HalvingUsesFiveSlotsLinearAndThreeBox) {
    // Halving needs a 5-slot window for linear and 3 for box, whatever the width.
    EXPECT_EQ(BuildContributionTable(320, 640, LinearKernel()).window, 5);
    EXPECT_EQ(BuildContributionTable(240, 480, LinearKernel()).window, 5);
    EXPECT_EQ(BuildContributionTable(320, 640, BoxKernel()).window, 3);
    EXPECT_EQ(BuildContributionTable(240, 480, BoxKernel()).window, 3);
}

TEST(ContributionTable, EveryEntryStaysInsideItsWindowAndTheSourceLine) {
    // For every source length 1–641 and destination 1–1280, each entry's taps must lie inside the
    // source line, with left ≤ right, and fit in the table's window.
    for (int32_t source : {1, 2, 3, 7, 10, 33, 100, 641}) {
        for (int32_t destination : {1, 2, 3, 5, 9, 64, 99, 300, 1280}) {
            for (ResampleFilter filter : {ResampleFilter::Linear, ResampleFilter::Box}) {
                const ContributionTable table =
                    BuildContributionTable(destination, source, *MakeResampleKernel(filter));
                for (const ContributionTable::Entry& entry : table.entries) {
                    ASSERT_GE(entry.left, 0);
                    ASSERT_LE(entry.left, entry.right);
                    ASSERT_LT(entry.right, source);
                    ASSERT_LE(entry.right - entry.left + 1, table.window);
                }
            }
        }
    }
}

// Rows written out by hand; both implementations must give them.
TEST(Resample, SmallRowsGiveTheirWorkedOutValues) {
    struct Case {
        ResampleFilter filter;
        std::vector<uint8_t> row;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // The first pixel weighs 0 and 60 by 2/3 and 1/3; the double nearest 1/3 lies below
        // it, so 60 / 3 lands a hair below 20 and is cut to 19.
        {ResampleFilter::Linear, {0, 60, 120, 180}, {19, 120}},
        {ResampleFilter::Box, {0, 100}, {0, 50, 100, 100}},
        {ResampleFilter::Linear, {0, 100}, {0, 50, 100, 100}},
        // Enlarging with the box filter: the last pixel lies more than half a source pixel
        // beyond the last source pixel, where no tap reaches; it repeats that pixel.
        {ResampleFilter::Box, {0, 100}, {0, 0, 100, 100, 100}},
        {ResampleFilter::Box, {10, 20, 30}, {10, 10, 20, 20, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        for (const Implementation& implementation : kImplementations) {
            // The destination is as wide as the expected row. For example, {0, 100} grown to 4
            // pixels must give 0, 50, 100, 100 with linear.
            const RgbImage result =
                ResampleTo(implementation.resampler, GreyRow(c.row), int32_t(c.expected.size()), 1, c.filter);
            EXPECT_EQ(result.pixels, GreyRow(c.expected).pixels) << implementation.name << ", " << FilterName(c.filter)
                                                                 << ", " << c.row.size() << " -> " << c.expected.size();
        }
    }
}

TEST(Resample, ColumnsFollowTheSameRulesAsRows) {
    // A 1 × 2 column (black over grey 100) grown to 5 rows with box must give what the row case
    // {0, 100} gives across.
    RgbImage column = MakeRgbImage(1, 2);
    column.pixels = {0, 0, 0, 100, 100, 100};
    for (const Implementation& implementation : kImplementations) {
        const RgbImage result = ResampleTo(implementation.resampler, column, 1, 5, ResampleFilter::Box);
        EXPECT_EQ(result.pixels, GreyRow({0, 0, 100, 100, 100}).pixels) << implementation.name;
    }
}

TEST(Resample, ScaleOneReproducesThePicture) {
    const RgbImage source = RandomImage(37, 23, 5);
    for (const Implementation& implementation : kImplementations) {
        for (ResampleFilter filter : {ResampleFilter::Linear, ResampleFilter::Box}) {
            // `FirstDifference` returns an empty string when both images match.
            EXPECT_EQ(FirstDifference(ResampleTo(implementation.resampler, source, 37, 23, filter), source), "")
                << implementation.name << ", " << FilterName(filter);
        }
    }
}

TEST(Resample, ZeroSizedSidesLeaveNothingToDo) {
    const RgbImage source = RandomImage(4, 3, 1);
    for (const Implementation& implementation : kImplementations) {
        for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
            // A destination with a zero side has no pixels to write. The call must just return.
            RgbImage destination = MakeRgbImage(width, height);
            implementation.resampler(source, destination, ResampleFilter::Linear);
            EXPECT_TRUE(destination.pixels.empty());
        }
        for (auto [width, height] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{0, 0}}) {
            const RgbImage noPixels = MakeRgbImage(width, height);
            // When the source has no pixels, the 2 × 2 destination's 12 bytes must stay all zero.
            RgbImage destination = MakeRgbImage(2, 2);
            implementation.resampler(noPixels, destination, ResampleFilter::Box);
            EXPECT_EQ(destination.pixels, std::vector<uint8_t>(12, 0)) << implementation.name;
        }
    }
}

// The fast resampler decides most values from 24-bit fixed-point sums and falls back to the
// long double sum near whole numbers; flat areas land there all the time, noise rarely.
TEST(Resample, FastMatchesReferenceOnRandomSizes) {
    // A fixed seed, so any failing round can be run again.
    std::mt19937 random(20240517);
    auto side = [&](int32_t largest) { return int32_t(std::uniform_int_distribution<int32_t>(1, largest)(random)); };
    for (int round = 0; round < 160; ++round) {
        // Every 4th round keeps the width at most 8 and every 5th the height. Rounds with
        // remainder 1 and 2 modulo 6 keep the width and the height. Odd rounds use box. Rounds not
        // divisible by 3 use flat areas, which hit the fallback, and the others noise.
        const int32_t width = side(round % 4 == 0 ? 8 : 300), height = side(round % 5 == 0 ? 8 : 200);
        int32_t targetWidth = side(320), targetHeight = side(220);
        if (round % 6 == 1) targetWidth = width;    // only the height changes
        if (round % 6 == 2) targetHeight = height;  // only the width changes
        const ResampleFilter filter = round % 2 ? ResampleFilter::Box : ResampleFilter::Linear;
        const RgbImage source =
            round % 3 ? FlatAreasImage(width, height, uint32_t(round)) : RandomImage(width, height, uint32_t(round));
        const RgbImage fast = ResampleTo(Resample, source, targetWidth, targetHeight, filter);
        const RgbImage reference = ResampleTo(ResampleReference, source, targetWidth, targetHeight, filter);
        ASSERT_EQ(FirstDifference(fast, reference), "")
            << width << "x" << height << " -> " << targetWidth << "x" << targetHeight << ", " << FilterName(filter);
    }
}

TEST(Resample, FastMatchesReferenceOnSimpleRatiosAndExtremeShrinks) {
    struct Case {
        int32_t width, height, targetWidth, targetHeight;
    };
    const Case cases[] = {
        {640, 480, 320, 240}, {90, 60, 270, 180}, {90, 60, 30, 20}, {99, 70, 66, 140}, {100, 80, 75, 60},
        {5000, 3, 3, 2},      {3, 4000, 2, 7},    {1, 1, 17, 13},   {17, 13, 1, 1},
    };
    for (const Case& c : cases) {
        for (ResampleFilter filter : {ResampleFilter::Linear, ResampleFilter::Box}) {
            for (uint32_t seed : {1u, 2u}) {
                // Seed 1 gives flat areas and seed 2 noise, so each size is tried on both kinds of
                // picture.
                const RgbImage source =
                    seed == 1 ? FlatAreasImage(c.width, c.height, seed) : RandomImage(c.width, c.height, seed);
                const RgbImage fast = ResampleTo(Resample, source, c.targetWidth, c.targetHeight, filter);
                const RgbImage reference = ResampleTo(ResampleReference, source, c.targetWidth, c.targetHeight, filter);
                ASSERT_EQ(FirstDifference(fast, reference), "") << c.width << "x" << c.height << " -> " << c.targetWidth
                                                                << "x" << c.targetHeight << ", " << FilterName(filter);
            }
        }
    }
}

// The fast resampler splits both passes into bands on several threads; a picture large enough
// to be split must still match the single-threaded reference.
TEST(Resample, BandsOnSeveralThreadsMatchTheReference) {
    const RgbImage source = FlatAreasImage(900, 700, 9);
    // If `ParallelBandCount` allows fewer than two bands for this picture, nothing would be split
    // and the test is skipped.
    if (ParallelBandCount(source.height, int64_t(source.stride())) < 2)
        GTEST_SKIP() << "one thread only: nothing to split";
    for (ResampleFilter filter : {ResampleFilter::Linear, ResampleFilter::Box}) {
        // Uneven target sizes, so the bands do not divide into whole ratios.
        const RgbImage fast = ResampleTo(Resample, source, 611, 433, filter);
        const RgbImage reference = ResampleTo(ResampleReference, source, 611, 433, filter);
        EXPECT_EQ(FirstDifference(fast, reference), "") << FilterName(filter);
    }
}

/*
 * Checks the separable Gaussian blur of one-byte masks. The tests pin the kernel's tap count,
 * symmetry and single-precision sum, and the blurred values on plain white and black masks. They
 * also require the fast blur to equal `reference::GaussianBlurRun` byte for byte, both on random
 * masks and on a `SharedRowMask` whose rows are shared between runs. `Blurred` and
 * `ReferenceBlurred` take the mask by value and blur the copy in place, so one input can feed both
 * blurs.
 */
#include "image/BlurKernel.h"
#include "image/GaussianBlur.h"
#include "image/ShapeEffectsReference.h"
#include "image/SharedRowMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {
using Mask = std::vector<uint8_t>;

Mask Blurred(Mask mask, int32_t width, int32_t height, double sigma) {
    GaussianBlur().Run(mask.data(), width, height, sigma);
    return mask;
}

Mask ReferenceBlurred(Mask mask, int32_t width, int32_t height, double sigma) {
    reference::GaussianBlurRun(mask.data(), width, height, sigma);
    return mask;
}

// Noise, or runs of a few values like the masks the effects build.
Mask RandomMask(int32_t width, int32_t height, uint32_t seed, bool runs) {
    // In run mode a new value comes about once in 16 bytes and is 0, 127 or 254 (`random() % 3 *
    // 127`). Noise draws a fresh byte every time.
    std::mt19937 random(seed);
    Mask mask(size_t(width) * size_t(height));
    uint8_t value = 0;
    for (auto& byte : mask) {
        if (!runs || random() % 16 == 0) value = runs ? uint8_t(random() % 3 * 127) : uint8_t(random());
        byte = value;
    }
    return mask;
}

// Row-major index `y × width + x`.
uint8_t At(const Mask& mask, int32_t width, int32_t x, int32_t y) {
    return mask[size_t(y) * size_t(width) + size_t(x)];
}
}  // namespace

TEST(GaussianBlurKernel, HasTwoRadiiPlusOneSymmetricWeightsSummingToOne) {
    // Taps are twice the radius plus one: 13 taps (radius 6) at σ 1.6, 19 (radius 9) at 3.2, 9
    // (radius 4) at 0.5. Symmetry is checked with exact float equality.
    for (auto [sigma, taps] : {std::pair{1.6, 13u}, {3.2, 19u}, {0.5, 9u}}) {
        const std::vector<float> k = GaussianKernel(sigma);
        ASSERT_EQ(k.size(), taps) << sigma;
        for (size_t i = 0; i < k.size(); ++i) EXPECT_EQ(k[i], k[k.size() - 1 - i]) << sigma << " tap " << i;
        const double sum = std::accumulate(k.begin(), k.end(), 0.0, [](double s, float w) { return s + double(w); });
        EXPECT_NEAR(sum, 1.0, 1e-6) << sigma;
    }
}

// These sums explain the white-mask tests below: with weights summing a hair over 1, white stays
// 255 at σ 1.6. Under 1 by about 5e-10, white drops a level at σ 3.2.
TEST(GaussianBlurKernel, SinglePrecisionWeightsSumAboveOneAtSigma16AndBelowAtSigma32) {
    auto sum = [](double sigma) {
        const std::vector<float> k = GaussianKernel(sigma);
        return std::accumulate(k.begin(), k.end(), 0.0, [](double s, float w) { return s + double(w); });
    };
    EXPECT_GT(sum(1.6), 1.0);
    EXPECT_LT(sum(3.2), 1.0);
    EXPECT_NEAR(sum(3.2), 0.9999999995, 1e-10);
}

TEST(GaussianBlurKernel, NoWeightsWhereTheBlurChangesNothing) {
    // Zero, negative, infinite and NaN sigmas all give an empty kernel.
    for (double sigma : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(GaussianKernel(sigma).empty()) << sigma;
}

TEST(GaussianBlur, WhiteStaysWhiteAtSigma16) {
    const Mask white(40 * 30, 255);
    EXPECT_EQ(Blurred(white, 40, 30, 1.6), white);
}

TEST(GaussianBlur, WhiteLosesALevelPerPassAtSigma32ExceptNearTheTopAndBottom) {
    std::vector<uint8_t> row(50, 255), along(50);
    std::vector<double> scratch;
    // One row pass over an all-255 row gives 254 everywhere, since the weights sum just below 1.
    BlurTaps(GaussianKernel(3.2)).Row(row.data(), along.data(), 50, scratch);
    EXPECT_EQ(along, std::vector<uint8_t>(50, 254));

    const int32_t w = 30, h = 50;
    const Mask out = Blurred(Mask(size_t(w * h), 255), w, h, 3.2);
    // After both passes most pixels are 253. The first and last 9 rows, as many as the 19-tap
    // kernel's radius, keep 254.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(At(out, w, x, y), y < 9 || y >= h - 9 ? 254 : 253) << x << "," << y;
}

TEST(GaussianBlur, BlackMaskRisesTowardsItsEdgesAndMostInTheCorners) {
    const int32_t size = 100;
    // The blur does not extend a black border with its own value: edge pixels rise above 0, the
    // corners most, and the centre stays 0.
    const Mask out = Blurred(Mask(size_t(size * size), 0), size, size, 1.6);
    EXPECT_EQ(At(out, size, 50, 50), 0);
    for (int32_t i = 0; i < size; ++i) {
        for (auto [x, y] : {std::pair{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}}) {
            EXPECT_GT(At(out, size, x, y), 0) << x << "," << y;
            EXPECT_LT(At(out, size, x, y), 255) << x << "," << y;
            EXPECT_LE(At(out, size, x, y), At(out, size, 0, 0)) << x << "," << y;
        }
    }
    EXPECT_EQ(At(out, size, 0, 0), At(out, size, size - 1, size - 1));
}

TEST(GaussianBlur, SigmaZeroAndEmptyMasksAreLeftAlone) {
    const Mask noise = RandomMask(17, 9, 5, false);
    EXPECT_EQ(Blurred(noise, 17, 9, 0.0), noise);
    GaussianBlur blur;
    // Zero-sized masks are accepted with a null pointer. `kernel()` still holds the 19 taps of the
    // last sigma, so the kernel is built even when no pixel is touched.
    blur.Run(nullptr, 0, 0, 1.6);
    blur.Run(nullptr, 0, 12, 3.2);
    blur.Run(nullptr, 12, 0, 3.2);
    EXPECT_EQ(blur.kernel().size(), 19u);
}

// The row passes equal the per-pixel sum for any weights, including sigmas whose tiny weights
// make the double sum depend on its order.
TEST(GaussianBlurFastPath, MatchesThePlainBlurOverSizesSigmasAndMasks) {
    // Sizes with a side of 1 or 2, and σ 7.3 whose 2·radius+1 taps span more than many of these
    // masks, test the edges.
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1},   {1, 23},   {23, 1},    {2, 2},    {13, 7},
                                                 {19, 40}, {100, 37}, {257, 190}, {400, 300}};
    uint32_t seed = 1;
    for (auto [w, h] : sizes) {
        for (double sigma : {1.6, 3.2, 0.1, 0.5, 7.3}) {
            for (bool runs : {false, true}) {
                const Mask mask = RandomMask(w, h, seed++, runs);
                ASSERT_EQ(Blurred(mask, w, h, sigma), ReferenceBlurred(mask, w, h, sigma))
                    << w << "x" << h << " sigma " << sigma << (runs ? " runs" : " noise");
            }
        }
    }
}

TEST(GaussianBlurFastPath, SharedRowsBlurLikeTheMaskLaidOutInFull) {
    std::mt19937 random(99);
    for (int trial = 0; trial < 40; ++trial) {
        // `w` can be 0, `h` is at least 1. Each mask is three distinct rows repeated in runs of 1
        // to 25 rows.
        const int32_t w = int32_t(random() % 120), h = int32_t(random() % 90 + 1);
        const double sigma = trial % 2 ? 1.6 : 3.2;
        SharedRowMask shared(w);
        std::vector<const uint8_t*> distinct;
        for (int d = 0; d < 3; ++d) {
            uint8_t* row = shared.AddDistinctRow(uint8_t(random()));
            for (int32_t x = 0; x < w; ++x) row[x] = random() % 4 == 0 ? uint8_t(random()) : row[std::max(x - 1, 0)];
            distinct.push_back(row);
        }
        for (int32_t y = 0; y < h;) {
            const int32_t run = std::min<int32_t>(h - y, int32_t(random() % 25 + 1));
            shared.AppendRows(distinct[random() % 3], run);
            y += run;
        }
        Mask full;
        // The same mask written out row by row, for the reference blur to compare against.
        for (int32_t y = 0; y < h; ++y) full.insert(full.end(), shared.row(y), shared.row(y) + w);

        const SharedRowMask blurred = BlurSharedRows(shared, sigma);
        const Mask expected = ReferenceBlurred(full, w, h, sigma);
        ASSERT_EQ(blurred.height(), h);
        for (int32_t y = 0; y < h; ++y)
            ASSERT_EQ(Mask(blurred.row(y), blurred.row(y) + w),
                      Mask(expected.begin() + y * w, expected.begin() + (y + 1) * w))
                << "trial " << trial << " " << w << "x" << h << " row " << y;
    }
}

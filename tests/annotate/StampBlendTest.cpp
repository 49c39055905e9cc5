/*
 * Checks BlendStamp against ReferenceBlend, a pixel-by-pixel rewrite of the expected rule. The
 * stamp is centred on the point at integer halves of its size, each channel is mixed by the mask's
 * red value and shifted right by 8, and nothing is written outside the picture. Fixed cases pin
 * the arithmetic, and random images placed at edges and extreme points check the clipping.
 */
#include "annotate/StampBlend.h"

#include "support/StampTestFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The blend written out pixel by pixel over the whole picture, inside test included.
RgbImage ReferenceBlend(RgbImage picture, const RgbImage& stamp, const RgbImage& mask, int32_t x, int32_t y) {
    // int64 keeps INT32_MIN minus half a size from overflowing; a 9-wide stamp at x 0 starts at 0
    // - 9/2 = -4.
    const int64_t left = int64_t(x) - stamp.width / 2, top = int64_t(y) - stamp.height / 2;
    for (int64_t py = 0; py < picture.height; ++py)
        for (int64_t px = 0; px < picture.width; ++px) {
            const int64_t i = px - left, j = py - top;
            if (i < 0 || j < 0 || i >= stamp.width || j >= stamp.height) continue;
            const size_t s = size_t(j * stamp.width + i) * 3, p = size_t(py * picture.width + px) * 3;
            const int m = mask.pixels[s];
            for (int c = 0; c < 3; ++c)
                picture.pixels[p + c] = uint8_t((stamp.pixels[s + c] * (255 - m) + picture.pixels[p + c] * m) >> 8);
        }
    return picture;
}

// 21/2 = 10 and 11/2 = 5, so the stamp placed at (10,5) starts at (0,0) and covers x 0 to 20 and y
// 0 to 10.
TEST(StampBlend, CentresTheStampWithIntegerHalvesOfItsSize) {
    RgbImage picture = FilledImage(40, 30, 255, 255, 255);
    BlendStamp(picture, FilledImage(21, 11, 0, 0, 0), FilledImage(21, 11, 0, 0, 0), 10, 5);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) {
            const bool covered = x <= 20 && y <= 10;
            EXPECT_EQ(picture.row(y)[x * 3], covered ? 0 : 255) << x << "," << y;
        }
}

TEST(StampBlend, MixesByTheMaskRedValueAndNeverGivesBackFull255) {
    struct Case {
        uint8_t stamp, image, maskRed, expected;
    } cases[] = {
        {200, 17, 0, 199},   // (200 * 255) >> 8
        {0, 255, 255, 254},  // (255 * 255) >> 8
        {100, 50, 128, 74},  // (100 * 127 + 50 * 128) >> 8
        {255, 255, 255, 254},
    };
    for (const Case& c : cases) {
        RgbImage picture = FilledImage(1, 1, c.image, c.image, c.image);
        // Only the mask's red value counts: green and blue say the opposite.
        BlendStamp(picture, FilledImage(1, 1, c.stamp, c.stamp, c.stamp),
                   FilledImage(1, 1, c.maskRed, uint8_t(255 - c.maskRed), uint8_t(255 - c.maskRed)), 0, 0);
        EXPECT_EQ(picture.pixels, std::vector<uint8_t>(3, c.expected)) << int(c.stamp) << " over " << int(c.image);
    }
}

// The points cover the corners, each side half off, stamps wholly outside, the centre, and the
// int32 extremes.
TEST(StampBlend, ClipsAtEveryEdgeAndWritesNothingOutside) {
    const RgbImage stamp = RandomImage(9, 7, 3);
    const RgbImage mask = RandomImage(9, 7, 4);
    const RgbImage picture = RandomImage(16, 12, 5);
    const struct {
        int32_t x, y;
    } points[] = {{0, 0},   {15, 0},  {0, 11},   {15, 11}, {-4, 6}, {19, 6}, {8, -3},        {8, 14},
                  {-5, -4}, {20, 15}, {-50, 50}, {8, 6},   {4, 3},  {12, 9}, {INT32_MIN, 0}, {INT32_MAX, INT32_MAX}};
    for (const auto& point : points) {
        RgbImage blended = picture;
        BlendStamp(blended, stamp, mask, point.x, point.y);
        EXPECT_EQ(FirstDifference(blended, ReferenceBlend(picture, stamp, mask, point.x, point.y)), "")
            << "at " << point.x << "," << point.y;
    }
}

TEST(StampBlend, AStampLargerThanThePictureCoversItWhole) {
    RgbImage picture = FilledImage(3, 2, 9, 9, 9);
    BlendStamp(picture, FilledImage(50, 40, 100, 100, 100), FilledImage(50, 40, 0, 0, 0), 1, 1);
    // Mask 0 gives the stamp full weight: 100*255 >> 8 = 99, and the picture's 9 contributes
    // nothing.
    EXPECT_EQ(picture.pixels, std::vector<uint8_t>(18, 99));
}

}  // namespace

// The outputs' frames, as the compositor copies them, composed into the desktop's one picture.

#include "capture/OutputFrames.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Rgb = std::array<uint8_t, 3>;

// A frame of these rows (top to bottom as stored), written in the format with `padding` bytes
// after each row.
struct StoredFrame {
    // Owns the stored pixels. The frame's pointer to them is set only by FramesOf.
    std::vector<uint8_t> bytes;
    OutputFrame frame;

    // Padding bytes are filled with 0xee and each pixel's fourth byte with 0x80, so reading either
    // into the picture would change a colour.
    StoredFrame(DesktopOutput output, const std::vector<std::vector<Rgb>>& rows, FramePixels format,
                int32_t padding = 0, bool yInverted = false, OutputTransform transform = OutputTransform::Normal) {
        const int32_t width = int32_t(rows.front().size()), height = int32_t(rows.size());
        const int32_t stride = width * 4 + padding;
        bytes.assign(size_t(stride) * size_t(height), 0xee);
        // The BGR formats store red in the first byte. The others store blue first, the
        // little-endian byte order of a 32-bit XRGB word.
        const bool bgr = format == FramePixels::Xbgr8888 || format == FramePixels::Abgr8888;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* p = &bytes[size_t(y) * size_t(stride) + size_t(x) * 4];
                const Rgb& c = rows[size_t(y)][size_t(x)];
                p[0] = bgr ? c[0] : c[2];
                p[1] = c[1];
                p[2] = bgr ? c[2] : c[0];
                p[3] = 0x80;  // alpha or padding, never shown
            }
        }
        // pixels stays null here because `bytes` can move when a StoredFrame is copied or moved,
        // as happens when the case lists are built.
        frame = {std::move(output), width, height, stride, format, yInverted, transform, nullptr};
    }
};

std::vector<std::vector<Rgb>> Rows(const RgbImage& picture) {
    std::vector<std::vector<Rgb>> rows;
    for (int32_t y = 0; y < picture.height; ++y) {
        rows.emplace_back();
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.row(y) + size_t(x) * 3;
            rows.back().push_back({p[0], p[1], p[2]});
        }
    }
    return rows;
}

// Points each frame at its own stored bytes at call time, so the frames are usable only while
// `stored` lives unchanged.
std::vector<OutputFrame> FramesOf(const std::vector<StoredFrame>& stored) {
    std::vector<OutputFrame> frames;
    for (const StoredFrame& s : stored) {
        frames.push_back(s.frame);
        frames.back().pixels = s.bytes.data();
    }
    return frames;
}

// Every colour has three distinct channels, so swapped red and blue or a misplaced pixel changes
// the result.
constexpr Rgb R{200, 10, 20}, G{30, 210, 40}, B{50, 60, 220}, W{250, 251, 252}, K{0, 0, 0};

TEST(OutputFramesTest, FramesBecomeTheDesktopsPicture) {
    struct Case {
        std::string what;
        std::vector<StoredFrame> frames;
        std::vector<std::vector<Rgb>> expected;
    };
    // In the fractional case a 3 x 3 frame on a 2 x 2 layout gives a 3 x 3 picture. In the
    // mixed-scale case A's 2 x 2 frame on one logical unit sets the scale to 2, so B's 1 x 2 frame
    // is doubled into 2 x 4 blocks, and the cells under A stay black. B at x -2 shifts the origin
    // so that A lands in column 2.
    const Case cases[] = {
        {"little-endian XRGB, rows padded",
         {StoredFrame({"A", {0, 0, 3, 2}}, {{R, G, B}, {W, K, R}}, FramePixels::Xrgb8888, 8)},
         {{R, G, B}, {W, K, R}}},
        {"ARGB, its alpha ignored", {StoredFrame({"A", {0, 0, 2, 1}}, {{R, G}}, FramePixels::Argb8888)}, {{R, G}}},
        {"XBGR and ABGR, red in the first byte",
         {StoredFrame({"A", {0, 0, 2, 1}}, {{R, B}}, FramePixels::Xbgr8888, 4),
          StoredFrame({"B", {2, 0, 3, 1}}, {{G}}, FramePixels::Abgr8888)},
         {{R, B, G}}},
        {"rows stored bottom to top",
         {StoredFrame({"A", {0, 0, 2, 2}}, {{R, G}, {B, W}}, FramePixels::Xrgb8888, 0, true)},
         {{B, W}, {R, G}}},
        {"a fractional scale keeps the frame's own pixels, whatever the layout's rounding (3 x 3 for 2 x 2)",
         {StoredFrame({"A", {0, 0, 2, 2}}, {{R, G, B}, {W, K, R}, {G, B, W}}, FramePixels::Xrgb8888)},
         {{R, G, B}, {W, K, R}, {G, B, W}}},
        {"mixed scales: the output at scale 1 magnified to the other's 2, black where no output is",
         {StoredFrame({"A", {0, 0, 1, 1}}, {{R, G}, {B, W}}, FramePixels::Xrgb8888),
          StoredFrame({"B", {1, 0, 2, 2}}, {{G}, {B}}, FramePixels::Xrgb8888)},
         {{R, G, G, G}, {B, W, G, G}, {K, K, B, B}, {K, K, B, B}}},
        {"an output turned a quarter counter-clockwise: the frame's first row shown as the first column",
         {StoredFrame({"A", {0, 0, 1, 2}}, {{R, G}}, FramePixels::Xrgb8888, 0, false, OutputTransform::Rotated90)},
         {{R}, {G}}},
        {"turned the other way",
         {StoredFrame({"A", {0, 0, 1, 2}}, {{R, G}}, FramePixels::Xrgb8888, 0, false, OutputTransform::Rotated270)},
         {{G}, {R}}},
        {"mirrored",
         {StoredFrame({"A", {0, 0, 2, 1}}, {{R, G}}, FramePixels::Xrgb8888, 0, false, OutputTransform::Flipped)},
         {{G, R}}},
        {"a negative position",
         {StoredFrame({"A", {0, 0, 1, 1}}, {{R}}, FramePixels::Xrgb8888),
          StoredFrame({"B", {-2, 0, 0, 1}}, {{G, B}}, FramePixels::Xrgb8888)},
         {{G, B, R}}},
    };
    for (const Case& c : cases) {
        const std::optional<RgbImage> picture = ComposeDesktop(FramesOf(c.frames));
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(Rows(*picture), c.expected) << c.what;
    }
}

TEST(OutputFramesTest, AnInconsistentFrameMakesNoPicture) {
    const std::vector<StoredFrame> stored = {StoredFrame({"A", {0, 0, 2, 1}}, {{R, G}}, FramePixels::Xrgb8888)};
    const OutputFrame good = FramesOf(stored).front();
    EXPECT_TRUE(ComposeDesktop({good}));
    EXPECT_FALSE(ComposeDesktop({})) << "no frame";
    OutputFrame shortRows = good;
    // Two pixels need 8 bytes per row, so a stride of 7 cannot hold them.
    shortRows.stride = 7;
    EXPECT_FALSE(ComposeDesktop({shortRows})) << "rows shorter than their pixels";
    OutputFrame nowhere = good;
    nowhere.output.logical = {0, 0, 0, 0};
    EXPECT_FALSE(ComposeDesktop({nowhere})) << "an output with no place in the layout";
    OutputFrame noPixels = good;
    noPixels.pixels = nullptr;
    EXPECT_FALSE(ComposeDesktop({noPixels}));
}

TEST(OutputFramesTest, OnlyThe32BitRgbLayoutsAreRead) {
    // The two small codes give the ARGB and XRGB layouts, and the BGR one is also read. The other
    // codes, named in their messages, give no format.
    EXPECT_EQ(FramePixelsOf(0), FramePixels::Argb8888);
    EXPECT_EQ(FramePixelsOf(1), FramePixels::Xrgb8888);
    EXPECT_EQ(FramePixelsOf(0x34324258), FramePixels::Xbgr8888);
    EXPECT_FALSE(FramePixelsOf(0x36314752)) << "RGB565";
    EXPECT_FALSE(FramePixelsOf(0x30335258)) << "XRGB2101010";
}

}  // namespace

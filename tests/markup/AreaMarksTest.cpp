// The marks drawn in the core: redaction, highlight and pixelation against reference pictures
// (tests/fixtures/marks, checked by eye), and the order in which a markup's items are drawn.

#include "markup/MarkupDrawing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// 9 x 7 pixels, every one different, so a wrong pixel or a shifted block shows.
RgbImage Ramp() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            rgb.push_back(uint8_t(20 * x + 5));
            rgb.push_back(uint8_t(30 * y + 7));
            rgb.push_back(uint8_t((x * 37 + y * 53) % 256));
        }
    }
    return ImageFromPixels(9, 7, rgb);
}

RgbImage Drawn(RgbImage picture, std::vector<MarkupItem> items, MarkPainter* painter = nullptr) {
    DrawMarkup(picture, Markup{std::move(items)}, painter);
    return picture;
}

// Notes the item it is asked to draw and the canvas's first pixel at that moment.
class RecordingPainter : public MarkPainter {
public:
    void Draw(const MarkCanvas& canvas, const MarkupItem& item) override {
        drawn.push_back(item.index());
        firstRed.push_back(canvas.pixels[0]);
    }
    std::vector<size_t> drawn;
    std::vector<uint8_t> firstRed;
};
}  // namespace

TEST(AreaMarksTest, EachAreaMarkGivesItsReferencePicture) {
    const struct {
        const char* fixture;
        MarkupItem mark;
    } cases[] = {
        // Reaches out of the picture on the left and at the bottom.
        {"redact.ppm", RedactMark{{-2, 4, 5, 9}, {10, 200, 30}}},
        {"highlight.ppm", HighlightMark{{2, 1, 5, 4}, {255, 128, 0}}},
        // Blocks from (-1, -1): cut by the picture at the top and left, by the area on the right.
        {"pixelate.ppm", PixelateMark{{-1, -1, 9, 20}, 4}},
    };
    for (const auto& c : cases) {
        std::optional<RgbImage> expected = ReadPpm(FixturePath(std::string("marks/") + c.fixture));
        ASSERT_TRUE(expected) << c.fixture;
        EXPECT_EQ(FirstDifference(Drawn(Ramp(), {c.mark}), *expected), "") << c.fixture;
    }
}

TEST(AreaMarksTest, APixelatedBlockIsTheRoundedMeanOfItsPixelsInsideThePicture) {
    const RgbImage picture = ImageFromPixels(3, 1, {0, 10, 255, 1, 30, 254, 90, 91, 92});
    // The first block holds two pixels (means 0.5, 20, 254.5, rounded half up); the second,
    // cut by the picture's edge, only the third pixel, which stays as it was.
    EXPECT_EQ(FirstDifference(Drawn(picture, {PixelateMark{{0, 0, 10, 10}, 2}}),
                              ImageFromPixels(3, 1, {1, 20, 255, 1, 20, 255, 90, 91, 92})),
              "");
}

TEST(AreaMarksTest, NoItemsOrItemsOutsideThePictureLeaveItAsItWas) {
    const RgbImage picture = Ramp();
    EXPECT_EQ(FirstDifference(Drawn(picture, {}), picture), "");
    EXPECT_EQ(FirstDifference(Drawn(picture, {RedactMark{{9, 0, 5, 5}, {0, 0, 0}}, RedactMark{{-5, 0, 5, 7}, {0, 0, 0}},
                                              HighlightMark{{0, 7, 9, 3}, {0, 0, 0}}, PixelateMark{{0, -20, 9, 20}, 3},
                                              RedactMark{{2, 2, 0, 3}, {0, 0, 0}}}),
                              picture),
              "");
}

TEST(AreaMarksTest, ItemsAreDrawnInTheirOrderWhoeverDrawsThem) {
    RecordingPainter painter;
    const ShapeMark shape{ShapeMark::Kind::Rectangle, {0, 0, 4, 4}, {1, 2, 3}, 1, false};
    const RgbImage picture = Drawn(
        Ramp(), {RedactMark{{0, 0, 1, 1}, {100, 0, 0}}, shape, HighlightMark{{0, 0, 1, 1}, {127, 255, 255}}, shape},
        &painter);
    EXPECT_EQ(painter.drawn, (std::vector<size_t>{MarkupItem(shape).index(), MarkupItem(shape).index()}));
    EXPECT_EQ(painter.firstRed, (std::vector<uint8_t>{100, 49}));  // 100 * 127 / 255, rounded down
    EXPECT_EQ(picture.pixels[0], 49);
}

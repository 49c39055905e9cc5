// The caption drawn by Qt's text engine, judged on the composited picture.
#include "document/CVistrelDoc.h"
#include "document/CaptionDrawing.h"
#include "platform/QtTextRasteriser.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Bounding box of the pure black pixels in the caption strip. Left and top start at INT32_MAX and
// right and bottom at -1, so a right still below 0 means no text was found.
struct InkExtent {
    int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    bool otherColours = false;
};

class CaptionRenderingTest : public testing::Test {
protected:
    // A 200 by 50 white picture is processed once so a body exists before the caption strip is
    // added under it; size 20 and DejaVu Sans give the glyphs the tests measure.
    CaptionRenderingTest() : document(store, "/opt/grabora", {&messages}) {
        RgbImage white = MakeRgbImage(200, 50);
        std::fill(white.pixels.begin(), white.pixels.end(), 255);
        document.ReplaceRawImage(white);
        document.Process(nullptr);
        document.Size = 20;
        document.CaptionFont.faceName = "DejaVu Sans";
    }

    const RgbImage& Picture() const {
        const RgbImage* picture = document.ProcessedImage();
        if (!picture) throw std::logic_error("no processed picture");
        return *picture;
    }

    int64_t TextHeight(const std::string& text, int32_t width) {
        // Lays the text out from the document's caption font and alignment, as the drawing does,
        // clipped to kCaptionClipHeight, and takes the engine's measured height.
        CaptionLayout layout{text, *CaptionFontFor(document), CaptionAlign(document.Align), width, kCaptionClipHeight};
        return *engine.MeasureHeight(layout);
    }

    // The black pixels of the strip, and whether anything but black and the background is there.
    InkExtent StripInk(uint32_t background) const {
        InkExtent extent;
        const RgbImage& picture = Picture();
        // Only rows from BodyHeight down belong to the strip; the background colour is compared
        // with its low byte against each pixel's first byte, then the next byte, then the third.
        for (int32_t y = document.BodyHeight(); y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const uint8_t* p = picture.row(y) + x * 3;
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
                    extent.left = std::min(extent.left, x), extent.right = std::max(extent.right, x);
                    extent.top = std::min(extent.top, y), extent.bottom = std::max(extent.bottom, y);
                } else if (p[0] != uint8_t(background) || p[1] != uint8_t(background >> 8) ||
                           p[2] != uint8_t(background >> 16)) {
                    extent.otherColours = true;
                }
            }
        return extent;
    }

    MemoryProfileStore store;
    RecordingMessages messages;
    QtTextRasteriser engine;
    CVistrelDoc document;
};

TEST_F(CaptionRenderingTest, TheStripIsTheTextHeightPlusFiveAndHoldsOnlyBlackTextOnTheBackground) {
    document.CaptionText = "Grabora step 1";
    document.BackColor = 0x00C0E0FF;
    DrawCaption(document, engine, nullptr);
    // 195 is the layout width the drawing uses on the 200-pixel picture, with the text starting at
    // column 2. The strip is the text height plus 5, so the picture is 55 + h rows tall and ink
    // must begin at row 55 or below.
    const int64_t height = TextHeight("Grabora step 1", 195);
    EXPECT_GT(height, 10);
    EXPECT_EQ(Picture().height, 50 + height + 5);
    const InkExtent ink = StripInk(0x00C0E0FF);
    EXPECT_FALSE(ink.otherColours) << "anti-aliased or coloured pixels in the strip";
    ASSERT_GE(ink.right, 0) << "no text drawn";
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.left, 6);
    EXPECT_GE(ink.top, 55);
}

TEST_F(CaptionRenderingTest, EachAlignmentPlacesTheLineInItsPlace) {
    document.CaptionText = "Mid";
    int lefts[3], rights[3];
    // Align 0, 1 and 2 are checked below as left, centre and right. The left line's ink starts
    // within 6 columns, the right line's ink ends near column 197, and the centred line's middle
    // lies within 4 of 2 + 97 = 99.
    for (int align = 0; align < 3; ++align) {
        document.Align = align;
        DrawCaption(document, engine, nullptr);
        const InkExtent ink = StripInk(0x00FFFFFF);
        lefts[align] = ink.left, rights[align] = ink.right;
    }
    EXPECT_LE(lefts[0], 6);
    EXPECT_GE(rights[2], 2 + 195 - 6);  // the text bitmap ends at column 2 + 195
    EXPECT_LE(rights[2], 2 + 195 - 1);
    const int centre = (lefts[1] + rights[1]) / 2;
    EXPECT_NEAR(centre, 2 + 195 / 2, 4);
    EXPECT_NEAR(rights[0] - lefts[0], rights[1] - lefts[1], 1);  // sub-pixel placement may differ by one
}

TEST_F(CaptionRenderingTest, LinesWrapBetweenWordsAndAtTypedBreaks) {
    const int64_t one = TextHeight("word", 195);
    EXPECT_EQ(TextHeight("word\nword", 195), 2 * one);
    EXPECT_EQ(TextHeight("word\r\nword", 195), 2 * one);
    // At width 60 only one "word" fits a line, so four words take exactly four lines.
    EXPECT_EQ(TextHeight("word word word word", 60), 4 * one);
    EXPECT_GT(TextHeight(std::string(200, 'W'), 60), one);  // a word wider than the line breaks too
}

TEST_F(CaptionRenderingTest, AnAmpersandIsDrawnAsItself) {
    document.CaptionText = "&";
    DrawCaption(document, engine, nullptr);
    EXPECT_GE(StripInk(0x00FFFFFF).right, 0);
}

TEST_F(CaptionRenderingTest, AHugeCaptionIsMeasuredInFullButDrawnOnlyInTheLayoutRectangle) {
    document.Size = 11;
    document.CaptionText.assign(100000, 'x');
    // A space every eighth character gives 12,500 seven-letter words, enough lines to be far
    // taller than kCaptionClipHeight.
    for (size_t i = 7; i < document.CaptionText.size(); i += 8) document.CaptionText[i] = ' ';
    DrawCaption(document, engine, nullptr);
    // The picture grows by the full measured height, but the ink must stay above row 50 + 5 +
    // kCaptionClipHeight.
    const int64_t height = Picture().height - 50 - 5;
    EXPECT_GT(height, kCaptionClipHeight);
    const InkExtent ink = StripInk(0x00FFFFFF);
    EXPECT_FALSE(ink.otherColours);
    EXPECT_LT(ink.bottom, 50 + 5 + kCaptionClipHeight);
}

}  // namespace

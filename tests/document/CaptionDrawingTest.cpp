/*
 * Drives DrawCaption on a CVistrelDoc that is built over an in-memory profile store and recording
 * ports, with a fake rasteriser in place of the text engine. Every test starts from a processed
 * 40x20 random picture captioned "Step 1". It then draws and inspects the processed picture, the
 * layouts the rasteriser was asked to measure, and what the message and clipboard ports recorded.
 * Together the tests fix the strip's size and colours, the font request built from the document,
 * redraws that replace the strip, how Process and new pictures treat CaptionOn, and that failures
 * leave the picture as it was.
 */
#include "document/CaptionDrawing.h"

#include "document/CVistrelDoc.h"
#include "document/DocumentAnnotator.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/StampTestFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Only gView's address is used, as a non-null sender handle; its value is not read here.
int gView;
const SenderWindow kView = &gView;

class CaptionDrawingTest : public testing::Test {
protected:
    // Members are built in declaration order, so store, the two recording ports and rasteriser
    // exist before annotator and document take them. Process runs once so that a processed picture
    // exists before any caption is drawn.
    CaptionDrawingTest() : annotator(rasteriser), document(store, "/opt/grabora", {&messages, &clipboard, &annotator}) {
        document.ReplaceRawImage(RandomImage(40, 20, 7));
        document.Process(nullptr);
        document.CaptionText = "Step 1";
    }

    const RgbImage& Picture() const {
        const RgbImage* picture = document.ProcessedImage();
        // Throwing turns a missing picture into a reported test failure instead of a null
        // dereference.
        if (!picture) throw std::logic_error("no processed picture");
        return *picture;
    }
    // Pixels are three bytes wide, so x is scaled by 3 within the row.
    const uint8_t* PixelAt(int32_t x, int32_t y) const { return Picture().row(y) + x * 3; }

    MemoryProfileStore store;
    RecordingMessages messages;
    RecordingClipboard clipboard;
    FakeRasteriser rasteriser;
    DocumentAnnotator annotator;
    CVistrelDoc document;
};

TEST_F(CaptionDrawingTest, TheStripIsTextHeightPlusFiveRowsOfBackgroundWithTheTextInset) {
    document.BackColor = 0x00336699;  // red 0x99, green 0x66, blue 0x33
    // This is a copy, taken before drawing, so the body rows can be compared after the processed
    // picture has been replaced by a taller one.
    const RgbImage body = Picture();
    DrawCaption(document, rasteriser, nullptr);

    ASSERT_EQ(Picture().width, 40);
    // The fake rasteriser reports a text height of 12 by default, so the picture grows from 20 to
    // 20 + 12 + 5 = 37 rows.
    ASSERT_EQ(Picture().height, 20 + 12 + 5);
    EXPECT_EQ(document.CaptionOn, 1);
    for (int32_t y = 0; y < 20; ++y)
        EXPECT_TRUE(std::equal(body.row(y), body.row(y) + body.stride(), Picture().row(y))) << "body row " << y;
    // The fake inks the text bitmap's first and last pixels: (2, 25) and (2 + 34, 25 + 11).
    for (int32_t y = 20; y < Picture().height; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const bool ink = (x == 2 && y == 25) || (x == 36 && y == 36);
            // Every strip pixel apart from the two inked ones must be exactly the background
            // colour, so a stray inked pixel or a wrong margin colour fails.
            const std::vector<uint8_t> expected =
                ink ? std::vector<uint8_t>{0, 0, 0} : std::vector<uint8_t>{0x99, 0x66, 0x33};
            EXPECT_EQ(std::vector<uint8_t>(PixelAt(x, y), PixelAt(x, y) + 3), expected) << x << "," << y;
        }
}

TEST_F(CaptionDrawingTest, TheTextEngineIsAskedForTheDocumentsFontAlignmentAndWidth) {
    // A size of 11.9 has to become a font height of -11, truncated and then negated, as a later
    // check expects.
    document.Size = 11.9;
    document.Bold = 1;
    document.Italic = 1;
    // An Align of 2 must reach the text engine as CaptionAlign::Right.
    document.Align = 2;
    document.CaptionFont.faceName = "DejaVu Serif";
    DrawCaption(document, rasteriser, nullptr);
    ASSERT_EQ(rasteriser.measured.size(), 1u);
    const CaptionLayout& layout = rasteriser.measured[0];
    EXPECT_EQ(layout.text, "Step 1");
    EXPECT_EQ(layout.font.faceName, "DejaVu Serif");
    EXPECT_EQ(layout.font.height, -11);
    EXPECT_EQ(layout.font.weight, 700);
    EXPECT_EQ(layout.font.italic, 1);
    EXPECT_EQ(layout.align, CaptionAlign::Right);
    // The picture is 40 wide and the text box 35, so the margins take 5 columns; the ink at x = 2
    // shows 2 of them lie on the left.
    EXPECT_EQ(layout.width, 35);
    // The layout is clipped at 1000 rows, which the tall-text test relies on.
    EXPECT_EQ(layout.clipHeight, 1000);
}

TEST_F(CaptionDrawingTest, ANewCaptionReplacesTheOldStripInsteadOfStackingAnother) {
    DrawCaption(document, rasteriser, nullptr);
    // The second strip is sized from the new height of 30 and replaces the first one: 20 + 30 + 5
    // = 55 rows, not 20 + 17 + 35.
    rasteriser.height = 30;
    DrawCaption(document, rasteriser, nullptr);
    EXPECT_EQ(Picture().height, 20 + 30 + 5);
}

TEST_F(CaptionDrawingTest, AnEmptyTextSwitchesTheCaptionOffAndTakesTheStripAway) {
    DrawCaption(document, rasteriser, nullptr);
    document.CaptionText.clear();
    DrawCaption(document, rasteriser, nullptr);
    // Clearing the text turns CaptionOn off, and the strip stays away even after a later Process.
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(Picture().height, 20);
    document.Process(nullptr);
    EXPECT_EQ(Picture().height, 20);
}

TEST_F(CaptionDrawingTest, EveryProcessRunDrawsTheCaptionAgainBelowTheNewPicture) {
    DrawCaption(document, rasteriser, nullptr);
    // With the shadow the body grows from 40x20 to 60x40, and the caption is redrawn below it: 40
    // + 12 + 5 = 57 rows, while BodyHeight counts only the 40.
    document.Shadow = 1;  // the body grows by the shadow's 20 pixels
    document.Process(nullptr);
    EXPECT_EQ(Picture().width, 60);
    EXPECT_EQ(Picture().height, 40 + 12 + 5);
    EXPECT_EQ(document.BodyHeight(), 40);
    // After ClearAnnotations(false), the next Process draws no strip, so the picture is the 40-row
    // body alone.
    document.ClearAnnotations(false);
    document.Process(nullptr);
    EXPECT_EQ(Picture().height, 40);
}

TEST_F(CaptionDrawingTest, TextTallerThanTheLayoutIsDrawnOnlyInItsFirstThousandRows) {
    // At 1500 rows the text is taller than the 1000-row clip, so only 1000 rows are rendered, yet
    // the strip is still sized from the full height: 20 + 1500 + 5.
    rasteriser.height = 1500;
    DrawCaption(document, rasteriser, nullptr);
    EXPECT_EQ(rasteriser.renderedRows, std::vector<int32_t>{1000});
    EXPECT_EQ(Picture().height, 20 + 1500 + 5);
}

TEST_F(CaptionDrawingTest, FailuresLeaveThePictureAsItWasWithTheCaptionOn) {
    const RgbImage before = Picture();
    // Here size goes into document.Size and height is what the fake measures, where nullopt means
    // no font was found. failRender makes the drawing fail, and outOfMemory marks the case that
    // must show the out-of-memory text.
    struct Case {
        const char* what;
        double size;
        std::optional<int64_t> height;
        bool failRender;
        bool outOfMemory;
    } cases[] = {
        {"size 4000", 4000, 12, false, false},
        {"size below 1", 0.5, 12, false, false},
        {"size not a number", std::nan(""), 12, false, false},
        {"no font", 11, std::nullopt, false, false},
        {"drawing fails", 11, 12, true, false},
        {"strip beyond the pixel limit", 11, int64_t(1) << 40, false, true},
    };
    // All cases share one document. Each case resets CaptionOn to 0 and clears the recordings, so
    // the checks see only that case's effects.
    for (const Case& c : cases) {
        document.Size = c.size;
        rasteriser.height = c.height;
        rasteriser.failRender = c.failRender;
        rasteriser.renderedRows.clear();
        messages.shown.clear();
        document.CaptionOn = 0;
        DrawCaption(document, rasteriser, kView);
        // Even a failed draw leaves CaptionOn at 1 while the picture stays unchanged.
        EXPECT_EQ(document.CaptionOn, 1) << c.what;
        EXPECT_EQ(FirstDifference(Picture(), before), "") << c.what;
        // Only the strip past the pixel limit shows a message; the other failures are silent.
        EXPECT_EQ(messages.shown,
                  c.outOfMemory ? std::vector<std::string>{kOutOfMemoryText} : std::vector<std::string>{})
            << c.what;
        if (c.outOfMemory) {
            // The size check comes before any rendering, so the fake must have drawn no rows at
            // all.
            EXPECT_TRUE(rasteriser.renderedRows.empty()) << "nothing drawn for " << c.what;
        }
    }
    // None of the failed draws may reach the clipboard.
    EXPECT_TRUE(clipboard.images.empty());
}

TEST_F(CaptionDrawingTest, APictureNarrowerThanTheMarginsGetsNoCaption) {
    // At 5 wide the picture leaves 5 - 5 = 0 columns for text, so the rasteriser is never asked to
    // measure and the height stays 3.
    document.ReplaceRawImage(RandomImage(5, 3, 1));
    document.Process(nullptr);
    document.CaptionText = "x";
    DrawCaption(document, rasteriser, nullptr);
    EXPECT_EQ(Picture().height, 3);
    EXPECT_TRUE(rasteriser.measured.empty());
}

TEST_F(CaptionDrawingTest, DrawingWithASenderCopiesTheCaptionedPictureWhenClipboardIsOn) {
    document.Clipboard = 1;
    DrawCaption(document, rasteriser, kView);
    ASSERT_EQ(clipboard.images.size(), 1u);
    // 37 is the captioned height, 20 + 12 + 5. The second draw has no sender, so no second copy is
    // made although Clipboard is still on.
    EXPECT_EQ(clipboard.images[0].height, 37);
    DrawCaption(document, rasteriser, nullptr);
    EXPECT_EQ(clipboard.images.size(), 1u);
}

TEST_F(CaptionDrawingTest, ANewPictureSwitchesTheCaptionOffButKeepsItsText) {
    DrawCaption(document, rasteriser, nullptr);
    document.ReplaceRawImage(RandomImage(30, 10, 2));
    // Replacing the raw picture and processing it turns the caption off and removes the strip, but
    // CaptionText is kept for the next draw.
    document.Process(nullptr);
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(Picture().height, 10);
    EXPECT_EQ(document.CaptionText, "Step 1");
}

}  // namespace

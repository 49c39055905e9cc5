/*
 * Drives CVistrelDoc's processing pipeline. A raw capture is set, and each Process rebuilds the
 * processed picture from it through resize, sharpen, tone filters, feather, border and shadow. It
 * then redraws stamps and caption, copies the result to the clipboard and tells the views once.
 * Recording ports collect what each run hands to the message sink, clipboard, annotation painter
 * and wait cursor, so every test can check what went out. Several tests force absurd target sizes
 * or failed allocations and expect the processed picture dropped, the raw capture kept and one
 * out-of-memory message shown. Others cover shared pixel blocks, option storage, stamp lists and
 * batched view updates.
 */
#include "document/CVistrelDoc.h"

#include "codec/ImgKit.h"
#include "image/ShapeEffects.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Logs each call with the processed size it found, and marks the picture so later steps can
// be seen to work on the annotated picture.
class RecordingPainter : public AnnotationPainter {
public:
    // Records the path, the position and the processed size the stamp was drawn on.
    void DrawStamp(CVistrelDoc& document, const StampPlacement& placement) override {
        calls.push_back("stamp " + placement.path + " at " + std::to_string(placement.x) + "," +
                        std::to_string(placement.y) + " on " + SizeOf(document));
        // The value 77 in the first byte is looked for later in the clipboard copy, proving the
        // copy was taken after drawing.
        if (RgbImage* image = document.ProcessedImage(); image && !image->empty()) image->pixels[0] = 77;
    }
    void DrawCaption(CVistrelDoc& document) override {
        // BodyHeight is logged so the caption can be seen to get the height after the shadow, not
        // the capture's height.
        calls.push_back("caption on " + SizeOf(document) + " body " + std::to_string(document.BodyHeight()));
    }
    std::vector<std::string> calls;

private:
    static std::string SizeOf(const CVistrelDoc& document) {
        return std::to_string(document.ProcessedWidth()) + "x" + std::to_string(document.ProcessedHeight());
    }
};

// This folder is only joined into AutoSavePath and compared; nothing here writes files into it.
const std::string kPicturesFolder = "/home/someone/Pictures";

int gView;  // stands for the image view handed to Process as the sender
const SenderWindow kView = &gView;

class DocumentTest : public testing::Test {
protected:
    // All four ports are attached, in the order messages, clipboard, painter, wait cursor.
    DocumentTest() : document(store, kPicturesFolder, {&messages, &clipboard, &painter, &waitCursor}) {
        document.AddObserver(&observer);
    }

    // A capture with every effect off (the defaults), so each test switches on what it tests.
    void Capture(const RgbImage& image) {
        document.SetRawImage(&image);
        // The count restarts here because SetRawImage itself tells the views once.
        observer.updates = 0;
    }

    const RgbImage& Processed() const { return Present(document.ProcessedImage()); }
    const RgbImage& Raw() const { return Present(document.RawImage()); }

    // What a run with the given options must not have done after running out of memory. The
    // views are told once, so they show at once that the picture is gone.
    void ExpectOutOfMemoryLeftDocumentConsistent(const std::string& message = "内存溢出。") {
        EXPECT_EQ(messages.shown, std::vector<std::string>{message});
        EXPECT_FALSE(document.HasImage());
        EXPECT_EQ(document.ProcessedImage(), nullptr);
        EXPECT_TRUE(document.HasRawImage());
        // A failed run tells the views exactly once.
        EXPECT_EQ(observer.updates, 1);
        EXPECT_TRUE(clipboard.images.empty());
        EXPECT_TRUE(painter.calls.empty());
        // Every wait cursor shown was also restored, even on the failing path.
        EXPECT_EQ(waitCursor.shown, waitCursor.restored);
    }

    MemoryProfileStore store;
    RecordingMessages messages;
    RecordingClipboard clipboard;
    RecordingPainter painter;
    RecordingWaitCursor waitCursor;
    CountingObserver observer;
    CVistrelDoc document;
};

// Before any capture, the processed size reads 100 by 100 while the raw width reads 0.
TEST_F(DocumentTest, StartsWithoutImagesReadingOneHundredSquare) {
    EXPECT_FALSE(document.HasImage());
    EXPECT_FALSE(document.HasRawImage());
    EXPECT_EQ(document.ProcessedWidth(), 100);
    EXPECT_EQ(document.ProcessedHeight(), 100);
    EXPECT_EQ(document.RawWidth(), 0);
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(document.Filename, "snap1.bmp");
    EXPECT_EQ(document.AutoSavePath(), kPicturesFolder + "/snap1.bmp")
        << "in the pictures folder the document was given";
}

TEST_F(DocumentTest, ProcessWithoutCaptureDoesNothing) {
    document.Process(kView);
    EXPECT_FALSE(document.HasImage());
    EXPECT_EQ(document.ProcessedWidth(), 100);
    EXPECT_EQ(observer.updates, 0);
    EXPECT_TRUE(clipboard.images.empty());
    EXPECT_EQ(waitCursor.shown, 0);
}

// Options load from the Settings section when the document is built. Save writes them back,
// including values loaded and never changed.
TEST_F(DocumentTest, OptionsComeFromTheStoreAndGoBackOnSave) {
    MemoryProfileStore saved;
    saved.WriteInt("Settings", "Border", 1);
    saved.WriteInt("Settings", "IContrast", -20);
    CVistrelDoc loaded(saved, kPicturesFolder);
    EXPECT_EQ(loaded.Border, 1);
    EXPECT_EQ(loaded.IContrast, -20);
    loaded.Shadow = 1;
    loaded.Save(saved);
    EXPECT_EQ(saved.StoredInt("Settings", "Shadow"), 1);
    EXPECT_EQ(saved.StoredInt("Settings", "IContrast"), -20);
}

// One resize case: the options, the capture size, and the processed size expected.
struct ResizeCase {
    const char* label;
    int32_t type, percent, width, height;
    int32_t rawWidth, rawHeight;
    int32_t expectWidth, expectHeight;
};

TEST_F(DocumentTest, ResizeModesGiveTheirTargetSize) {
    // Sizes are cut toward zero. Mode 0 at 50% of 101x51 gives 50.5x25.5, so 50x25. Mode 1 fits
    // 1000x501 to width 320, height 501*320/1000=160.32, so 160. Mode 2 fits 301x400 to height
    // 200, width 150.5, so 150. Mode 3 fits 1000x1000 into 320x200 as 200x200. A limit of -1 reads
    // as 4294967295 and never shrinks. Modes 1 and 2 leave pictures already inside their limit
    // alone. Unknown modes keep the capture size.
    const ResizeCase cases[] = {
        {"mode 0 half, cut toward zero", 0, 50, 320, 200, 101, 51, 50, 25},
        {"mode 0 at 100 percent", 0, 100, 320, 200, 101, 51, 101, 51},
        {"mode 0 at 0 percent", 0, 0, 320, 200, 10, 10, 0, 0},
        {"mode 1 narrower than the limit", 1, 50, 320, 200, 300, 600, 300, 600},
        {"mode 1 wider", 1, 50, 320, 200, 1000, 501, 320, 160},
        {"mode 1 to width 0", 1, 50, 0, 200, 10, 10, 0, 0},
        {"mode 1 limit 4294967295", 1, 50, -1, 200, 1000, 1000, 1000, 1000},
        {"mode 1 ratio in extended precision (118/14 x 7 lands just below 59)", 1, 50, 7, 200, 14, 118, 7, 58},
        {"mode 2 higher", 2, 50, 320, 200, 301, 400, 150, 200},
        {"mode 2 ratio in extended precision", 2, 50, 320, 7, 118, 14, 58, 7},
        {"mode 2 lower than the limit", 2, 50, 320, 200, 3000, 100, 3000, 100},
        {"mode 3 both limits", 3, 50, 320, 200, 1000, 1000, 200, 200},
        {"mode 3 width limit only", 3, 50, 320, 200, 1000, 500, 320, 160},
        {"mode 3 limits 4294967295", 3, 50, -1, -1, 1000, 1000, 1000, 1000},
        {"mode 4 enlarges, aspect not kept", 4, 50, 320, 200, 10, 10, 320, 200},
        {"unknown mode", 5, 50, 320, 200, 33, 44, 33, 44},
        {"negative mode", -1, 50, 320, 200, 33, 44, 33, 44},
    };
    // Each case captures afresh and switches Resize on, so no picture from the previous case
    // carries over.
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.label);
        const RgbImage raw = RandomImage(c.rawWidth, c.rawHeight, 7);
        Capture(raw);
        document.Resize = 1;
        document.Type = c.type;
        document.Percent = c.percent;
        document.Width = c.width;
        document.Height = c.height;
        document.Process(kView);
        ASSERT_TRUE(document.HasImage());
        EXPECT_EQ(document.ProcessedWidth(), c.expectWidth);
        EXPECT_EQ(document.ProcessedHeight(), c.expectHeight);
        EXPECT_EQ(document.BodyHeight(), c.expectHeight);
        // When the target equals the capture size, the pixels are copied unchanged rather than
        // resampled.
        if (c.expectWidth == c.rawWidth && c.expectHeight == c.rawHeight) {
            EXPECT_EQ(FirstDifference(Processed(), raw), "");  // copied, not resampled
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentTest, ResizeOffKeepsTheCaptureExactly) {
    const RgbImage raw = RandomImage(40, 30, 1);
    Capture(raw);
    // Type 4 would enlarge, but Resize is still off, so the capture passes through untouched.
    document.Type = 4;
    document.Process(kView);
    EXPECT_EQ(FirstDifference(Processed(), raw), "");
    EXPECT_EQ(FirstDifference(Raw(), raw), "");
}

TEST_F(DocumentTest, AbsurdTargetSizesFailAsOutOfMemoryNamingTheSizeAndLeaveNoProcessedImage) {
    // The sizes are as the message names them. Percent -1 reads as 4294967295, so
    // 100*4294967295/100=4294967295. Percent -50 gives 4294967246. A 20000x20000 target is
    // 400000000 pixels, above the 268435456 limit.
    const struct {
        const char* label;
        int32_t type, percent, width, height;
        int32_t rawWidth, rawHeight;
        uint64_t expectedWidth, expectedHeight;  // as the message names them
    } cases[] = {
        {"mode 4 at 4294967295 square", 4, 50, -1, -1, 10, 10, 4294967295, 4294967295},
        {"mode 0 at 4294967295 percent", 0, -1, 320, 200, 100, 100, 4294967295, 4294967295},
        {"mode 0 at a negative percent", 0, -50, 320, 200, 100, 100, 4294967246, 4294967246},
        {"mode 4 width 0, height beyond 32 bits", 4, 50, 0, -1, 10, 10, 0, 4294967295},
        {"mode 4 past the pixel limit", 4, 50, 20000, 20000, 10, 10, 20000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Capture(RandomImage(c.rawWidth, c.rawHeight, 2));
        document.Process(kView);  // a good run first, so there is a picture to release
        ASSERT_TRUE(document.HasImage());
        // This stamp is there so the failed run can be seen not to draw it: painter.calls must
        // stay empty.
        document.AddStamp(1, 1, "ring.bmp");
        observer.updates = 0;
        clipboard.images.clear();
        painter.calls.clear();
        messages.shown.clear();

        document.Resize = 1;
        document.Type = c.type;
        document.Percent = c.percent;
        document.Width = c.width;
        document.Height = c.height;
        document.Process(kView);
        // The message names the target width × height and the pixel limit.
        ExpectOutOfMemoryLeftDocumentConsistent("内存溢出。\n调整大小后的图像将为 " + std::to_string(c.expectedWidth) +
                                                " × " + std::to_string(c.expectedHeight) +
                                                " 像素，超过了 268435456 像素的上限。");

        document.Resize = 0;  // the raw capture survives: the next run works again
        messages.shown.clear();
        document.Process(kView);
        EXPECT_TRUE(document.HasImage());
        EXPECT_TRUE(messages.shown.empty());
        // Drops the stamp and turns the caption off, so each case starts without annotations.
        document.ClearAnnotations(false);
    }
}

TEST_F(DocumentTest, ShadowCanvasBeyondThePixelLimitFailsAsOutOfMemory) {
    Capture(RandomImage(4, 4, 3));
    document.Resize = 1;
    document.Type = 4;
    document.Width = 0;  // a picture without pixels, but its canvas would hold 20 x 2^31 of them
    document.Height = 2147483647;
    // The shadow adds 20 each way, so the canvas would be 20 by 2147483667, far past the pixel
    // limit even though the picture itself holds no pixels.
    document.Shadow = 1;
    document.Process(kView);
    ExpectOutOfMemoryLeftDocumentConsistent();
}

// Gives out this many picture allocations, then refuses every further one.
int gAllocationsLeft = 0;
// Post-decrement: with gAllocationsLeft at n, the first n calls succeed and every later call fails
// while the counter runs negative.
bool CountDownAllocations(size_t) {
    return gAllocationsLeft-- > 0;
}

TEST_F(DocumentTest, RunningOutOfMemoryAtAnyPictureAllocationLeavesTheRawCaptureAndNoHalfDonePicture) {
    const RgbImage raw = FlatAreasImage(60, 40, 7);
    Capture(raw);
    // Every allocating effect and a stamp are switched on, so each allocation point in a run is
    // reached.
    document.Clipboard = 1;
    document.Sharpen = 1, document.Value = 80;
    document.PhotoFilter = 1, document.AutoLevel = 1, document.BW = 1;
    document.Butonize = 1, document.Border = 1, document.Shadow = 1;
    document.AddStamp(3, 3, "stamp.bmp");
    // A run without the hook gives the picture that the final, successful hooked run must match.
    document.Process(kView);
    const RgbImage expected = Processed();
    bool ranOut = true;
    // Allowing 0, 1, 2 and more allocations fails each allocation point in turn. The loop stops at
    // the first run that finishes without a message.
    for (int allowed = 0; ranOut; ++allowed) {
        messages.shown.clear(), clipboard.images.clear(), painter.calls.clear(), observer.updates = 0;
        gAllocationsLeft = allowed;
        // The hook is removed straight after the run, so the checks' own copies are not refused.
        PixelBuffer::SetAllocationHook(CountDownAllocations);
        document.Process(kView);
        PixelBuffer::SetAllocationHook(nullptr);
        // A run that ran out shows exactly one message, so an empty message list means the run got
        // every allocation it asked for.
        ranOut = !messages.shown.empty();
        if (ranOut) {
            ExpectOutOfMemoryLeftDocumentConsistent();
            ASSERT_EQ(FirstDifference(Raw(), raw), "") << allowed << " allocations allowed";
        }
        // The bound ends the test if runs keep failing.
        ASSERT_LT(allowed, 50) << "the run never got all it asked for";
    }
    EXPECT_EQ(FirstDifference(Processed(), expected), "");
}

TEST_F(DocumentTest, ARunWithoutEffectsSharesTheRawBytesAndLaterDrawingTouchesNeitherThemNorTheClipboard) {
    const RgbImage raw = RandomImage(30, 20, 8);
    Capture(raw);
    document.Clipboard = 1;
    document.Process(kView);
    EXPECT_TRUE(Processed().pixels.SharesBlockWith(Raw().pixels)) << "no copy while nothing changes a pixel";
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_TRUE(clipboard.images[0].pixels.SharesBlockWith(Raw().pixels)) << "nor for the clipboard";

    // A stamp drawn in place afterwards: the picture gets bytes of its own first.
    RgbImage* drawn = document.ProcessedImage();
    ASSERT_NE(drawn, nullptr);
    // Flipping every bit of one byte guarantees a difference. Writing through this pointer must
    // give the processed picture its own bytes first.
    drawn->row(5)[7] = uint8_t(raw.row(5)[7] ^ 0xFF);
    EXPECT_EQ(FirstDifference(Raw(), raw), "");
    EXPECT_EQ(FirstDifference(clipboard.images[0], raw), "");
    EXPECT_NE(FirstDifference(Processed(), raw), "");

    // An effect that works in place leaves the raw capture as it was, run after run.
    document.PhotoFilter = 1, document.BW = 1;
    document.Process(kView);
    document.Process(kView);
    EXPECT_EQ(FirstDifference(Raw(), raw), "");
    EXPECT_FALSE(Processed().pixels.SharesBlockWith(Raw().pixels));
}

TEST_F(DocumentTest, SharpenRunsWithHalfTheValueOnlyForAPositiveValue) {
    const RgbImage raw = RandomImage(24, 16, 4);
    // Strength is value/2 in integer division, and sharpening runs only for a value above 0. So -4
    // and 0 leave the picture alone, 25 sharpens at 12, and 100 at 50.
    for (int32_t value : {-4, 0, 1, 25, 100}) {
        SCOPED_TRACE(value);
        Capture(raw);
        document.Sharpen = 1;
        document.Value = value;
        document.Process(kView);
        RgbImage expected = raw;
        if (value > 0) {
            ASSERT_TRUE(ImgSharpen(raw, expected, value / 2));
        }
        EXPECT_EQ(FirstDifference(Processed(), expected), "");
    }
    // Value 1 means strength 0, which leaves the picture as it was.
    Capture(raw);
    document.Sharpen = 1;
    document.Value = 1;
    document.Process(kView);
    EXPECT_EQ(FirstDifference(Processed(), raw), "");
}

TEST_F(DocumentTest, ToneFiltersRunOnlyUnderTheirMasterSwitch) {
    const RgbImage raw = RandomImage(16, 16, 5);
    Capture(raw);
    document.BW = 1;
    // BW alone changes nothing, because PhotoFilter is the master switch for the tone filters.
    document.Process(kView);
    EXPECT_EQ(FirstDifference(Processed(), raw), "");

    document.PhotoFilter = 1;
    document.Contrast = 0;
    document.Process(kView);
    // With the master switch on and BW set, each pixel comes out grey, its three channel bytes
    // equal.
    for (size_t i = 0; i < Processed().pixels.size(); i += 3) {
        const uint8_t* pixel = &Processed().pixels[i];
        ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]);
    }
}

TEST_F(DocumentTest, GammaIsClampedIntoZeroToTenAndKeptInTheOption) {
    // Process writes the clamped value back into DGamma: 12.5 becomes 10 and -3 becomes 0.
    const std::pair<double, double> cases[] = {{12.5, 10.0}, {-3.0, 0.0}, {0.0, 0.0}, {2.0, 2.0}};
    for (const auto& [given, kept] : cases) {
        Capture(RandomImage(8, 8, 6));
        document.PhotoFilter = 1;
        document.Gamma = 1;
        document.DGamma = given;
        document.Process(kView);
        EXPECT_EQ(document.DGamma, kept) << given;
    }
    document.Save(store);
    // The last value kept, 2.0, is stored as an integer a hundred times as large: 200.
    EXPECT_EQ(store.StoredInt("Settings", "DGamma"), 200);

    document.DGamma = 12.5;
    document.Gamma = 0;  // switched off: the value is left alone
    document.Process(kView);
    EXPECT_EQ(document.DGamma, 12.5);
}

TEST_F(DocumentTest, FeatherExcludesButtonizeAndShadow) {
    const RgbImage raw = RandomImage(40, 30, 8);
    Capture(raw);
    document.Feather = 1;
    document.Butonize = 1;
    document.Shadow = 1;
    // The result matches ApplyFeather with the background colour alone. Butonize and Shadow are
    // skipped, so the size stays 40x30.
    document.BackColor = 0x00336699;
    document.Process(kView);
    RgbImage expected = raw;
    ApplyFeather(expected, 0x00336699);
    EXPECT_EQ(document.ProcessedWidth(), 40);
    EXPECT_EQ(document.ProcessedHeight(), 30);
    EXPECT_EQ(FirstDifference(Processed(), expected), "");
}

TEST_F(DocumentTest, ShadowGrowsThePictureAndTheBody) {
    Capture(RandomImage(100, 50, 9));
    document.Shadow = 1;
    document.Process(kView);
    // The shadow adds 20 to both width and height, so 100x50 becomes 120x70, and the body height
    // follows it.
    EXPECT_EQ(document.ProcessedWidth(), 120);
    EXPECT_EQ(document.ProcessedHeight(), 70);
    EXPECT_EQ(document.BodyHeight(), 70);
}

TEST_F(DocumentTest, BorderIsDrawnBeforeTheShadowSoTheShadowFallsOutsideIt) {
    const RgbImage raw = FlatAreasImage(30, 20, 10);
    Capture(raw);
    document.Border = 1;
    document.Shadow = 1;
    document.Process(kView);
    RgbImage expected = raw;
    // The expected picture is built in the same order, border first, then the shadow on a white
    // background.
    AddBorder(expected);
    AddShadow(expected, 0x00FFFFFF);
    EXPECT_EQ(FirstDifference(Processed(), expected), "");
    const RgbImage& image = Processed();
    EXPECT_EQ(image.pixels[size_t(7) * image.stride() + 7 * 3], 0);  // the picture's top-left corner, framed
    EXPECT_NE(image.pixels[0], 0);                                   // the canvas corner, background
}

TEST_F(DocumentTest, ZeroSizeTargetStillGetsItsShadowCanvas) {
    Capture(RandomImage(10, 10, 11));
    document.Resize = 1;
    document.Type = 4;
    document.Width = 0;
    document.Height = 50;
    document.Shadow = 1;
    document.Border = 1;
    // Width 0 and height 50 give a picture with no pixels. The shadow canvas still adds 20 each
    // way, giving 20x70, and no message is shown.
    document.Process(kView);
    ASSERT_TRUE(document.HasImage());
    EXPECT_EQ(document.ProcessedWidth(), 20);
    EXPECT_EQ(document.ProcessedHeight(), 70);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentTest, EveryRunStartsAgainFromTheRawCapture) {
    const RgbImage raw = RandomImage(20, 20, 12);
    Capture(raw);
    document.Border = 1;
    document.Sharpen = 1;
    document.Process(kView);
    const RgbImage first = Processed();
    document.Process(kView);
    // The second run matches the first exactly, so sharpen and border were applied to the capture,
    // not on top of the previous result.
    EXPECT_EQ(FirstDifference(Processed(), first), "");
    EXPECT_EQ(FirstDifference(Raw(), raw), "");
}

TEST_F(DocumentTest, ProcessOnceGivesTheSamePictureWithoutKeepingTheRawCapture) {
    const RgbImage raw = RandomImage(40, 30, 13);
    // Without and with a resize: the capture's own block, and a resampled picture.
    for (int32_t resize : {0, 1}) {
        SCOPED_TRACE(resize);
        Capture(raw);
        document.Resize = resize, document.Type = 0, document.Percent = 50;
        document.Sharpen = 1, document.Value = 60;
        document.PhotoFilter = 1, document.BW = 1, document.Border = 1, document.Shadow = 1;
        document.Process(kView);
        const RgbImage kept = Processed();
        clipboard.images.clear();

        RgbImage handedOver = raw;
        const uint8_t* capturedBytes = handedOver.pixels.data();
        // The capture is handed over by move. ProcessOnce then gives Process's picture but
        // consumes the raw capture and copies nothing to the clipboard.
        document.ReplaceRawImage(std::move(handedOver));
        document.ProcessOnce();
        EXPECT_EQ(FirstDifference(Processed(), kept), "");
        EXPECT_FALSE(document.HasRawImage());
        EXPECT_TRUE(clipboard.images.empty());
        // Without a resize the effects wrote over the capture's own bytes (the shadow may move
        // them when it grows the block, so only the sharpened picture before it is checked).
        if (resize == 0) {
            document.Shadow = 0, document.Border = 0;
            RgbImage again = raw;
            capturedBytes = again.pixels.data();
            document.ReplaceRawImage(std::move(again));
            document.ProcessOnce();
            // With no resize, border or shadow, the processed picture keeps the capture's own
            // buffer address.
            EXPECT_EQ(Processed().pixels.data(), capturedBytes);
        }
        // Options are reset so the next iteration starts from the same base.
        document.Shadow = 0, document.Border = 0, document.Resize = 0;
    }
}

// Runs reuse the last run's memory where they can (the shadow's canvas, the resampled picture):
// whatever the order of options, each picture is the one a fresh document makes.
TEST_F(DocumentTest, RunAfterRunWithChangingOptionsGivesWhatAFreshDocumentGives) {
    const RgbImage raw = RandomImage(61, 47, 14);
    Capture(raw);
    // Copies only the DocumentOptions part into a fresh document and processes the same capture
    // there. Buffers reused from earlier runs must make no difference to the result.
    auto same = [&](const char* step) {
        document.Process(kView);
        CVistrelDoc fresh(store, kPicturesFolder);
        static_cast<DocumentOptions&>(fresh) = document;
        fresh.SetRawImage(&raw);
        fresh.Process(nullptr);
        EXPECT_EQ(FirstDifference(Processed(), Present(fresh.ProcessedImage())), "") << step;
    };
    // Each step changes options between runs, switching resize and shadow on and off, so reused
    // canvases and resampled pictures meet new sizes.
    document.Resize = 1, document.Type = 0, document.Percent = 50;
    same("resized");
    document.Shadow = 1;
    same("resized, shadow");
    same("resized, shadow, again");
    document.Sharpen = 1, document.Value = 40, document.Border = 1;
    same("resized, sharpened, border, shadow");
    document.Percent = 70;
    same("larger");
    document.Shadow = 0;
    same("larger, no shadow");
    document.Resize = 0;
    same("capture size");
    document.Shadow = 1;
    same("capture size, shadow");
    EXPECT_EQ(FirstDifference(Raw(), raw), "");
}

TEST_F(DocumentTest, AnnotationsAreRedrawnAfterTheEffectsStampsFirst) {
    Capture(RandomImage(100, 50, 13));
    document.Shadow = 1;
    document.AddStamp(5, 6, "a.bmp");
    document.AddStamp(7, 8, "b.bmp");
    document.CaptionOn = 1;
    document.Process(kView);
    // The canvas is already 120x70 when the stamps are drawn. Stamps are drawn in the order added,
    // and the caption last, on the shadowed body height.
    const std::vector<std::string> expected = {"stamp a.bmp at 5,6 on 120x70", "stamp b.bmp at 7,8 on 120x70",
                                               "caption on 120x70 body 70"};
    EXPECT_EQ(painter.calls, expected);
    // The clipboard gets the annotated picture.
    ASSERT_EQ(clipboard.images.size(), 1u);
    // 77 is the mark RecordingPainter wrote, so the clipboard copy carries the annotated picture.
    EXPECT_EQ(clipboard.images[0].pixels[0], 77);
}

TEST_F(DocumentTest, StampListOperations) {
    document.AddStamp(1, 2, "a.bmp");
    document.AddStamp(3, 4, "b.bmp");
    document.CaptionOn = 1;
    // RemoveLastStamp drops the newest stamp and leaves the caption flag alone.
    EXPECT_TRUE(document.RemoveLastStamp());
    ASSERT_EQ(document.Stamps().size(), 1u);
    EXPECT_EQ(document.Stamps()[0].path, "a.bmp");
    EXPECT_EQ(document.CaptionOn, 1);

    // True keeps the caption flag on. False, below, also turns it off. With no stamps left,
    // RemoveLastStamp returns false.
    document.ClearAnnotations(true);
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 1);
    EXPECT_FALSE(document.RemoveLastStamp());

    document.AddStamp(1, 2, "a.bmp");
    document.ClearAnnotations(false);
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 0);
}

TEST_F(DocumentTest, NewCaptureDropsStampsAndCaptionButKeepsTheText) {
    Capture(RandomImage(10, 10, 14));
    document.Process(kView);
    document.AddStamp(1, 1, "a.bmp");
    document.CaptionText = "说明";
    document.CaptionOn = 1;

    const RgbImage next = RandomImage(12, 9, 15);
    observer.updates = 0;
    // A new capture clears the stamps and the caption flag but keeps the caption text. It releases
    // the processed picture, whose width now reads 0 rather than the 100 read before any capture,
    // and it tells the views once.
    document.SetRawImage(&next);
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(document.CaptionText, "说明");
    EXPECT_FALSE(document.HasImage());  // released until the caller runs Process
    EXPECT_EQ(document.ProcessedWidth(), 0);
    EXPECT_EQ(document.RawWidth(), 12);
    EXPECT_EQ(document.RawHeight(), 9);
    EXPECT_EQ(observer.updates, 1);

    painter.calls.clear();
    document.Process(kView);
    // No painter calls, since the stamps and the caption went with the old capture.
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(DocumentTest, SetRawImageWithNothingOnlyTellsTheViews) {
    Capture(RandomImage(10, 10, 16));
    document.Process(kView);
    document.AddStamp(1, 1, "a.bmp");
    observer.updates = 0;
    const RgbImage empty;
    // Null and an empty image both leave the picture, the capture and the stamps untouched, but
    // each call still tells the views, giving 2.
    for (const RgbImage* nothing : {static_cast<const RgbImage*>(nullptr), &empty}) {
        document.SetRawImage(nothing);
        EXPECT_TRUE(document.HasImage());
        EXPECT_EQ(document.RawWidth(), 10);
        EXPECT_EQ(document.Stamps().size(), 1u);
    }
    EXPECT_EQ(observer.updates, 2);
}

TEST_F(DocumentTest, ReplaceRawImageTellsNoViewSoItsCallerRunsProcess) {
    Capture(RandomImage(10, 10, 17));
    document.CaptionOn = 1;
    const RgbImage copied = RandomImage(5, 6, 18);
    // A copy succeeds and turns the caption off. No view is told, and the processed picture is
    // dropped until the caller runs Process.
    EXPECT_TRUE(document.ReplaceRawImage(copied));
    EXPECT_EQ(observer.updates, 0);
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(document.RawWidth(), 5);
    EXPECT_EQ(FirstDifference(*document.RawImage(), copied), "");
    // Handed over instead of copied: the same result.
    document.CaptionOn = 1;
    document.ReplaceRawImage(RandomImage(7, 3, 19));
    EXPECT_EQ(observer.updates, 0);
    EXPECT_EQ(document.CaptionOn, 0);
    EXPECT_EQ(FirstDifference(*document.RawImage(), RandomImage(7, 3, 19)), "");
    EXPECT_FALSE(document.HasImage());
}

struct ClipboardCase {
    int32_t clipboardOption;
    SenderWindow sender;
    size_t copies;
};

TEST_F(DocumentTest, ResultGoesToTheClipboardOnlyWithASenderAndTheOptionOn) {
    // Only the option on together with a non-null sender gives one copy, and that sender becomes
    // the owner.
    const ClipboardCase cases[] = {{1, kView, 1}, {1, nullptr, 0}, {0, kView, 0}, {0, nullptr, 0}};
    const RgbImage raw = RandomImage(10, 10, 19);
    Capture(raw);
    for (const ClipboardCase& c : cases) {
        clipboard.images.clear();
        clipboard.owners.clear();
        document.Clipboard = c.clipboardOption;
        document.Process(c.sender);
        ASSERT_EQ(clipboard.images.size(), c.copies);
        if (c.copies) {
            EXPECT_EQ(clipboard.owners[0], c.sender);
            EXPECT_EQ(FirstDifference(clipboard.images[0], raw), "");
        }
    }
}

TEST_F(DocumentTest, ABatchTellsTheViewsOnceAtItsEndAndBeforeAnyMessage) {
    Capture(RandomImage(10, 10, 20));
    {
        // While an UpdateBatch lives, view updates are held back. Process and UpdateAllViews
        // inside it are folded into one update when it ends.
        CVistrelDoc::UpdateBatch once(document);
        document.Process(kView);
        document.UpdateAllViews();
        EXPECT_EQ(observer.updates, 0);
    }
    EXPECT_EQ(observer.updates, 1);
    { CVistrelDoc::UpdateBatch quiet(document); }
    EXPECT_EQ(observer.updates, 1) << "nothing asked for, nothing told";

    // A message covers the views: they show the document as it is first.
    CountingObserver views;
    // Notes how many updates the views had received at the moment each message was shown.
    struct CountAtMessage : MessageSink {
        explicit CountAtMessage(const CountingObserver& told) : views(told) {}
        void ShowMessage(const std::string&) override { seen.push_back(views.updates); }
        const CountingObserver& views;
        std::vector<int> seen;
    } messagesSeen(views);
    CVistrelDoc reporting(store, kPicturesFolder, {&messagesSeen});
    reporting.AddObserver(&views);
    {
        // A message inside a batch first delivers the pending update, so the views are current
        // beneath it. The second message finds nothing pending, so both see 1.
        CVistrelDoc::UpdateBatch once(reporting);
        reporting.UpdateAllViews();
        reporting.ShowMessage("first");
        reporting.ShowMessage("second");
    }
    EXPECT_EQ(messagesSeen.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(views.updates, 1);
    reporting.RemoveObserver(&views);
}

TEST_F(DocumentTest, EveryRunTellsTheViewsOnceUnderTheWaitCursor) {
    Capture(RandomImage(10, 10, 20));
    CountingObserver second;
    document.AddObserver(&second);
    // Null sender or not, each run shows and restores the wait cursor once and tells every
    // observer once.
    document.Process(nullptr);
    document.Process(kView);
    EXPECT_EQ(observer.updates, 2);
    EXPECT_EQ(second.updates, 2);
    EXPECT_EQ(waitCursor.shown, 2);
    EXPECT_EQ(waitCursor.restored, 2);

    // A removed observer is no longer told.
    document.RemoveObserver(&second);
    document.Process(kView);
    EXPECT_EQ(observer.updates, 3);
    EXPECT_EQ(second.updates, 2);
}

TEST(DocumentWithoutPorts, RunsTheWholePipelineWithNothingAttached) {
    MemoryProfileStore store;
    CVistrelDoc document(store, kPicturesFolder);
    const RgbImage raw = RandomImage(10, 10, 21);
    document.SetRawImage(&raw);
    // No ports are attached, so stamps and caption are processed with no painter, clipboard or
    // message sink.
    document.AddStamp(1, 1, "a.bmp");
    document.CaptionOn = 1;
    document.Process(kView);
    EXPECT_TRUE(document.HasImage());
    document.Resize = 1;
    document.Type = 4;
    // Width -1 reads as 4294967295 in mode 4, so the run fails for lack of memory with no sink to
    // report to.
    document.Width = -1;
    document.Process(kView);  // out of memory with no message sink: still consistent
    EXPECT_FALSE(document.HasImage());
}

}  // namespace

/*
 * Tests DrawStamp and the redrawing of stamps by Process on a white 20 x 10 picture, reading back
 * only the red byte of chosen pixels. A stamp is looked up from its listed .bmp entry: a readable
 * .bmc file with the same stem takes precedence, and the .bmm file beside it is the mask. A broken
 * mask, a broken picture or mismatched sizes each produce exactly one message and leave the
 * picture unchanged. Placements stored with AddStamp are drawn in order on every run, and the
 * clipboard receives a copy only when a sender window is passed.
 */
#include "document/StampDrawing.h"

#include "document/CVistrelDoc.h"
#include "document/DocumentAnnotator.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/StampTestFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace {

int gView;
const SenderWindow kView = &gView;

class StampDrawingTest : public testing::Test {
protected:
    // Only three ports are given, and the annotator draws through FakeRasteriser.
    StampDrawingTest() : annotator(rasteriser), document(store, folder.path(), {&messages, &clipboard, &annotator}) {
        document.ReplaceRawImage(FilledImage(20, 10, 255, 255, 255));
        // Processing without a sender leaves the clipboard empty, which the clipboard test relies
        // on.
        document.Process(nullptr);
    }

    // name.bmm black (stamp fully shown) and name.bmp in the given grey, 3 x 3.
    std::string WriteStamp(const std::string& name, uint8_t grey) {
        SaveBmp(folder.file(name + ".bmm"), FilledImage(3, 3, 0, 0, 0));
        SaveBmp(folder.file(name + ".bmp"), FilledImage(3, 3, grey, grey, grey));
        return folder.file(name + ".bmp");
    }

    const RgbImage& Picture() const {
        const RgbImage* picture = document.ProcessedImage();
        // Throwing turns a missing picture into a test failure instead of a null dereference.
        if (!picture) throw std::logic_error("no processed picture");
        return *picture;
    }
    // Pixels are 3 bytes each, so the red byte of x is at offset x * 3 in its row.
    uint8_t RedAt(int32_t x, int32_t y) const { return Picture().row(y)[x * 3]; }

    TempDir folder;
    MemoryProfileStore store;
    RecordingMessages messages;
    RecordingClipboard clipboard;
    FakeRasteriser rasteriser;
    DocumentAnnotator annotator;
    CVistrelDoc document;
};

TEST_F(StampDrawingTest, WithoutAPictureFileTheListedBmpIsTheStamp) {
    const std::string entry = WriteStamp("ring", 100);
    DrawStamp(document, nullptr, entry, 5, 5);
    // A 3 x 3 stamp placed at (5, 5) covers x and y from 4 to 6, so (7, 6) lies just outside it
    // and stays white. The tests expect grey 100 to read back as 99.
    EXPECT_EQ(RedAt(4, 4), 99);
    EXPECT_EQ(RedAt(6, 6), 99);
    EXPECT_EQ(RedAt(7, 6), 255);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StampDrawingTest, APictureFileTakesPrecedenceOverTheListedBmp) {
    const std::string entry = WriteStamp("ring", 100);
    SaveBmp(folder.file("ring.bmc"), FilledImage(3, 3, 30, 30, 30));
    DrawStamp(document, nullptr, entry, 5, 5);
    EXPECT_EQ(RedAt(5, 5), 29);
}

TEST_F(StampDrawingTest, AnUnreadablePictureFileFallsBackToTheListedBmp) {
    const std::string entry = WriteStamp("ring", 100);
    // A file that starts like a bitmap but is only four bytes long cannot be read, so the listed
    // .bmp is used and no message is shown.
    WriteBytes(folder.file("ring.bmc"), {'B', 'M', 1, 2});
    DrawStamp(document, nullptr, entry, 5, 5);
    EXPECT_EQ(RedAt(5, 5), 99);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StampDrawingTest, BadFilesAreReportedAndLeaveThePictureAlone) {
    const std::string entry = folder.file("s.bmp");
    // A valid 3 x 3 bitmap with its last 10 bytes cut off, written in a separate folder so it
    // never clashes with the stamp files under test.
    const std::vector<uint8_t> truncated = [] {
        TempDir scratch;
        SaveBmp(scratch.file("t.bmp"), FilledImage(3, 3, 0, 0, 0));
        std::vector<uint8_t> bytes = ReadBytes(scratch.file("t.bmp"));
        bytes.resize(bytes.size() - 10);
        return bytes;
    }();
    const std::vector<uint8_t> notABmp = {'h', 'e', 'l', 'l', 'o'};
    const std::string maskMissing = std::string(kMissingMaskText) + folder.file("s.bmm");
    const std::string pictureMissing = std::string(kMissingPictureText) + entry;
    // The size mismatch message names the mask first and then the entry, separated by a newline.
    const std::string mismatched = std::string(kMismatchedStampText) + folder.file("s.bmm") + "\n" + entry;
    struct Case {
        const char* what;
        std::vector<uint8_t> mask;  // empty: no file
        std::vector<uint8_t> picture;
        RgbImage maskImage, pictureImage;  // written when the bytes are empty and the image is not
        std::string message;
    } cases[] = {
        {"no mask", {}, {}, {}, FilledImage(3, 3, 1, 1, 1), maskMissing},
        {"truncated mask", truncated, {}, {}, FilledImage(3, 3, 1, 1, 1), maskMissing},
        {"mask not a bmp", notABmp, {}, {}, FilledImage(3, 3, 1, 1, 1), maskMissing},
        {"no picture", {}, {}, FilledImage(3, 3, 0, 0, 0), {}, pictureMissing},
        {"truncated picture", {}, truncated, FilledImage(3, 3, 0, 0, 0), {}, pictureMissing},
        {"picture not a bmp", {}, notABmp, FilledImage(3, 3, 0, 0, 0), {}, pictureMissing},
        {"sizes differ", {}, {}, FilledImage(3, 3, 0, 0, 0), FilledImage(3, 4, 1, 1, 1), mismatched},
    };
    const RgbImage before = Picture();
    for (Case& c : cases) {
        // Both files are removed first so that nothing written for one case leaks into the next.
        std::remove(folder.file("s.bmm").c_str());
        std::remove(entry.c_str());
        if (!c.mask.empty()) WriteBytes(folder.file("s.bmm"), c.mask);
        if (!c.maskImage.empty()) SaveBmp(folder.file("s.bmm"), c.maskImage);
        if (!c.picture.empty()) WriteBytes(entry, c.picture);
        if (!c.pictureImage.empty()) SaveBmp(entry, c.pictureImage);
        messages.shown.clear();
        DrawStamp(document, kView, entry, 5, 5);
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(FirstDifference(Picture(), before), "") << c.what;
    }
}

TEST_F(StampDrawingTest, AnEmptyChoiceReportsTheMaskNamedBmm) {
    // An empty entry still yields a mask name, reported as just bmm.
    DrawStamp(document, nullptr, "", 1, 1);
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kMissingMaskText) + "bmm"});
}

TEST_F(StampDrawingTest, PlacingWithASenderCopiesAtOnceButRedrawingDoesNot) {
    const std::string entry = WriteStamp("ring", 100);
    // Copying is switched on; the placement with kView copies straight away and records kView as
    // the owner.
    document.Clipboard = 1;
    DrawStamp(document, kView, entry, 5, 5);
    ASSERT_EQ(clipboard.images.size(), 1u);
    EXPECT_EQ(clipboard.owners[0], kView);
    // Byte 15 is the red byte of x = 5 (5 * 3), which lies inside the stamp.
    EXPECT_EQ(clipboard.images[0].row(5)[15], 99);

    document.AddStamp(5, 5, entry);
    document.Process(nullptr);  // no sender: the run itself copies nothing
    EXPECT_EQ(clipboard.images.size(), 1u);
    document.Process(kView);  // the run copies once, at its end
    EXPECT_EQ(clipboard.images.size(), 2u);
}

TEST_F(StampDrawingTest, ProcessRedrawsStampsInOrderAndUndoAndClearRebuild) {
    const std::string dark = WriteStamp("dark", 0);
    const std::string light = WriteStamp("light", 200);
    document.AddStamp(5, 5, dark);
    document.AddStamp(6, 5, light);
    document.Process(nullptr);
    // The light stamp at (6, 5) covers x from 5 to 7 and is drawn after the dark one, so at (5, 5)
    // it is on top, while (4, 5) is covered only by the dark one.
    EXPECT_EQ(RedAt(5, 5), 199);  // the later stamp lies on top
    EXPECT_EQ(RedAt(4, 5), 0);

    // After the light stamp is removed, (7, 5) shows white again, which shows Process rebuilds
    // from the stored placements rather than drawing over the previous picture.
    ASSERT_TRUE(document.RemoveLastStamp());
    document.Process(nullptr);
    EXPECT_EQ(RedAt(5, 5), 0);
    EXPECT_EQ(RedAt(7, 5), 255);

    document.ClearAnnotations(false);
    document.Process(nullptr);
    EXPECT_EQ(RedAt(5, 5), 255);
    // With no placements left, there is nothing to remove.
    EXPECT_FALSE(document.RemoveLastStamp());
}

TEST_F(StampDrawingTest, ABrokenPlacementIsReportedAgainByEveryRun) {
    // The missing file is not checked when it is added; each run draws the placement again and
    // reports it again, giving two messages for two runs.
    document.AddStamp(5, 5, folder.file("gone.bmp"));
    document.Process(nullptr);
    document.Process(nullptr);
    EXPECT_EQ(messages.shown.size(), 2u);
}

}  // namespace

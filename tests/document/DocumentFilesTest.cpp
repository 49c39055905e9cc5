/*
 * Runs the document's file operations against a temporary folder: AutoSave, SavePictureAs,
 * ExportPicture, ImportImage and PasteImage each act on a CVistrelDoc whose message and clipboard
 * ports record what they are given. Most tests first capture a picture through SetRawImage and
 * Process. They then check the files on disk, the name AutoSave moves on to, the messages shown,
 * the clipboard owner and the view updates. AutoSave passes by numbered names held by files it did
 * not write in the same run, and it advances the number whether or not the write succeeds.
 */
#include "document/DocumentFiles.h"

#include "codec/ImgKit.h"
#include "io/GifReader.h"
#include "io/PictureReader.h"
#include "settings/MemoryProfileStore.h"
#include "support/LittleEndian.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// Only the address of this variable is used: it serves as the sender handle that import and paste
// hand to the clipboard as its owner.
int gView;
const SenderWindow kView = &gView;

class DocumentFilesTest : public testing::Test {
protected:
    // Only the message and clipboard ports are filled, with no painter or wait cursor. The members
    // above are declared before the document, so they are built first and outlive it.
    DocumentFilesTest() : document(store, dir.path(), {&messages, &clipboard, nullptr, nullptr}) {
        document.AddObserver(&observer);
    }
    void Capture(const RgbImage& picture) {
        // A null sender runs the effects but copies nothing to the clipboard, so clipboard.owners
        // records only the import and paste calls.
        document.SetRawImage(&picture);
        document.Process(nullptr);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }

    TempDir dir;
    MemoryProfileStore store;
    RecordingMessages messages;
    RecordingClipboard clipboard;
    CountingObserver observer;
    CVistrelDoc document;
};

}  // namespace

// The number before the ending goes up by one, even across a digit boundary: snap9.bmp is written
// and the name becomes snap10.bmp.
TEST_F(DocumentFilesTest, AutoSaveWritesTheConfiguredNameAndMovesItOn) {
    document.Filename = dir.file("snap9.bmp");
    Capture(FlatAreasImage(30, 20, 1));
    int updatesBefore = observer.updates;
    EXPECT_EQ(AutoSave(document, ""), dir.file("snap9.bmp"));
    EXPECT_EQ(document.Filename, dir.file("snap10.bmp"));
    // At least one view update follows the save.
    EXPECT_GT(observer.updates, updatesBefore);
    std::optional<RgbImage> back = ImgLoadBmp(dir.file("snap9.bmp"));
    ASSERT_TRUE(back);
    // An empty FirstDifference means the BMP read back matches the processed picture pixel for
    // pixel.
    EXPECT_EQ(FirstDifference(*back, *document.ProcessedImage()), "");
    EXPECT_TRUE(messages.shown.empty());
}

// The default name has no folder: it lands in the pictures folder, which the first save makes,
// and moves on as a bare name, so the stored setting follows the folder wherever it goes.
TEST(DocumentAutoSave, ABareNameLandsInThePicturesFolderMadeOnTheFirstSave) {
    TempDir home;
    const std::string pictures = home.file("Pictures/Shots");
    RecordingMessages messages;
    // The pictures folder does not exist yet. The default Filename has no folder part, so
    // AutoSavePath joins it to the folder given here.
    CVistrelDoc document(MemoryProfileStore(), pictures, {&messages});
    EXPECT_EQ(document.Filename, "snap1.bmp");
    EXPECT_EQ(document.AutoSavePath(), pictures + "/snap1.bmp");
    const RgbImage picture = FlatAreasImage(8, 8, 12);
    document.SetRawImage(&picture);
    document.Process(nullptr);

    EXPECT_EQ(AutoSave(document, ""), pictures + "/snap1.bmp");
    EXPECT_TRUE(std::filesystem::exists(pictures + "/snap1.bmp"));
    EXPECT_EQ(document.Filename, "snap2.bmp");

    WriteBytes(pictures + "/snap2.bmp", {'o', 'l', 'd'});
    // snap2.bmp was not written by this run, so it is passed by: snap3.bmp is written and the name
    // moves on to snap4.bmp.
    EXPECT_EQ(AutoSave(document, ""), pictures + "/snap3.bmp") << "someone else's file is passed by";
    EXPECT_EQ(document.Filename, "snap4.bmp");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentFilesTest, AutoSaveBeforeTheFirstCaptureWritesNothingAndKeepsTheName) {
    // With no processed picture, AutoSave returns nothing, writes no file and leaves Filename at
    // its default.
    EXPECT_FALSE(AutoSave(document, ""));
    EXPECT_EQ(document.Filename, "snap1.bmp");
    EXPECT_FALSE(Exists("snap1.bmp"));
}

TEST_F(DocumentFilesTest, AutoSaveEndingsAreCaseSensitiveAndUnknownOnesWriteNothingButMoveOn) {
    Capture(FlatAreasImage(8, 8, 2));
    // Endings are matched case-sensitively, so .BMP is as unknown as .jpeg and .tif, and none of
    // them writes a file.
    for (const char* name : {"SNAP1.BMP", "shot.jpeg", "shot.tif"}) {
        document.Filename = dir.file(name);
        EXPECT_FALSE(AutoSave(document, "")) << name;
        EXPECT_FALSE(Exists(name)) << name;
    }
    document.Filename = dir.file("SNAP1.BMP");
    AutoSave(document, "");
    // An unknown ending still advances the number and keeps the letter case: SNAP1.BMP becomes
    // SNAP2.BMP.
    EXPECT_EQ(document.Filename, dir.file("SNAP2.BMP"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentFilesTest, AutoSaveInEveryFormatOpensElsewhere) {
    Capture(FlatAreasImage(40, 30, 3));
    for (const char* name : {"a1.jpg", "a1.png", "a1.bmp", "a1.gif"}) {
        document.Filename = dir.file(name);
        ASSERT_TRUE(AutoSave(document, "")) << name;
        EXPECT_TRUE(Exists(name)) << name;
        // When Pillow is present, it decodes each written file on its own as a check of the width
        // and height.
        if (PillowAvailable()) {
            std::optional<RgbImage> outside = DecodeWithPillow(dir.file(name));
            ASSERT_TRUE(outside) << name;
            EXPECT_EQ(outside->width, 40);
            EXPECT_EQ(outside->height, 30);
        }
    }
    std::vector<uint8_t> gif = ReadBytes(dir.file("a1.gif"));
    // The first six bytes show that the GIF is written in the 87a form.
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
}

// An earlier run's captures (or anybody's files) under the next names stay as they are; a file
// this run wrote may be written again when its name comes round.
TEST_F(DocumentFilesTest, AutoSaveGoesOnPastFilesItDidNotWriteInThisRun) {
    // These two files stand for an earlier run's captures, so this run must not overwrite them.
    for (const char* name : {"snap1.bmp", "snap2.bmp"}) WriteBytes(dir.file(name), {'o', 'l', 'd'});
    document.Filename = dir.file("snap1.bmp");
    Capture(FlatAreasImage(8, 8, 7));
    // snap1 and snap2 are passed by, so the picture lands in snap3.bmp and the name moves on to
    // snap4.bmp.
    EXPECT_TRUE(AutoSave(document, ""));
    EXPECT_TRUE(Exists("snap3.bmp"));
    EXPECT_EQ(document.Filename, dir.file("snap4.bmp"));
    for (const char* name : {"snap1.bmp", "snap2.bmp"})
        EXPECT_EQ(ReadBytes(dir.file(name)), (std::vector<uint8_t>{'o', 'l', 'd'})) << name;

    // snap3.bmp was written in this run, so naming it again overwrites it, and the name moves to
    // snap4.bmp once more.
    document.Filename = dir.file("snap3.bmp");
    Capture(FlatAreasImage(8, 8, 8));
    EXPECT_TRUE(AutoSave(document, ""));
    EXPECT_EQ(document.Filename, dir.file("snap4.bmp"));
    std::optional<RgbImage> again = ImgLoadBmp(dir.file("snap3.bmp"));
    ASSERT_TRUE(again);
    EXPECT_EQ(FirstDifference(*again, *document.ProcessedImage()), "");

    // A name given by the caller (drag-out) is written as it is.
    EXPECT_TRUE(AutoSave(document, dir.file("snap1.bmp")));
    EXPECT_NE(ReadBytes(dir.file("snap1.bmp")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(DocumentFilesTest, AutoSaveUnderAGivenNameKeepsFilename) {
    Capture(FlatAreasImage(8, 8, 4));
    // A name given by the caller leaves Filename at its default.
    EXPECT_TRUE(AutoSave(document, dir.file("ddimage0.png")));
    EXPECT_TRUE(Exists("ddimage0.png"));
    EXPECT_EQ(document.Filename, "snap1.bmp");
}

// A pinned picture is dragged out as itself, not as the document's picture.
TEST_F(DocumentFilesTest, AnyPictureIsWrittenUnderAGivenNameAsItIs) {
    Capture(FlatAreasImage(8, 8, 4));
    const RgbImage other = FlatAreasImage(6, 5, 9);
    // The return value is the path written. The pixels are those of the picture passed in, not the
    // document's processed picture.
    EXPECT_EQ(SavePictureAs(document, other, dir.file("ddimage0.bmp")), dir.file("ddimage0.bmp"));
    std::optional<RgbImage> written = ImgLoadBmp(dir.file("ddimage0.bmp"));
    ASSERT_TRUE(written);
    EXPECT_EQ(FirstDifference(*written, other), "");
    EXPECT_EQ(document.Filename, "snap1.bmp");
    EXPECT_FALSE(SavePictureAs(document, other, dir.file("ddimage0.xyz"))) << "no format of that ending";
    EXPECT_FALSE(Exists("ddimage0.xyz"));
}

// A folder the user chose that has gone is reported, file and reason, and never made up again.
TEST_F(DocumentFilesTest, AutoSaveThatCannotWriteSaysWhyAndStillMovesOn) {
    Capture(FlatAreasImage(8, 8, 5));
    // The folder in the chosen name does not exist.
    document.Filename = dir.file("missing/snap3.bmp");
    EXPECT_FALSE(AutoSave(document, ""));
    // The message is the full path, a colon, the save error text, and the system's reason in
    // brackets.
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{dir.file("missing/snap3.bmp") + ": 出错于保存文件 (No such file or directory)"});
    // The missing folder is not created.
    EXPECT_FALSE(Exists("missing"));
    // The number advances even though the write failed, and the folder part is kept: snap3 becomes
    // snap4.
    EXPECT_EQ(document.Filename, dir.file("missing/snap4.bmp"));
}

TEST_F(DocumentFilesTest, ExportEntryDecidesTheFormatNotTheExtension) {
    // ExportPicture takes its format from the argument, not from the name's ending. Without a
    // picture it fails and writes no file.
    EXPECT_FALSE(ExportPicture(document, dir.file("none.png"), ExportFormat::Png24)) << "no picture yet";
    EXPECT_FALSE(Exists("none.png"));
    Capture(FlatAreasImage(33, 7, 6));
    ASSERT_TRUE(ExportPicture(document, dir.file("a.png"), ExportFormat::Gif));
    std::vector<uint8_t> gif = ReadBytes(dir.file("a.png"));
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
    // Each entry gives the pixel-data offset and the bits per pixel. The 54 header bytes (14 file
    // and 40 info) plus a 16-entry palette of 4 bytes each give 118. A 256-entry palette gives
    // 1078. 24-bit needs no palette, so it stays at 54.
    const std::tuple<ExportFormat, uint32_t, uint16_t> bmps[] = {
        {ExportFormat::Bmp4, 118, 4}, {ExportFormat::Bmp8, 1078, 8}, {ExportFormat::Bmp24, 54, 24}};
    for (const auto& [format, offset, bits] : bmps) {
        ASSERT_TRUE(ExportPicture(document, dir.file("b.bmp"), format));
        std::vector<uint8_t> bmp = ReadBytes(dir.file("b.bmp"));
        EXPECT_EQ(Le32At(bmp, 10), offset);
        // Byte 28 is the bits-per-pixel field of the BMP info header.
        EXPECT_EQ(bmp[28], bits);
    }
    // A failed export reports in the same path, colon, reason form as AutoSave.
    EXPECT_FALSE(ExportPicture(document, dir.file("missing/c.jpg"), ExportFormat::Jpg));
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{dir.file("missing/c.jpg") + ": 出错于保存文件 (No such file or directory)"});
}

TEST_F(DocumentFilesTest, ImportReplacesTheCaptureAndProcessesItForTheOwner) {
    RgbImage picture = FlatAreasImage(21, 13, 7);
    // The upper-case .BMP ending is still read as a BMP by import.
    ASSERT_TRUE(ImgSaveBmp24(dir.file("in.BMP"), picture));
    Capture(FlatAreasImage(5, 5, 8));
    // This stamp and caption must be cleared by the import.
    document.AddStamp(1, 1, "x.bmp");
    document.CaptionOn = 1;
    GifReader gifReader;
    // The raw and processed pictures both become the file's picture, and kView becomes the
    // clipboard owner.
    ASSERT_TRUE(ImportImage(document, kView, dir.file("in.BMP"), gifReader));
    EXPECT_EQ(FirstDifference(*document.RawImage(), picture), "");
    EXPECT_EQ(FirstDifference(*document.ProcessedImage(), picture), "");
    EXPECT_TRUE(document.Stamps().empty());
    EXPECT_EQ(document.CaptionOn, 0);
    ASSERT_EQ(clipboard.owners.size(), 1u);
    EXPECT_EQ(clipboard.owners[0], kView);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentFilesTest, ImportThatCannotReadSaysSoAndChangesNothing) {
    RgbImage picture = FlatAreasImage(9, 9, 9);
    Capture(picture);
    WriteBytes(dir.file("notes.jpg"), {'n', 'o', 't', 'e', 's'});
    WriteBytes(dir.file("broken.gif"), {'G', 'I', 'F', '8', '9', 'a'});
    WriteBytes(dir.file("broken.png"), {0x89, 'P', 'N', 'G'});
    WriteBytes(dir.file("empty.bmp"), {});
    WriteBytes(dir.file("huge.bmp"), ReadBytes(FixturePath("bmp/reallybig.bmp")));
    GifReader gifReader;
    // Each failure names the file and gives its own reason. The GIF reader's own error text is
    // followed by a second line.
    const std::pair<const char*, std::string> cases[] = {
        {"notes.jpg", "图像载入错误"},
        {"broken.png", "图像载入错误"},
        {"broken.gif", "Error, failed to GIF read screen descriptor.\n放弃"},
        {"empty.bmp", "文件是空的"},
        {"huge.bmp", "图像太大，内存容纳不下"},
        {"gone.png", "图像载入错误 (No such file or directory)"},
    };
    for (const auto& [name, message] : cases) {
        messages.shown.clear();
        EXPECT_FALSE(ImportImage(document, kView, dir.file(name), gifReader)) << name;
        EXPECT_EQ(messages.shown, std::vector<std::string>{dir.file(name) + ": " + message}) << name;
        // After every failure the earlier capture is still the raw picture.
        EXPECT_EQ(FirstDifference(*document.RawImage(), picture), "") << name;
    }
}

TEST_F(DocumentFilesTest, ADamagedJpegIsKeptAndTheWarningNamesTheFile) {
    const std::string cut = dir.file("cut.jpg");
    // A JPEG cut short after its first kilobyte still decodes to its full 100 by 75 size.
    WriteBytes(cut, ReadBytes(FixturePath("jpeg/truncated-at-1k-100x75.jpeg")));
    GifReader gifReader;
    ASSERT_TRUE(ImportImage(document, kView, cut, gifReader));
    EXPECT_EQ(document.RawWidth(), 100);
    EXPECT_EQ(document.ProcessedHeight(), 75);
    // The warning is the path, a newline, then kDamagedPictureWarning, with no colon.
    EXPECT_EQ(messages.shown, std::vector<std::string>{cut + "\n" + kDamagedPictureWarning});

    // A whole JPEG afterwards says nothing.
    messages.shown.clear();
    ASSERT_TRUE(ImgSaveJpg(dir.file("whole.JPG"), FlatAreasImage(8, 8, 1), 80));
    ASSERT_TRUE(ImportImage(document, kView, dir.file("whole.JPG"), gifReader));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentFilesTest, PasteWithoutAPictureOnlyUpdatesTheViews) {
    Capture(FlatAreasImage(6, 6, 10));
    int updates = observer.updates;
    // A null picture changes nothing but tells the views exactly once; the capture stays 6 wide.
    PasteImage(document, kView, nullptr);
    EXPECT_EQ(observer.updates, updates + 1);
    EXPECT_EQ(document.RawWidth(), 6);
    RgbImage pasted = FlatAreasImage(4, 3, 11);
    // A real picture replaces the capture and makes kView the clipboard owner.
    PasteImage(document, kView, &pasted);
    EXPECT_EQ(FirstDifference(*document.RawImage(), pasted), "");
    EXPECT_EQ(clipboard.owners.back(), kView);
}

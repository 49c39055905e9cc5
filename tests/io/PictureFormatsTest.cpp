// The table of formats: content decides how a file opens, every reader reads bytes in memory
// exactly as it reads the file, and the ending rules keep their own comparisons.

#include "codec/ImgKit.h"
#include "io/GifReader.h"
#include "io/PictureFormats.h"
#include "io/PictureReader.h"
#include "io/PictureWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One small picture written in every format the program can make, plus TIFF when ImageMagick
// is there to make it and a PCX fixture, each under its own ending.
struct Samples {
    // The temporary directory holds every written sample for as long as the Samples object lives.
    TempDir dir;
    RgbImage picture = RandomImage(7, 5, 11);
    // Pairs each file with the format its content must be detected as, not the format its ending
    // suggests.
    std::vector<std::pair<PictureFormat, std::string>> files;

    Samples() {
        // PNG, BMP and JPEG are written straight through the codec calls, while GIF goes through
        // WritePicture. A failed write is only an EXPECT failure, so construction still finishes
        // and the later reads report the problem.
        const std::string png = dir.file("s.png"), bmp = dir.file("s.bmp"), jpg = dir.file("s.jpg");
        const std::string gif = dir.file("s.gif");
        EXPECT_TRUE(ImgSavePng24(png, picture));
        EXPECT_TRUE(ImgSaveBmp24(bmp, picture));
        // JPEG at quality 90 is lossy, so the tests compare each misnamed or in-memory read with a
        // read of the same file, never with `picture` itself.
        EXPECT_TRUE(ImgSaveJpg(jpg, picture, 90));
        EXPECT_TRUE(WritePicture(gif, picture, ExportFormat::Gif, 90).written);
        files = {{PictureFormat::Png, png},
                 {PictureFormat::Bmp, bmp},
                 {PictureFormat::Jpg, jpg},
                 {PictureFormat::Gif, gif},
                 {PictureFormat::Pcx, FixturePath("pcx/ok-8bit-10x4.pcx")}};
        // TIFF joins the list only when the convert command exits with 0, and it is written
        // uncompressed. Without ImageMagick the list holds five entries and TIFF goes untested in
        // these loops.
        if (ImageMagickAvailable() && RunCommand("convert " + png + " -compress none " + dir.file("s.tif")) == 0)
            files.emplace_back(PictureFormat::Tif, dir.file("s.tif"));
    }
};

// A new GifReader is built on each call, so nothing a previous read left in a reader can affect
// the next one.
PictureReadResult Open(const std::string& path) {
    GifReader gifReader;
    return ReadPicture(path, gifReader);
}

}  // namespace

// Each sample is copied under every ending, including .txt and no ending at all. Every copy must
// open as the sample's true format with pixels identical to those read under the sample's own
// name.
TEST(PictureFormats, ContentDecidesTheFormatWhateverTheEnding) {
    Samples samples;
    for (const auto& [format, path] : samples.files) {
        const PictureReadResult expected = Open(path);
        ASSERT_TRUE(expected.image) << path << ": " << expected.message;
        for (const char* ending : {".jpg", ".png", ".bmp", ".gif", ".pcx", ".tif", ".txt", ""}) {
            const std::string misnamed = samples.dir.file("misnamed" + std::string(ending));
            // The same misnamed file per ending is reused across samples, so the copy must
            // overwrite what the previous sample left there.
            std::filesystem::copy_file(path, misnamed, std::filesystem::copy_options::overwrite_existing);
            SCOPED_TRACE(path + " as " + misnamed);
            const PictureReadResult read = Open(misnamed);
            ASSERT_TRUE(read.image) << read.message;
            EXPECT_EQ(read.format, format);
            EXPECT_EQ(FirstDifference(*read.image, *expected.image), "");
        }
    }
}

// When no reader recognises the bytes, the message depends only on the ending. A GIF ending gives
// whatever the GIF reader itself reports, and any other ending gives kImageLoadError.
TEST(PictureFormats, ContentOfNoFormatGetsTheMessageOfItsEnding) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text.jpg", "just some words"},
        {"text.png", "just some words"},
        {"text.gif", "just some words"},
        {"text.txt", "just some words"},
        {"short.gif", "GI"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        WriteBytes(path, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        SCOPED_TRACE(c.name);
        const PictureReadResult read = Open(path);
        EXPECT_FALSE(read.image);
        // ImportFormatFor picks the branch, so both text.gif and short.gif, whose two bytes fall
        // short of a full GIF signature, expect the GIF reader's message.
        if (ImportFormatFor(path) == PictureFormat::Gif)
            EXPECT_EQ(read.message, GifReader().Read(path).message);  // the GIF reader's own words
        else EXPECT_EQ(read.message, kImageLoadError);
    }
    // A file that does not exist follows the same rule: the GIF ending gets the GIF reader's
    // words, and PNG gets the generic error.
    const std::string missing = dir.file("missing.gif");
    EXPECT_EQ(Open(missing).message, GifReader().Read(missing).message);
    EXPECT_EQ(Open(dir.file("missing.png")).message, kImageLoadError);

    // An empty file says so, whatever its ending, and so does a picture too large for memory.
    for (const char* name : {"empty.bmp", "empty.gif", "empty.jpg"}) {
        // An empty file gives kEmptyFile even under .gif, so emptiness is reported before the
        // ending rule applies.
        WriteBytes(dir.file(name), {});
        EXPECT_EQ(Open(dir.file(name)).message, kEmptyFile) << name;
    }
    EXPECT_EQ(Open(FixturePath("bmp/reallybig.bmp")).message, kPictureTooLarge);
}

// Every reader, on every fixture it has, good or broken: bytes in memory give the very picture
// or the very error code the file gives.
TEST(PictureFormats, ReadersReadBytesInMemoryExactlyAsTheFile) {
    // GIF is left out of this table because its reader returns its own result type and is checked
    // by a separate loop without the error code.
    const std::pair<const char*, PictureFormat> folders[] = {
        {"bmp", PictureFormat::Bmp},  {"jpeg", PictureFormat::Jpg}, {"png", PictureFormat::Png},
        {"tiff", PictureFormat::Tif}, {"pcx", PictureFormat::Pcx},
    };
    size_t files = 0;
    for (const auto& [folder, format] : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FixturePath(folder))) {
            // Files ending in .md are skipped; every other regular file in the folder is read,
            // broken ones included.
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            const std::vector<uint8_t> bytes = ReadBytes(path);
            const auto fromFile = InfoOf(format).read(path);
            // The error code is taken right after the file read, before the memory read sets it
            // again, so the two codes can be compared.
            const int fileCode = ImgGetLastError();
            const auto fromMemory = InfoOf(format).read(PictureInput::Bytes(bytes.data(), bytes.size()));
            EXPECT_EQ(ImgGetLastError(), fileCode);
            // This is an ASSERT so that a disagreement stops the case before a missing image is
            // dereferenced below.
            ASSERT_EQ(bool(fromMemory), bool(fromFile));
            if (fromFile) {
                EXPECT_EQ(FirstDifference(*fromMemory, *fromFile), "");
            }
            ++files;
        }
    }
    // Unlike the loop above, only files ending in .gif are taken from the GIF folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FixturePath("gif"))) {
        if (!entry.is_regular_file() || entry.path().extension() != ".gif") continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = ReadBytes(path);
        const GifReadResult fromFile = GifReader().Read(path);
        const GifReadResult fromMemory = GifReader().Read(PictureInput::Bytes(bytes.data(), bytes.size()));
        ASSERT_EQ(bool(fromMemory.image), bool(fromFile.image));
        if (fromFile.image) {
            EXPECT_EQ(FirstDifference(*fromMemory.image, *fromFile.image), "");
        }
        ++files;
    }
    // The total guards against missing or empty fixture folders, which would let both loops pass
    // without checking anything.
    EXPECT_GT(files, 100u);
}

// Bytes in memory carry no name, so the signature alone must choose the format. Bytes that match
// nothing get the generic kImageLoadError.
TEST(PictureFormats, BytesInMemoryOpenByTheirSignatureOnly) {
    Samples samples;
    for (const auto& [format, path] : samples.files) {
        const std::vector<uint8_t> bytes = ReadBytes(path);
        GifReader gifReader;
        const PictureReadResult read = ReadPicture(PictureInput::Bytes(bytes.data(), bytes.size()), gifReader);
        ASSERT_TRUE(read.image) << path;
        EXPECT_EQ(read.format, format) << path;
    }
    const uint8_t words[] = {'h', 'e', 'l', 'l', 'o'};
    GifReader gifReader;
    const PictureReadResult read = ReadPicture(PictureInput::Bytes(words, sizeof words), gifReader);
    EXPECT_FALSE(read.image);
    EXPECT_EQ(read.message, kImageLoadError);
}

// Each rule compares the table's endings its own way: opening ignores case, auto-save does not,
// the command line also knows the second endings, and only written formats have a writer.
TEST(PictureFormats, EndingRulesShareOneTable) {
    // Opening ignores letter case but knows only the first endings. It rejects "jpeg", and it
    // rejects a name without a dot before "jpg".
    EXPECT_EQ(ImportFormatFor("a.TiF"), PictureFormat::Tif);
    EXPECT_EQ(ImportFormatFor("a.jpeg"), std::nullopt);
    EXPECT_EQ(ImportFormatFor("ajpg"), std::nullopt);
    // Auto-save compares case exactly and knows only formats that can be written, so ".PNG" and
    // ".pcx" both give nothing.
    EXPECT_EQ(AutoSaveFormatFor("snap1.png"), ExportFormat::Png24);
    EXPECT_EQ(AutoSaveFormatFor("snap1.PNG"), std::nullopt);
    EXPECT_EQ(AutoSaveFormatFor("snap1.pcx"), std::nullopt);
    // The true third argument admits the second endings such as "jpeg" and "tiff"; without it,
    // "jpeg" is not found.
    EXPECT_EQ(FormatWithEnding("JPEG", LetterCase::Any, true), PictureFormat::Jpg);
    EXPECT_EQ(FormatWithEnding("tiff", LetterCase::Any, true), PictureFormat::Tif);
    EXPECT_EQ(FormatWithEnding("jpeg", LetterCase::Any), std::nullopt);
    EXPECT_EQ(FormatWithEnding("Gif", LetterCase::Exact), std::nullopt);
    // For each export format, looking up its own ending exactly must reach a table entry whose
    // format matches the one FormatWrittenBy reports.
    for (ExportFormat format : {ExportFormat::Png8, ExportFormat::Bmp4, ExportFormat::Gif})
        EXPECT_EQ(InfoOf(*FormatWithEnding(EndingOf(format), LetterCase::Exact)).format, FormatWrittenBy(format));
}

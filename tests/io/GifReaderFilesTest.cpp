// The GIF reader on files from elsewhere: written by Pillow and ImageMagick, broken files
// kept as fixtures, and (when it is there) every GIF of the shared corpus.

#include "io/GifReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Fixture(const std::string& name) {
    return FixturePath("gif/" + name);
}

// Pillow decodes these the same way we must: one still picture, the image at the origin
// of a screen of its own size.
void ExpectSameAsPillow(const std::string& path) {
    // Pillow's picture is the reference; if Pillow cannot read the file the test stops there.
    std::optional<RgbImage> pillow = DecodeWithPillow(path);
    ASSERT_TRUE(pillow) << "Pillow could not read " << path;
    // A fresh reader per file, so no colour table kept from an earlier read takes part.
    GifReadResult ours = GifReader().Read(path);
    ASSERT_TRUE(ours.image) << path << ": " << ours.message;
    // An empty string from FirstDifference means the two pictures match.
    EXPECT_EQ(FirstDifference(*ours.image, *pillow), "") << path;
}

TEST(GifReaderFilesTest, ReadsWhatPillowWritesLikePillow) {
    // Python with Pillow writes the files, so without it the test is skipped rather than failed.
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow not installed; skipped";
    // TempDir gives a folder for the generated files; dir.file joins a name to it.
    TempDir dir;
    // A palette picture of 61 x 37 (tall enough for Pillow to interlace it), once each way.
    const std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.new('P', (61, 37))\n"
        "im.putpalette([(i * 37 + c * 91) % 256 for i in range(256) for c in range(3)])\n"
        "im.putdata([(x * 7 + y * 13 + (x * y) % 5) % 256 for y in range(37) for x in range(61)])\n"
        "im.save(sys.argv[1] + '/plain.gif', interlace=0)\n"
        "im.save(sys.argv[1] + '/interlaced.gif', interlace=1)\n";
    std::ofstream(dir.file("make.py")) << script;
    // The script writes both files into the folder passed as its first argument; a non-zero exit
    // stops the test before anything is read.
    ASSERT_EQ(RunCommand("/usr/bin/python3 " + dir.file("make.py") + " " + dir.path()), 0);
    ExpectSameAsPillow(dir.file("plain.gif"));
    ExpectSameAsPillow(dir.file("interlaced.gif"));
    // Beyond matching Pillow, the two storings must give the same picture as each other.
    EXPECT_EQ(FirstDifference(*GifReader().Read(dir.file("plain.gif")).image,
                              *GifReader().Read(dir.file("interlaced.gif")).image),
              "");
}

TEST(GifReaderFilesTest, ReadsWhatImageMagickWritesLikePillow) {
    // Both tools are needed: ImageMagick to write the files and Pillow to compare them.
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick not installed; skipped";
    TempDir dir;
    // The same 83 x 45 source goes through convert twice, with interlace off and with GIF
    // interlacing.
    WritePpm(dir.file("in.ppm"), FlatAreasImage(83, 45, 5));
    for (const char* interlace : {"none", "GIF"}) {
        const std::string out = dir.file(std::string("magick-") + interlace + ".gif");
        ASSERT_EQ(RunCommand("convert " + dir.file("in.ppm") + " -interlace " + interlace + " " + out), 0);
        ExpectSameAsPillow(out);
    }
}

TEST(GifReaderFilesTest, ReadsFixturesLikePillow) {
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow not installed; skipped";
    for (const char* name :
         {"wuffs/hippopotamus.interlaced.gif", "wuffs/hippopotamus.regular.gif", "synthetic/lzw-kwkwk-run.gif",
          "synthetic/lzw-deferred-clear-256x128.gif", "synthetic/lzw-max-chain-4096x1800.gif",
          "synthetic/interlaced-5x9.gif", "synthetic/ok-16x8-4colour.gif", "synthetic/lzw-codes-after-eoi.gif"})
        ExpectSameAsPillow(Fixture(name));
}

TEST(GifReaderFilesTest, InterlacedAndRegularCopiesOfAPhotoMatch) {
    // Two fixtures of one photo, one stored interlaced, must decode to identical pixels.
    GifReadResult interlaced = GifReader().Read(Fixture("wuffs/hippopotamus.interlaced.gif"));
    GifReadResult regular = GifReader().Read(Fixture("wuffs/hippopotamus.regular.gif"));
    ASSERT_TRUE(interlaced.image && regular.image);
    EXPECT_EQ(FirstDifference(*interlaced.image, *regular.image), "");
}

TEST(GifReaderFilesTest, ShortInterlacedFramesGetEveryRowRight) {
    // Row y of interlaced-5xH holds index (y % H) + 1 for every pixel (see the corpus note);
    // the global table makes each index a distinct colour.
    for (int height : {1, 2, 3, 4, 5, 8, 9}) {
        // Heights up to 9 include frames where some of the four interlace passes have no rows:
        // height 1 has rows only in the first pass, and height 4 has none in the second.
        const std::string name = "synthetic/interlaced-5x" + std::to_string(height) + ".gif";
        GifReadResult result = GifReader().Read(Fixture(name));
        ASSERT_TRUE(result.image) << name << ": " << result.message;
        ASSERT_EQ(result.image->height, height);
        // Only the first pixel of each row, three RGB bytes, is compared with the row above; as
        // every pixel of a row has one index, that stands for the whole row.
        for (int y = 1; y < height; ++y)
            EXPECT_NE(std::vector<uint8_t>(result.image->row(y), result.image->row(y) + 3),
                      std::vector<uint8_t>(result.image->row(y - 1), result.image->row(y - 1) + 3))
                << name << " rows " << y - 1 << " and " << y << " should differ";
    }
}

TEST(GifReaderFilesTest, BrokenFilesGiveTheirMessageOrAPartialPicture) {
    // The two decoding messages differ only in the colour map they name, global or local.
    const std::string decodeGlobal = "在读取 GIF 文件时出错 \nGIFScreen Colormap\n放弃     ";
    const std::string decodeLocal = "在读取 GIF 文件时出错 \nLocalColorMap\n放弃     ";
    struct Case {
        const char* name;
        std::string message;  // empty: a picture of the size below
        int width = 0;
        int height = 0;
    };
    // Each case expects either a message and no picture, or no message and a picture of the listed
    // size; files cut inside their image data still give the whole picture size.
    const Case cases[] = {
        {"synthetic/truncated-at-3.gif", "出错于读取 GIF Magic #\n" + Fixture("synthetic/truncated-at-3.gif")},
        {"synthetic/truncated-at-6.gif", "Error, failed to GIF read screen descriptor.\n放弃"},
        {"synthetic/truncated-at-10.gif", "Error, failed to GIF read screen descriptor.\n放弃"},
        {"synthetic/truncated-at-13.gif", "在读取 GIF 色图时出错"},
        {"synthetic/truncated-at-20.gif", "在读取 GIF 色图时出错"},
        {"synthetic/truncated-at-30.gif", "尺寸读取错误\n放弃"},
        {"synthetic/truncated-at-40.gif", "在读取 GIF 色图文件时出错 \n放弃"},
        {"synthetic/truncated-at-47.gif", decodeLocal},
        {"synthetic/truncated-at-50.gif", "", 16, 8},
        {"synthetic/truncated-at-87.gif", "", 16, 8},
        {"synthetic/lct-256-truncated.gif", "在读取 GIF 色图文件时出错 \n放弃"},
        {"synthetic/subblock-length-past-eof.gif", "", 16, 8},
        {"synthetic/lzw-min-code-size-0.gif", decodeGlobal},
        {"synthetic/lzw-min-code-size-9.gif", decodeGlobal},
        {"synthetic/lzw-min-code-size-12.gif", decodeGlobal},
        {"synthetic/lzw-min-code-size-13.gif", decodeGlobal},
        {"synthetic/lzw-min-code-size-255.gif", decodeGlobal},
        {"synthetic/lzw-min-code-size-1.gif", "", 8, 1},
        {"synthetic/lzw-code-beyond-next.gif", "", 4, 4},
        {"synthetic/lzw-first-code-is-next-code.gif", "", 4, 4},
        {"synthetic/lzw-too-few-pixels.gif", "", 16, 8},
        {"synthetic/lzw-too-many-pixels.gif", "", 16, 8},
        {"synthetic/lzw-no-eoi.gif", "", 16, 8},
        {"synthetic/overflow-37838x37838.gif", "内存溢出。"},
        {"synthetic/overflow-32768x32768.gif", "内存溢出。"},
        {"synthetic/screen-65535x65535.gif", "", 1, 1},
        {"synthetic/screen-0x0.gif", "", 16, 8},
        {"synthetic/frame-0x0.gif", "尺寸读取错误\n放弃"},
        {"synthetic/frame-larger-than-screen.gif", "", 10, 10},
        {"synthetic/frame-offset-outside-screen.gif", "", 16, 8},
        {"synthetic/index-beyond-palette.gif", "", 8, 4},
        {"synthetic/no-colour-table-at-all.gif", "", 16, 8},
        {"synthetic/gce-block-size-3.gif", "", 16, 8},
        {"synthetic/unknown-extension-label.gif", "", 16, 8},
        {"synthetic/bad-block-introducer-after-frame.gif", "", 16, 8},
        {"synthetic/missing-trailer.gif", "", 16, 8},
        {"wuffs/hippopotamus.interlaced.truncated.gif", "", 36, 28},
        {"image-gif/issue-101-infinite-empty-loop.gif", "尺寸读取错误\n放弃"},
        {"image-gif/issue-117-out-of-range.gif", decodeGlobal},
        {"image-gif/set_hsts.gif", "", 1, 1},
        {"pillow/zero_width.gif", "尺寸读取错误\n放弃"},
        {"pillow/issue_2811.gif", decodeGlobal},
    };
    for (const Case& c : cases) {
        GifReadResult result = GifReader().Read(Fixture(c.name));
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.image.has_value(), c.message.empty()) << c.name;
        // Size is checked only where a picture came back, so a missing one is reported once by the
        // check above.
        if (result.image) {
            EXPECT_EQ(result.image->width, c.width) << c.name;
            EXPECT_EQ(result.image->height, c.height) << c.name;
        }
    }
}

TEST(GifReaderFilesTest, CorruptFirstCodeLeavesThePictureBlack) {
    // The first code after the clear is 6, the code being defined, with no string before it.
    GifReadResult result = GifReader().Read(Fixture("synthetic/lzw-first-code-is-next-code.gif"));
    ASSERT_TRUE(result.image);
    // MakeRgbImage gives an all-black picture, so nothing from the stream may have been drawn.
    EXPECT_EQ(FirstDifference(*result.image, MakeRgbImage(4, 4)), "");
}

TEST(GifReaderFilesTest, MinimumCodeSizeOneDecodesBothColoursInTurn) {
    GifReadResult result = GifReader().Read(Fixture("synthetic/lzw-min-code-size-1.gif"));
    ASSERT_TRUE(result.image);
    RgbImage expected = MakeRgbImage(8, 1);
    // The two colours of the fixture's table; pixels alternate between them from x = 0.
    const uint8_t colours[2][3] = {{0x00, 0x1E, 0xFF}, {0x43, 0xB5, 0xE2}};
    for (size_t x = 0; x < 8; ++x)
        for (size_t c = 0; c < 3; ++c) expected.pixels[x * 3 + c] = colours[x % 2][c];
    EXPECT_EQ(FirstDifference(*result.image, expected), "");
}

// One index.tsv row: the file, its expected verdict, the screen size as WxH and a free-form
// features list.
struct CorpusRow {
    std::string path;
    std::string expected;
    std::string dims;
    std::string features;
};

// "frame1=WxH+L+T" of the features column: the first image's own size and place.
struct FirstImage {
    int width = 0, height = 0, left = 0, top = 0;
};
std::optional<FirstImage> FirstImageOf(const std::string& features) {
    size_t at = features.find("frame1=");
    FirstImage image;
    // For "frame1=16x8+2+3" this gives 16, 8, 2 and 3; a row without the key, or with fewer than
    // four numbers after it, gives nothing.
    if (at == std::string::npos || std::sscanf(features.c_str() + at, "frame1=%dx%d+%d+%d", &image.width, &image.height,
                                               &image.left, &image.top) != 4)
        return std::nullopt;
    return image;
}

std::vector<CorpusRow> GifRows(const std::string& corpus) {
    std::ifstream index(corpus + "/index.tsv");
    std::vector<CorpusRow> rows;
    std::string line;
    // The first line holds column names and is skipped; a missing index reads as no rows, which
    // the counts at the end then fail.
    std::getline(index, line);  // column names
    while (std::getline(index, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // Column 1 names the format; only gif rows with all five columns are kept, and that column
        // is dropped.
        if (fields.size() >= 5 && fields[1] == "gif") rows.push_back({fields[0], fields[2], fields[3], fields[4]});
    }
    return rows;
}

TEST(GifReaderFilesTest, SharedCorpusValidFilesReadAtTheirFirstImageSizeLikePillow) {
    std::optional<std::string> corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout; skipped";
    // Without Pillow, valid files are still checked for message and size, just not for pixels.
    const bool pillow = PillowAvailable();
    // valid and others count rows by verdict; comparedWithPillow counts those also checked pixel
    // by pixel.
    size_t valid = 0, others = 0, comparedWithPillow = 0;
    // Every row is read before its verdict is looked at, so a crash or hang on any file fails the
    // test even where the result goes unchecked.
    for (const CorpusRow& row : GifRows(*corpus)) {
        // Broken and disputed files only have to come back without harm.
        GifReadResult result = GifReader().Read(*corpus + "/" + row.path);
        if (row.expected != "valid") {
            ++others;
            continue;
        }
        ++valid;
        std::optional<FirstImage> first = FirstImageOf(row.features);
        // A valid row must name its first image's size, or the test stops.
        ASSERT_TRUE(first) << row.path;
        EXPECT_EQ(result.message, "") << row.path;
        ASSERT_TRUE(result.image) << row.path;
        EXPECT_EQ(result.image->width, first->width) << row.path;
        EXPECT_EQ(result.image->height, first->height) << row.path;
        // Where the first image fills its screen, Pillow's first frame is the same picture.
        const bool fillsScreen = first->left == 0 && first->top == 0 &&
                                 row.dims == std::to_string(first->width) + "x" + std::to_string(first->height);
        // frame1=20x10+0+0 with dims 20x10 is compared; an offset of +1+0, or dims of 40x10, is
        // not.
        if (pillow && fillsScreen) {
            std::optional<RgbImage> reference = DecodeWithPillow(*corpus + "/" + row.path);
            ASSERT_TRUE(reference) << row.path;
            EXPECT_EQ(FirstDifference(*result.image, *reference), "") << row.path;
            ++comparedWithPillow;
        }
    }
    // The counts guard against an index that is empty or lists too few files, which would let the
    // loop pass with nothing checked.
    if (pillow) {
        EXPECT_GT(comparedWithPillow, 40u);
    }
    EXPECT_GT(valid, 50u);
    EXPECT_GT(others, 50u);
}

}  // namespace

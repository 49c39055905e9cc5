// The run-length GIF writer: exact bytes where they are pinned, and outside decoders
// (Pillow, ImageMagick, giflib, gifsicle) reading back the same palette and indices.

#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// 6 bytes of signature, 7 of screen descriptor, 768 for 256 three-byte palette entries, 10 of
// image descriptor and 1 of minimum code size: offset 792.
constexpr size_t kImageDataStart = 6 + 7 + 768 + 10 + 1;  // first byte after the minimum code size

IndexedImage IndexedOf(int width, int height, std::vector<uint8_t> indices) {
    return IndexedImage{width, height, std::move(indices)};
}

// Every palette entry different, so a decoded colour names its index.
Palette DistinctPalette() {
    Palette palette;
    for (int entry = 0; entry < 256; ++entry)
        palette[entry] = PaletteEntry{uint8_t(255 - entry), uint8_t(entry * 7), uint8_t(entry), 0};
    return palette;
}

// Uses EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
// void; background 0 and transparent -1 are passed for every picture.
std::vector<uint8_t> WriteGif(const TempDir& dir, const IndexedImage& image, const Palette& palette) {
    const std::string path = dir.file("out.gif");
    EXPECT_TRUE(ImgSaveGif(path, image, 0, -1, palette));
    EXPECT_EQ(ImgGetLastError(), kImgOk);
    return ReadBytes(path);
}

std::vector<uint8_t> ImageData(const std::vector<uint8_t>& file) {
    // Keeps the sub-blocks with their count bytes and the zero terminator, dropping only the
    // trailer byte.
    return std::vector<uint8_t>(file.begin() + kImageDataStart, file.end() - 1);
}

// Codes of a stream that stays at 9 bits, read back from unframed bytes.
std::vector<int> NineBitCodes(const std::vector<uint8_t>& bytes, size_t count) {
    std::vector<int> codes;
    for (size_t i = 0; i < count; ++i) {
        int code = 0;
        for (int bit = 0; bit < 9; ++bit) {
            const size_t at = i * 9 + size_t(bit);
            // Codes are packed least significant bit first, so bit b of code i is bit (9i + b) % 8
            // of byte (9i + b) / 8.
            code |= (bytes[at / 8] >> (at % 8) & 1) << bit;
        }
        codes.push_back(code);
    }
    return codes;
}

RgbImage Expand(const IndexedImage& image, const Palette& palette) {
    RgbImage rgb = MakeRgbImage(image.width, image.height);
    for (size_t i = 0; i < image.indices.size(); ++i) {
        const PaletteEntry& entry = palette[image.indices[i]];
        rgb.pixels[i * 3] = entry.red;
        rgb.pixels[i * 3 + 1] = entry.green;
        rgb.pixels[i * 3 + 2] = entry.blue;
    }
    return rgb;
}

TEST(GifWriter, OnePixelFileIsLaidOutByteForByte) {
    TempDir dir;
    Palette palette = DistinctPalette();
    const std::vector<uint8_t> file = WriteGif(dir, IndexedOf(1, 1, {0}), palette);
    // One sub-block of count 4 with 4 bytes, a zero terminator and the trailer: 792 + 7.
    ASSERT_EQ(file.size(), kImageDataStart + 7);
    const std::vector<uint8_t> header(file.begin(), file.begin() + 13);
    // Width and height 1 are 16-bit little-endian.
    EXPECT_EQ(header, (std::vector<uint8_t>{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0xF7, 0, 0}));
    // Entry 5 sits at 13 + 15, stored red, green, blue.
    EXPECT_EQ(file[13 + 3 * 5], palette[5].red);
    EXPECT_EQ(file[13 + 3 * 5 + 1], palette[5].green);
    EXPECT_EQ(file[13 + 3 * 5 + 2], palette[5].blue);
    // The ten descriptor bytes from 13 + 768 = 781, then the minimum code size 8.
    const std::vector<uint8_t> descriptor(file.begin() + 781, file.begin() + kImageDataStart);
    EXPECT_EQ(descriptor, (std::vector<uint8_t>{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 8}));
    // Clear 256, index 0 and end 257 at 9 bits make 27 bits, least significant first: bit 8 of 256
    // lands in byte 1 as 0x01, and 257's set bits land at stream bits 18 and 26, giving 0x04 in
    // bytes 2 and 3.
    EXPECT_EQ(ImageData(file), (std::vector<uint8_t>{4, 0x00, 0x01, 0x04, 0x04, 0}));
    EXPECT_EQ(file.back(), 0x3B);
}

TEST(GifWriter, EmptyPictureHoldsOnlyClearAndEnd) {
    TempDir dir;
    const std::vector<uint8_t> file = WriteGif(dir, IndexedOf(0, 3, {}), DistinctPalette());
    // Low bytes of width 0 and height 3.
    EXPECT_EQ(file[6], 0);
    EXPECT_EQ(file[8], 3);
    const std::vector<uint8_t> data = ImageData(file);
    ASSERT_EQ(data.size(), 5u);  // 18 bits of codes in 3 bytes
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(NineBitCodes({data.begin() + 1, data.end() - 1}, 2), (std::vector<int>{256, 257}));
    EXPECT_EQ(data.back(), 0);
}

// A run from a clear is sent as runs of 1, 2, 3, ... pixels: 10 = 1 + 2 + 3 + 4.
TEST(GifWriter, RunAfterClearUsesGrowingRunCodes) {
    TempDir dir;
    const std::vector<uint8_t> data =
        ImageData(WriteGif(dir, IndexedOf(5, 2, std::vector<uint8_t>(10, 7)), DistinctPalette()));
    // Six 9-bit codes are 54 bits, rounded up to 7 bytes between the count byte and the
    // terminator.
    ASSERT_EQ(data.size(), 1 + 7 + 1u);  // 6 codes of 9 bits
    EXPECT_EQ(NineBitCodes({data.begin() + 1, data.end() - 1}, 6), (std::vector<int>{256, 7, 258, 259, 260, 257}));
}

// Codes that end on a byte boundary add no padding byte (6 single pixels: 8 codes, 72 bits).
TEST(GifWriter, NoPaddingByteWhenNoBitsAreHeld) {
    TempDir dir;
    const std::vector<uint8_t> data = ImageData(WriteGif(dir, IndexedOf(6, 1, {0, 1, 0, 1, 0, 1}), DistinctPalette()));
    ASSERT_EQ(data.size(), 1 + 9 + 1u);
    EXPECT_EQ(data[0], 9);
    EXPECT_EQ(NineBitCodes({data.begin() + 1, data.end() - 1}, 8), (std::vector<int>{256, 0, 1, 0, 1, 0, 1, 257}));
}

// 676 alternating pixels: 678 codes plus two clears, 6120 bits = exactly three full sub-blocks.
// The stream ends without an empty sub-block before the terminator.
TEST(GifWriter, NoEmptySubBlockWhenTheLastBlockIsFull) {
    TempDir dir;
    std::vector<uint8_t> indices(676);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i % 2);
    const std::vector<uint8_t> data = ImageData(WriteGif(dir, IndexedOf(26, 26, indices), DistinctPalette()));
    ASSERT_EQ(data.size(), 3 * 256 + 1u);
    // Each of the three sub-blocks is a count byte of 255 plus 255 data bytes, so their counts sit
    // at 0, 256 and 512: 765 bytes = 6120 bits.
    for (size_t block = 0; block < 3; ++block) EXPECT_EQ(data[block * 256], 255);
    EXPECT_EQ(data.back(), 0);
}

TEST(GifWriter, RefusesWhatAGif87aCannotHold) {
    TempDir dir;
    const Palette palette = DistinctPalette();
    const std::string path = dir.file("refused.gif");
    struct Case {
        IndexedImage image;
        int background, transparent;
    };
    // In turn: a width above the 65535 a 16-bit field holds, 8 indices for a 3 by 3 picture, a
    // negative width, a background index past the 256 entries, and a transparent index, which a
    // GIF87a file has no field for.
    const Case cases[] = {{IndexedOf(70000, 1, std::vector<uint8_t>(70000)), 0, -1},
                          {IndexedOf(3, 3, std::vector<uint8_t>(8)), 0, -1},
                          {IndexedOf(-1, 0, {}), 0, -1},
                          {IndexedOf(2, 2, std::vector<uint8_t>(4)), 256, -1},
                          {IndexedOf(2, 2, std::vector<uint8_t>(4)), 0, 3}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ImgSaveGif(path, c.image, c.background, c.transparent, palette));
        EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    }
    // No refused call may leave bytes at the path.
    EXPECT_TRUE(ReadBytes(path).empty());
}

TEST(GifWriter, ReportsFilesThatCannotBeCreatedOrWritten) {
    TempDir dir;
    const IndexedImage image = IndexedOf(2, 2, {0, 1, 2, 3});
    EXPECT_FALSE(ImgSaveGif(dir.file("missing/folder.gif"), image, 0, -1, DistinctPalette()));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
    // The write-failure half needs a writable /dev/full; without one only the open failure is
    // checked.
    if (RunCommand("test -w /dev/full") != 0) GTEST_SKIP() << "no /dev/full to provoke a write failure";
    EXPECT_FALSE(ImgSaveGif("/dev/full", image, 0, -1, DistinctPalette()));
    EXPECT_EQ(ImgGetLastError(), kImgWriteFailed);
}

// ---- outside decoders ----

// Runs of random lengths drawn from a few pixel values: long, short, repeated after a table
// is built, crossing row ends.
std::vector<uint8_t> RandomRuns(size_t count, int values, int longestRun, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> indices;
    while (indices.size() < count) {
        const uint8_t value = uint8_t(random() % uint32_t(values));
        // A cap from 1 to longestRun is drawn first and the length from 1 to that cap, so short
        // runs come up more often than long ones.
        const size_t length = 1 + random() % uint32_t(1 + random() % uint32_t(longestRun));
        // The last run is cut short so the total is exactly count.
        indices.insert(indices.end(), std::min(length, count - indices.size()), value);
    }
    return indices;
}

std::vector<uint8_t> Concatenate(const std::vector<std::pair<uint8_t, size_t>>& runs) {
    std::vector<uint8_t> indices;
    for (const auto& [value, length] : runs) indices.insert(indices.end(), length, value);
    return indices;
}

// The name is what SCOPED_TRACE reports for a failing picture.
struct Picture {
    std::string name;
    IndexedImage image;
};

// Each picture's indices exactly fill width * height; the run list for the 100 by 100 case adds up
// to 10 + 1 + 23 + 1 + 1000 + 5 + 7 + 2 + 4000 + 1 + 4950 = 10000.
std::vector<Picture> DecoderPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"1x1 index 0", IndexedOf(1, 1, {0})});
    pictures.push_back({"1x1 index 200", IndexedOf(1, 1, {200})});
    // One colour over 3072 pixels crosses every row end as a single run.
    pictures.push_back({"one colour across rows", IndexedOf(64, 48, std::vector<uint8_t>(64 * 48, 9))});
    pictures.push_back({"two colours", IndexedOf(37, 23, RandomRuns(37 * 23, 2, 3, 1))});
    std::vector<uint8_t> noise(300 * 200);
    std::mt19937 random(2);
    // Each pixel takes the low byte of a seeded draw, so runs are mostly single pixels.
    for (uint8_t& index : noise) index = uint8_t(random());
    pictures.push_back({"256-colour noise, many clears", IndexedOf(300, 200, noise)});
    pictures.push_back({"runs of all lengths", IndexedOf(401, 199, RandomRuns(401 * 199, 5, 3000, 3))});
    pictures.push_back({"short runs", IndexedOf(257, 129, RandomRuns(257 * 129, 40, 12, 4))});
    // A table of runs is built for 0, then runs of 0 longer than it come back after other pixels.
    pictures.push_back({"runs longer than the table", IndexedOf(100, 100,
                                                                Concatenate({{0, 10},
                                                                             {1, 1},
                                                                             {0, 23},
                                                                             {2, 1},
                                                                             {0, 1000},
                                                                             {1, 5},
                                                                             {0, 7},
                                                                             {3, 2},
                                                                             {0, 4000},
                                                                             {4, 1},
                                                                             {0, 4950}}))});
    // One run of 9 million pixels needs more codes than fit between two clears.
    pictures.push_back({"one run past the code limit", IndexedOf(3000, 3000, std::vector<uint8_t>(9000000, 3))});
    return pictures;
}

std::optional<IndexedImage> PillowIndices(const std::string& path, Palette& palette) {
    TempDir dir;
    const std::string out = dir.file("dump");
    // The script requires a palette-mode picture, pads the palette to 768 bytes, and dumps width
    // and height as 4-byte little-endian numbers, the palette, then one index byte per pixel.
    const std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nassert im.mode == 'P'\n"
        "pal = bytes(im.getpalette())\npal += bytes(768 - len(pal))\nw, h = im.size\n"
        "open(sys.argv[2], 'wb').write(w.to_bytes(4, 'little') + h.to_bytes(4, 'little') + pal + im.tobytes())\n";
    WriteBytes(dir.file("dump.py"), std::vector<uint8_t>(script.begin(), script.end()));
    // Paths are wrapped in single quotes for the shell; any failure, including the mode assertion,
    // makes the exit status nonzero and gives no picture.
    if (RunCommand("/usr/bin/python3 '" + dir.file("dump.py") + "' '" + path + "' '" + out + "' 2>/dev/null") != 0)
        return std::nullopt;
    const std::vector<uint8_t> bytes = ReadBytes(out);
    // Fewer than 8 + 768 bytes means the dump is incomplete.
    if (bytes.size() < 8 + 768) return std::nullopt;
    IndexedImage image;
    image.width = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    image.height = bytes[4] | bytes[5] << 8 | bytes[6] << 16;
    for (int entry = 0; entry < 256; ++entry)
        palette[entry] = PaletteEntry{bytes[8 + entry * 3 + 2], bytes[8 + entry * 3 + 1], bytes[8 + entry * 3], 0};
    image.indices.assign(bytes.begin() + 8 + 768, bytes.end());
    return image;
}

std::optional<RgbImage> Gif2RgbPixels(const std::string& path, int width, int height) {
    TempDir dir;
    const std::string out = dir.file("pixels.rgb");
    if (RunCommand("gif2rgb -1 -o '" + out + "' '" + path + "' >/dev/null 2>&1") != 0) return std::nullopt;
    RgbImage image = MakeRgbImage(width, height);
    const std::vector<uint8_t> bytes = ReadBytes(out);
    // Any size other than width * height * 3 bytes counts as a failed decode.
    if (bytes.size() != image.pixels.size()) return std::nullopt;
    image.pixels = bytes;
    return image;
}

TEST(GifWriter, OutsideDecodersReadTheSamePaletteAndIndices) {
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    // Pillow and ImageMagick are required, while the giflib and gifsicle checks run only where
    // those commands exist.
    const bool haveGiflib = RunCommand("command -v gif2rgb >/dev/null 2>&1") == 0;
    const bool haveGifsicle = RunCommand("command -v gifsicle >/dev/null 2>&1") == 0;
    TempDir dir;
    const Palette palette = DistinctPalette();
    for (const Picture& picture : DecoderPictures()) {
        SCOPED_TRACE(picture.name);
        const std::string path = dir.file("picture.gif");
        // Each picture overwrites the same file, which the decoders then read in turn.
        ASSERT_TRUE(ImgSaveGif(path, picture.image, 0, -1, palette));

        Palette decodedPalette;
        const std::optional<IndexedImage> pillow = PillowIndices(path, decodedPalette);
        ASSERT_TRUE(pillow.has_value());
        EXPECT_EQ(pillow->width, picture.image.width);
        EXPECT_EQ(pillow->height, picture.image.height);
        // EXPECT_TRUE on == keeps a mismatch from printing millions of indices, as EXPECT_EQ
        // would.
        EXPECT_TRUE(pillow->indices == picture.image.indices);
        for (int entry = 0; entry < 256; ++entry) {
            EXPECT_EQ(decodedPalette[entry].red, palette[entry].red);
            EXPECT_EQ(decodedPalette[entry].green, palette[entry].green);
            EXPECT_EQ(decodedPalette[entry].blue, palette[entry].blue);
        }

        // ImageMagick and giflib report RGB, so they are checked against the palette colours at
        // the original indices.
        const RgbImage expected = Expand(picture.image, palette);
        const std::optional<RgbImage> magick = DecodeWithImageMagick(path);
        ASSERT_TRUE(magick.has_value());
        EXPECT_EQ(FirstDifference(*magick, expected), "");
        if (haveGiflib) {
            const std::optional<RgbImage> giflib = Gif2RgbPixels(path, picture.image.width, picture.image.height);
            ASSERT_TRUE(giflib.has_value());
            EXPECT_EQ(FirstDifference(*giflib, expected), "");
            // giftext must also walk the whole file without an error status.
            EXPECT_EQ(RunCommand("giftext '" + path + "' >/dev/null 2>&1"), 0);
        }
        if (haveGifsicle) {
            // The redirections send gifsicle's error output into the captured text and discard its
            // normal output, so any warning fails the check.
            EXPECT_EQ(CommandOutput("gifsicle --info '" + path + "' 2>&1 >/dev/null"), "");
        }
    }
}

// A picture of 300 colours reduced to 256 and written: decoders see the reduction's result.
TEST(GifWriter, ReducedPictureRoundTripsThroughPillow) {
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow missing";
    RgbImage image = MakeRgbImage(60, 50);
    for (int i = 0; i < 60 * 50; ++i) {
        // Colours repeat every 300 pixels, so 300 distinct colours go into the reduction to 256.
        const int colour = i % 300;
        image.pixels[size_t(i) * 3] = uint8_t(colour * 37);
        image.pixels[size_t(i) * 3 + 1] = uint8_t(colour / 2);
        image.pixels[size_t(i) * 3 + 2] = uint8_t(255 - colour % 256);
    }
    IndexedImage indices;
    Palette palette;
    ASSERT_TRUE(ImgQuantize(image, indices, 256, palette));
    TempDir dir;
    const std::string path = dir.file("reduced.gif");
    ASSERT_TRUE(ImgSaveGif(path, indices, 0, -1, palette));
    Palette decodedPalette;
    const std::optional<IndexedImage> pillow = PillowIndices(path, decodedPalette);
    ASSERT_TRUE(pillow.has_value());
    // Pillow must see the reduction's indices exactly; only the red channel of the palette is
    // compared here.
    EXPECT_TRUE(pillow->indices == indices.indices);
    for (int entry = 0; entry < 256; ++entry) EXPECT_EQ(decodedPalette[entry].red, palette[entry].red);
}

}  // namespace

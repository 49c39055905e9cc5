/*
 * Tests the BMP writers ImgSaveBmp24 and ImgSaveBmpIndexed. Small pictures are compared byte for
 * byte against headers, palette tables and rows assembled here field by field. Larger ones are
 * read back through ImgLoadBmp and, when installed, Pillow and ImageMagick. The helpers build the
 * expected 54 header bytes, a palette whose entries differ by index, its four-byte table, and RGB
 * pictures expanded from indices. Further tests pin empty pictures, refused arguments with
 * kImgBadParam, and open and write failures with their codes.
 */
#include "codec/ImgKit.h"
#include "support/LittleEndian.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The 54 header bytes as the layout defines them, written out field by field.
std::vector<uint8_t> ExpectedHeaders(uint32_t width, uint32_t height, uint32_t bits, uint32_t colours,
                                     uint32_t imageSize) {
    std::vector<uint8_t> bytes = {'B', 'M'};
    // The table starts after the 14-byte file header and 40-byte info header, four bytes per
    // colour: 54 + 64 = 118 for 16 colours, 54 + 1024 = 1078 for 256.
    uint32_t pixelOffset = 54 + 4 * colours;
    // File size, then a zero reserved field, then where the pixel rows begin.
    AppendLe32(bytes, pixelOffset + imageSize);
    AppendLe32(bytes, 0);
    AppendLe32(bytes, pixelOffset);
    AppendLe32(bytes, 40);
    AppendLe32(bytes, width);
    // Height is written positive, so every expected file holds its rows bottom up.
    AppendLe32(bytes, height);
    AppendLe16(bytes, 1);
    AppendLe16(bytes, bits);
    AppendLe32(bytes, 0);
    AppendLe32(bytes, imageSize);
    AppendLe32(bytes, 0);
    AppendLe32(bytes, 0);
    // Colours used and colours important both equal the table size; 24-bit pictures have none.
    AppendLe32(bytes, colours);
    AppendLe32(bytes, colours);
    return bytes;
}

Palette NumberedPalette() {
    Palette palette;
    // Every entry's fourth byte is 0xEE while AppendTable expects 0, so the tests confirm the
    // writer stores zero there rather than copying it.
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0xEE};
    return palette;
}

void AppendTable(std::vector<uint8_t>& bytes, const Palette& palette, int count) {
    for (int i = 0; i < count; ++i) {
        // Each table entry is stored blue, green, red, then a zero byte.
        bytes.insert(bytes.end(), {palette[i].blue, palette[i].green, palette[i].red, 0});
    }
}

IndexedImage Indices(int32_t width, int32_t height, std::vector<uint8_t> indices) {
    return IndexedImage{width, height, std::move(indices)};
}

// Indexed picture whose colours are the palette's colours at those indices.
RgbImage ExpandIndices(const IndexedImage& image, const Palette& palette) {
    RgbImage rgb = MakeRgbImage(image.width, image.height);
    // Index i in row-major order becomes the three RGB bytes at 3 * i.
    for (size_t i = 0; i < image.indices.size(); ++i) {
        const PaletteEntry& entry = palette[image.indices[i]];
        rgb.pixels[3 * i] = entry.red;
        rgb.pixels[3 * i + 1] = entry.green;
        rgb.pixels[3 * i + 2] = entry.blue;
    }
    return rgb;
}

IndexedImage RandomIndices(int32_t width, int32_t height, int colours, uint32_t seed) {
    RgbImage noise = RandomImage(width, height, seed);
    IndexedImage image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
    // The red channel of seeded noise modulo the colour count keeps every index below 16 or 256,
    // as the chosen bit depth requires.
    for (size_t i = 0; i < image.indices.size(); ++i) image.indices[i] = uint8_t(noise.pixels[3 * i] % colours);
    return image;
}

}  // namespace

TEST(BmpWriter24, OneByOneIsFiftyEightBytesWithAPaddedRow) {
    TempDir dir;
    RgbImage image = MakeRgbImage(1, 1);
    image.pixels = {10, 20, 30};
    ASSERT_TRUE(ImgSaveBmp24(dir.file("a.bmp"), image));
    EXPECT_EQ(ImgGetLastError(), kImgOk);
    // One pixel of 3 bytes pads to 4, so the image size is 4 and the file 54 + 4 = 58 bytes.
    std::vector<uint8_t> expected = ExpectedHeaders(1, 1, 24, 0, 4);
    expected.insert(expected.end(), {30, 20, 10, 0});
    EXPECT_EQ(ReadBytes(dir.file("a.bmp")), expected);
}

TEST(BmpWriter24, WritesRowsBottomUpAsBlueGreenRedWithZeroPadding) {
    TempDir dir;
    RgbImage image = MakeRgbImage(2, 2);
    image.pixels = {1, 2, 3, 4,  5,  6,  // top row
                    7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(ImgSaveBmp24(dir.file("a.bmp"), image));
    std::vector<uint8_t> expected = ExpectedHeaders(2, 2, 24, 0, 16);
    // Each 6-byte row pads to 8; the bottom row (7..12) comes first, its pixels reversed to 9, 8,
    // 7 and 12, 11, 10.
    expected.insert(expected.end(), {9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0});
    EXPECT_EQ(ReadBytes(dir.file("a.bmp")), expected);
}

TEST(BmpWriterIndexed, FourBitHasSixteenEntriesOffset118AndOddRowsEndInAZeroNibble) {
    TempDir dir;
    Palette palette = NumberedPalette();
    IndexedImage image = Indices(3, 2,
                                 {1, 2, 3,  // top row
                                  15, 0, 9});
    ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("a.bmp"), image, 4, 16, palette));
    std::vector<uint8_t> expected = ExpectedHeaders(3, 2, 4, 16, 8);
    AppendTable(expected, palette, 16);
    ASSERT_EQ(expected.size(), 118u);
    // Three nibbles take 12 bits, rounded up to 4 bytes per row; the bottom row 15, 0, 9 packs
    // high nibble first as 0xF0, 0x90 with the unused low nibble zero, then the top row 1, 2, 3
    // packs as 0x12, 0x30.
    expected.insert(expected.end(), {0xF0, 0x90, 0, 0, 0x12, 0x30, 0, 0});
    EXPECT_EQ(ReadBytes(dir.file("a.bmp")), expected);
}

TEST(BmpWriterIndexed, EightBitHas256EntriesAndOffset1078) {
    TempDir dir;
    Palette palette = NumberedPalette();
    IndexedImage image = Indices(5, 2, {0, 1, 2, 3, 4, 250, 251, 252, 253, 255});
    ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("a.bmp"), image, 8, 256, palette));
    std::vector<uint8_t> expected = ExpectedHeaders(5, 2, 8, 256, 16);
    AppendTable(expected, palette, 256);
    ASSERT_EQ(expected.size(), 1078u);
    // Five bytes of indices pad to 8 per row, bottom row 250..255 first.
    expected.insert(expected.end(), {250, 251, 252, 253, 255, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0});
    EXPECT_EQ(ReadBytes(dir.file("a.bmp")), expected);
}

TEST(BmpWriter, EmptyPicturesAreWrittenAsTheirHeadersAlone) {
    TempDir dir;
    Palette palette = NumberedPalette();
    struct Case {
        int32_t width, height;
    } cases[] = {{0, 5}, {7, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A zero width or height gives no rows at all, so the image size is 0 and the file ends
        // after the headers, plus the full palette table for indexed files.
        ASSERT_TRUE(ImgSaveBmp24(dir.file("a.bmp"), MakeRgbImage(c.width, c.height)));
        EXPECT_EQ(ReadBytes(dir.file("a.bmp")), ExpectedHeaders(c.width, c.height, 24, 0, 0));

        for (auto [bits, colours] : {std::pair{8, 256}, std::pair{4, 16}}) {
            ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("b.bmp"), Indices(c.width, c.height, {}), bits, colours, palette));
            std::vector<uint8_t> expected = ExpectedHeaders(c.width, c.height, bits, colours, 0);
            AppendTable(expected, palette, colours);
            EXPECT_EQ(ReadBytes(dir.file("b.bmp")), expected) << bits << " bits";
        }
    }
}

TEST(BmpWriter, RefusesBadArgumentsWithoutCreatingAFile) {
    TempDir dir;
    Palette palette = NumberedPalette();
    struct Case {
        const char* what;
        IndexedImage image;
        int bits, colours;
    } cases[] = {
        {"bits 2", Indices(2, 1, {0, 1}), 2, 16},
        {"bits 24", Indices(2, 1, {0, 1}), 24, 256},
        {"8 bits with 16 colours", Indices(2, 1, {0, 1}), 8, 16},
        {"4 bits with 256 colours", Indices(2, 1, {0, 1}), 4, 256},
        {"short index buffer", Indices(2, 2, {0, 1, 2}), 8, 256},
        {"long index buffer", Indices(1, 1, {0, 1}), 8, 256},
        {"negative width", Indices(-1, 1, {}), 8, 256},
        {"negative height", Indices(1, -2, {}), 4, 16},
        {"4-bit index beyond its nibble", Indices(2, 1, {3, 16}), 4, 16},
    };
    // Only 4 bits with 16 colours and 8 bits with 256 are accepted, with exactly width * height
    // indices, no negative size, and 4-bit indices below 16; every other case must fail with
    // kImgBadParam.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ImgSaveBmpIndexed(dir.file("x.bmp"), c.image, c.bits, c.colours, palette));
        EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    }
    RgbImage wrongSize = MakeRgbImage(2, 2);
    // One byte short of 2 * 2 * 3 = 12.
    wrongSize.pixels.resize(wrongSize.pixels.size() - 1);
    EXPECT_FALSE(ImgSaveBmp24(dir.file("x.bmp"), wrongSize));
    EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    // None of the refused calls may leave bytes at x.bmp.
    EXPECT_TRUE(ReadBytes(dir.file("x.bmp")).empty());
}

TEST(BmpWriter, ReportsFilesThatCannotBeCreatedOrWritten) {
    RgbImage image = RandomImage(64, 64, 1);
    // A folder that does not exist fails at open time with kImgOpenFailed.
    EXPECT_FALSE(ImgSaveBmp24("/nonexistent-folder/grabora/a.bmp", image));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
    EXPECT_FALSE(ImgSaveBmpIndexed("/nonexistent-folder/grabora/a.bmp", Indices(1, 1, {0}), 8, 256, Palette{}));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
    // /dev/full opens but refuses every byte.
    EXPECT_FALSE(ImgSaveBmp24("/dev/full", image));
    EXPECT_EQ(ImgGetLastError(), kImgWriteFailed);
    EXPECT_FALSE(ImgSaveBmpIndexed("/dev/full", RandomIndices(64, 64, 16, 2), 4, 16, Palette{}));
    EXPECT_EQ(ImgGetLastError(), kImgWriteFailed);
}

TEST(BmpWriter, LargePicturesSpanningSeveralWriteChunksReadBackExactly) {
    TempDir dir;
    RgbImage image = RandomImage(1001, 700, 3);  // about 2 MiB of rows: three chunks, the last one short
    // Each row is 3003 bytes plus 1 of padding, so 3004 * 700 = 2,102,800 bytes of rows are
    // written and read back.
    ASSERT_TRUE(ImgSaveBmp24(dir.file("a.bmp"), image));
    std::optional<RgbImage> back = ImgLoadBmp(dir.file("a.bmp"));
    ASSERT_TRUE(back);
    EXPECT_EQ(FirstDifference(*back, image), "");
}

TEST(BmpWriter, OurReaderReadsBackEveryLayoutWeWrite) {
    TempDir dir;
    Palette palette = NumberedPalette();
    // Widths 1, 2, 3, 5, 31 and 64 give 24-bit rows of 3, 6, 9, 15, 93 and 192 bytes, so padding
    // of 1, 2, 3, 1, 3 and 0 bytes is covered, and odd widths leave a half byte at 4 bits.
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 3}, {3, 2}, {5, 7}, {31, 4}, {64, 33}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        RgbImage image = RandomImage(width, height, uint32_t(width * 100 + height));
        ASSERT_TRUE(ImgSaveBmp24(dir.file("rgb.bmp"), image));
        std::optional<RgbImage> back = ImgLoadBmp(dir.file("rgb.bmp"));
        ASSERT_TRUE(back);
        EXPECT_EQ(FirstDifference(*back, image), "");

        for (auto [bits, colours] : {std::pair{8, 256}, std::pair{4, 16}}) {
            // Each size gets its own indices, drawn below the colour count so they fit the chosen
            // depth.
            IndexedImage indices = RandomIndices(width, height, colours, uint32_t(width + height));
            ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("idx.bmp"), indices, bits, colours, palette));
            back = ImgLoadBmp(dir.file("idx.bmp"));
            ASSERT_TRUE(back) << bits << " bits";
            // Indexed files decode to RGB, so they are compared with the palette colours at the
            // written indices.
            EXPECT_EQ(FirstDifference(*back, ExpandIndices(indices, palette)), "") << bits << " bits";
        }
    }
}

TEST(BmpWriter, PillowAndImageMagickDecodeOurFilesToTheSamePixels) {
    const bool pillow = PillowAvailable(), magick = ImageMagickAvailable();
    // Either decoder alone is enough to run; only with neither is the test skipped.
    if (!pillow && !magick) GTEST_SKIP() << "neither Pillow nor ImageMagick is installed";
    TempDir dir;
    Palette palette = NumberedPalette();
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {3, 2}, {17, 5}};
    for (const auto& [width, height] : sizes) {
        RgbImage image = RandomImage(width, height, uint32_t(width * 7 + height));
        IndexedImage indices8 = RandomIndices(width, height, 256, 5);
        IndexedImage indices4 = RandomIndices(width, height, 16, 6);
        ASSERT_TRUE(ImgSaveBmp24(dir.file("24.bmp"), image));
        ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("8.bmp"), indices8, 8, 256, palette));
        ASSERT_TRUE(ImgSaveBmpIndexed(dir.file("4.bmp"), indices4, 4, 16, palette));
        // Each file is paired with the pixels it should decode to: the picture itself for 24 bits,
        // palette colours for 8 and 4 bits.
        const std::pair<const char*, RgbImage> files[] = {{"24.bmp", image},
                                                          {"8.bmp", ExpandIndices(indices8, palette)},
                                                          {"4.bmp", ExpandIndices(indices4, palette)}};
        for (const auto& [name, expected] : files) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            if (pillow) {
                std::optional<RgbImage> decoded = DecodeWithPillow(dir.file(name));
                ASSERT_TRUE(decoded) << "Pillow refused the file";
                EXPECT_EQ(FirstDifference(*decoded, expected), "") << "Pillow";
            }
            if (magick) {
                std::optional<RgbImage> decoded = DecodeWithImageMagick(dir.file(name));
                ASSERT_TRUE(decoded) << "ImageMagick refused the file";
                EXPECT_EQ(FirstDifference(*decoded, expected), "") << "ImageMagick";
            }
        }
    }
}

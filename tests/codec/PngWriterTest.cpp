/*
 * Checks the PNG writers by taking the written files apart. ReadChunks splits a file into typed
 * chunks, and ChunkOrder and Find give the layout and single chunks. ExpectCommonChunks checks the
 * pHYs and tIME each file carries, with the time bounded by clock readings taken just before and
 * after the save. Round trips through ImgLoadPng, Pillow and ImageMagick check pixels and palette
 * indices, and the last test checks the error codes for refused pictures and failing files.
 */
#include "OutsideDecoders.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace {

// One chunk as read from the file: its four-letter type and its data, without the length and CRC
// around it.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Reads a big-endian 32-bit value, the way PNG stores lengths and header fields: bytes 0, 0, 0, 33
// give 33. The caller must have four bytes at p.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The chunks of a PNG file in order (CRCs are left to the outside decoders).
std::vector<Chunk> ReadChunks(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<Chunk> chunks;
    // Starts past the 8-byte signature. Each chunk needs 12 bytes (length, type and CRC) around
    // its data.
    for (size_t pos = 8; pos + 12 <= bytes.size();) {
        const uint32_t length = BigEndian32(&bytes[pos]);
        // The subtraction is made on a side already known to be at least 12, so a huge length
        // cannot overflow. A chunk that runs past the end stops the parsing instead of reading
        // beyond the bytes.
        if (length > bytes.size() - pos - 12) break;
        chunks.push_back({std::string(bytes.begin() + long(pos) + 4, bytes.begin() + long(pos) + 8),
                          std::vector<uint8_t>(bytes.begin() + long(pos) + 8, bytes.begin() + long(pos) + 8 + length)});
        pos += 12 + length;
    }
    return chunks;
}

// Chunk types with runs of IDAT folded into one, e.g. "IHDR bKGD pHYs tIME IDAT IEND".
std::string ChunkOrder(const std::vector<Chunk>& chunks) {
    std::string order;
    for (const auto& chunk : chunks)
        if (chunk.type != "IDAT" || order.size() < 4 || order.compare(order.size() - 4, 4, "IDAT") != 0)
            order += (order.empty() ? "" : " ") + chunk.type;
    return order;
}

// Returns the first chunk of that type, or null. The pointer stays valid as long as the vector
// lives.
const Chunk* Find(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const auto& chunk : chunks)
        if (chunk.type == type) return &chunk;
    return nullptr;
}

// Decodes tIME as UTC: a two-byte big-endian year, then month, day, hour, minute and second.
// std::tm counts years from 1900 and months from 0, and timegm ignores the local time zone. The
// caller must check the seven bytes first.
std::time_t TimeOf(const Chunk& tIME) {
    std::tm utc{};
    utc.tm_year = int(tIME.data[0] << 8 | tIME.data[1]) - 1900;
    utc.tm_mon = tIME.data[2] - 1;
    utc.tm_mday = tIME.data[3];
    utc.tm_hour = tIME.data[4];
    utc.tm_min = tIME.data[5];
    utc.tm_sec = tIME.data[6];
    return timegm(&utc);
}

// pHYs must give 1 pixel per unit on each axis with unit byte 0, which states only square pixels.
// The bounds on tIME are inclusive because std::time moves in one-second steps.
void ExpectCommonChunks(const std::vector<Chunk>& chunks, std::time_t before, std::time_t after) {
    const Chunk* pHYs = Find(chunks, "pHYs");
    ASSERT_TRUE(pHYs);
    EXPECT_EQ(pHYs->data, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    const Chunk* tIME = Find(chunks, "tIME");
    ASSERT_TRUE(tIME);
    ASSERT_EQ(tIME->data.size(), 7u);
    EXPECT_GE(TimeOf(*tIME), before);
    EXPECT_LE(TimeOf(*tIME), after);
}

// Index i is (7i + i/13) mod colourCount, so every index is below colourCount: with 5 colours, i =
// 13 gives 92 mod 5 = 2.
IndexedImage SomeIndices(int32_t width, int32_t height, int colourCount) {
    IndexedImage image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
    for (size_t i = 0; i < image.indices.size(); ++i)
        image.indices[i] = uint8_t((i * 7 + i / 13) % size_t(colourCount));
    return image;
}

// Entries from colourCount on stay zero. Each set entry has reserved byte 99, which PLTE cannot
// carry.
Palette SomePalette(int colourCount) {
    Palette palette{};
    for (int i = 0; i < colourCount; ++i)
        palette[size_t(i)] = {uint8_t(i * 3 + 1), uint8_t(255 - i), uint8_t(i * 11 + 7), uint8_t(99)};
    return palette;
}

}  // namespace

TEST(PngWriter, TruecolourFileHasTheFixedChunkLayout) {
    TempDir dir;
    const std::string path = dir.file("rgb.png");
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(ImgSavePng24(path, RandomImage(33, 17, 4), 0));
    const std::time_t after = std::time(nullptr);
    const auto chunks = ReadChunks(path);
    // No gAMA appears because the gamma argument is 0.
    EXPECT_EQ(ChunkOrder(chunks), "IHDR bKGD pHYs tIME IDAT IEND");
    // IHDR holds width 33 and height 17 big-endian, bit depth 8, colour type 2 for truecolour, and
    // zero compression, filter and interlace methods.
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 33, 0, 0, 0, 17, 8, 2, 0, 0, 0}));
    // A truecolour bKGD is three 16-bit samples, so six zero bytes give black.
    EXPECT_EQ(Find(chunks, "bKGD")->data, std::vector<uint8_t>(6, 0));
    ExpectCommonChunks(chunks, before, after);
}

TEST(PngWriter, PaletteFileHas256EntriesWithTheUnusedOnesBlack) {
    TempDir dir;
    const std::string path = dir.file("palette.png");
    const Palette palette = SomePalette(5);
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(ImgSavePng8(path, SomeIndices(9, 4, 5), 5, palette, 0));
    const std::time_t after = std::time(nullptr);
    const auto chunks = ReadChunks(path);
    // bKGD follows PLTE, since in a palette file it names an entry.
    EXPECT_EQ(ChunkOrder(chunks), "IHDR PLTE bKGD pHYs tIME IDAT IEND");
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 9, 0, 0, 0, 4, 8, 3, 0, 0, 0}));
    // PLTE always holds 256 entries (768 bytes) though only 5 colours were given. The other
    // entries are black, and no reserved byte is written.
    std::vector<uint8_t> expectedPlte(768, 0);
    for (size_t i = 0; i < 5; ++i)
        expectedPlte[3 * i] = palette[i].red, expectedPlte[3 * i + 1] = palette[i].green,
                         expectedPlte[3 * i + 2] = palette[i].blue;
    EXPECT_EQ(Find(chunks, "PLTE")->data, expectedPlte);
    // A palette bKGD is one index byte, here entry 0.
    EXPECT_EQ(Find(chunks, "bKGD")->data, std::vector<uint8_t>{0});
    ExpectCommonChunks(chunks, before, after);
}

TEST(PngWriter, WritesGammaOnlyWhenAskedFor) {
    TempDir dir;
    ASSERT_TRUE(ImgSavePng24(dir.file("gamma.png"), RandomImage(3, 3, 1), 0.45455));
    const auto chunks = ReadChunks(dir.file("gamma.png"));
    const Chunk* gAMA = Find(chunks, "gAMA");
    ASSERT_TRUE(gAMA);
    // gAMA stores gamma times 100000, so 0.45455 becomes 45455.
    EXPECT_EQ(BigEndian32(gAMA->data.data()), 45455u);
    EXPECT_FALSE(ImgSavePng24(dir.file("negative.png"), RandomImage(3, 3, 1), -1));
    EXPECT_EQ(ImgGetLastError(), kImgBadParam);
}

TEST(PngWriter, TruecolourFilesDecodeToTheSamePixelsEverywhere) {
    TempDir dir;
    // The pictures are a random one, one with flat areas and a single pixel. Each outside decoder
    // is checked only when installed, and value_or turns its failure into a reported difference.
    for (const RgbImage& image : {RandomImage(61, 29, 7), FlatAreasImage(200, 120, 3), RandomImage(1, 1, 2)}) {
        const std::string path = dir.file("round.png");
        ASSERT_TRUE(ImgSavePng24(path, image));
        auto ours = ImgLoadPng(path);
        ASSERT_TRUE(ours);
        EXPECT_EQ(FirstDifference(*ours, image), "");
        if (PillowAvailable()) {
            EXPECT_EQ(FirstDifference(DecodeWithPillow(path).value_or(RgbImage{}), image), "");
        }
        if (ImageMagickAvailable()) {
            EXPECT_EQ(FirstDifference(DecodeWithImageMagick(path).value_or(RgbImage{}), image), "");
        }
    }
}

TEST(PngWriter, PaletteFilesKeepTheirIndicesInPillowAndTheirColoursEverywhere) {
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    TempDir dir;
    const std::string path = dir.file("indexed.png");
    const IndexedImage indices = SomeIndices(45, 31, 256);
    const Palette palette = SomePalette(256);
    ASSERT_TRUE(ImgSavePng8(path, indices, 256, palette));

    // The expected colours come from looking up each index; the reserved bytes play no part.
    RgbImage expected = MakeRgbImage(indices.width, indices.height);
    for (size_t i = 0; i < indices.indices.size(); ++i) {
        const PaletteEntry& entry = palette[indices.indices[i]];
        expected.pixels[3 * i] = entry.red, expected.pixels[3 * i + 1] = entry.green,
                            expected.pixels[3 * i + 2] = entry.blue;
    }
    EXPECT_EQ(FirstDifference(ImgLoadPng(path).value_or(RgbImage{}), expected), "");
    EXPECT_EQ(FirstDifference(DecodeWithImageMagick(path).value_or(RgbImage{}), expected), "");
    // The script fails unless Pillow opens the file as mode P, and it writes the raw index bytes,
    // so equal bytes show that the indices themselves survive, not only the colours.
    ASSERT_TRUE(
        RunPillowScript("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                        "assert im.mode == 'P'\nopen(sys.argv[2], 'wb').write(im.tobytes())\n",
                        {path, dir.file("indices")}));
    EXPECT_EQ(ReadBytes(dir.file("indices")), indices.indices);
}

TEST(PngWriter, RefusesPicturesItCannotWriteAndReportsFileFaults) {
    TempDir dir;
    const std::string path = dir.file("refused.png");
    // Both writers must refuse each empty size with kImgBadParam, and no file may be left behind.
    for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        RgbImage empty = MakeRgbImage(width, height);
        EXPECT_FALSE(ImgSavePng24(path, empty));
        EXPECT_EQ(ImgGetLastError(), kImgBadParam);
        EXPECT_FALSE(ImgSavePng8(path, IndexedImage{width, height, {}}, 256, Palette{}));
        EXPECT_EQ(ImgGetLastError(), kImgBadParam);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // A buffer one byte short of width × height × 3 is refused.
    RgbImage shortBuffer = RandomImage(4, 4, 1);
    shortBuffer.pixels.resize(shortBuffer.pixels.size() - 1);
    EXPECT_FALSE(ImgSavePng24(path, shortBuffer));
    EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    EXPECT_FALSE(ImgSavePng8(path, SomeIndices(4, 4, 4), 257, Palette{}));
    EXPECT_EQ(ImgGetLastError(), kImgBadParam);
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_FALSE(ImgSavePng24(dir.file("no-such-folder/a.png"), RandomImage(4, 4, 1)));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
    // /dev/full opens but refuses writes for lack of space, so the failure is reported as a write
    // fault rather than an open fault.
    EXPECT_FALSE(ImgSavePng24("/dev/full", RandomImage(300, 300, 1)));
    EXPECT_EQ(ImgGetLastError(), kImgWriteFailed);
}

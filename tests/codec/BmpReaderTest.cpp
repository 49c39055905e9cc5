/*
 * Exercises ImgLoadBmp, the BMP reader. BuildBmp turns a BmpSpec into file bytes, LoadBytes writes
 * them to a temporary file and loads them, and FirstDifference compares the result with an
 * expected RgbImage, returning an empty string on a match. After every load the test reads
 * ImgGetLastError for the outcome code, whether the load succeeded or was refused. Later tests
 * check fixture files, compare with what Pillow and ImageMagick decode, and sweep a shared corpus;
 * each of these skips when its tool or corpus is absent.
 */
#include "CorpusIndex.h"
#include "HandMadeBmp.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>

namespace {

// Starts from a default BmpSpec and lets the lambda change only the fields a case is about.
// Judging by the short-header case, the default spec describes one 24-bit pixel.
template <typename Edit>
BmpSpec Spec(Edit edit) {
    BmpSpec spec;
    edit(spec);
    return spec;
}

// The load goes through a real file because ImgLoadBmp takes a path. The TempDir must stay alive
// until the load has returned.
std::optional<RgbImage> LoadBytes(const std::vector<uint8_t>& bytes) {
    TempDir dir;
    WriteBytes(dir.file("in.bmp"), bytes);
    return ImgLoadBmp(dir.file("in.bmp"));
}

}  // namespace

TEST(BmpReader, DecodesEveryPixelFormatAndRowOrder) {
    struct Case {
        const char* what;
        BmpSpec spec;
        RgbImage expected;
    } cases[] = {
        {"24-bit bottom-up, rows padded", Spec([&](BmpSpec& s) {
             // Rows of 6 bytes are padded to 8. The first stored row is the bottom one: BGR 3,2,1
             // becomes RGB 1,2,3. So the second stored row, 7..12, is expected on top.
             s.width = 2;
             s.height = 2;
             s.pixels = {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0};
         }),
         ImageFromPixels(2, 2, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6})},
        {"24-bit top-down", Spec([&](BmpSpec& s) {
             s.width = 1;
             // A negative height stores rows top first. A 3-byte row is padded to a stride of 4,
             // so each row ends in one zero.
             s.height = -2;
             s.pixels = {3, 2, 1, 0, 6, 5, 4, 0};
         }),
         ImageFromPixels(1, 2, {1, 2, 3, 4, 5, 6})},
        {"24-bit, last row without its padding", Spec([&](BmpSpec& s) {
             s.width = 1;
             s.height = 2;
             // Seven bytes instead of eight: the reader must accept a file that stops right after
             // the last pixel of the last row.
             s.pixels = {3, 2, 1, 0, 6, 5, 4};
         }),
         ImageFromPixels(1, 2, {4, 5, 6, 1, 2, 3})},
        {"32-bit plain: top byte ignored", Spec([&](BmpSpec& s) {
             s.width = 2;
             s.bits = 32;
             // The fourth byte of each pixel is different in each pixel and never shows up in the
             // output.
             s.pixels = {3, 2, 1, 0xAA, 6, 5, 4, 0x55};
         }),
         ImageFromPixels(2, 1, {1, 2, 3, 4, 5, 6})},
        {"16-bit plain is 5-5-5, scaled with rounding", Spec([&](BmpSpec& s) {
             s.width = 2;
             s.bits = 16;
             // Little-endian 0x0421 holds 1 in each 5-bit field, and 1*255/31 = 8.2 rounds to 8.
             // 0xFFFF gives 31 in each field, which maps to 255.
             s.pixels = {0xFF, 0xFF, 0x21, 0x04};
         }),
         ImageFromPixels(2, 1, {255, 255, 255, 8, 8, 8})},
        {"16-bit 5-6-5 masks", Spec([&](BmpSpec& s) {
             s.width = 2;
             s.bits = 16;
             s.compression = 3;
             s.masks = {0xF800, 0x07E0, 0x001F};
             // 0x0820 has red 1 of 31, which gives 8, and green 1 of 63, which gives 255/63 =
             // 4.05, so 4. 0x07E0 is green 63, which gives 255.
             s.pixels = {0x20, 0x08, 0xE0, 0x07};
         }),
         ImageFromPixels(2, 1, {8, 4, 0, 0, 255, 0})},
        {"16-bit 2-3-1 masks in a 56-byte header", Spec([&](BmpSpec& s) {
             s.headerSize = 56;
             s.bits = 16;
             s.compression = 3;
             s.masks = {0x30, 0x0E, 0x01, 0};
             // 0x25 gives red (0x25&0x30)>>4 = 2 of 3, which is 170. Green (0x25&0x0E)>>1 = 2 of 7
             // gives 72.9, which rounds to 73. Blue is 1 of 1, which gives 255.
             s.pixels = {0x25, 0, 0, 0};
         }),
         ImageFromPixels(1, 1, {170, 73, 255})},
        {"32-bit 10-10-10 masks in a 124-byte header", Spec([&](BmpSpec& s) {
             s.headerSize = 124;
             s.bits = 32;
             s.compression = 3;
             s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0};
             // The pixel word 0x200003FF gives red 0x200 = 512 of 1023, which is 127.6 and rounds
             // to 128. Blue 0x3FF gives 255.
             s.pixels = {0xFF, 0x03, 0, 0x20};
         }),
         ImageFromPixels(1, 1, {128, 0, 255})},
        {"1-bit through a two-colour table", Spec([&](BmpSpec& s) {
             s.width = 9;
             s.bits = 1;
             s.table = {0, 0, 0, 0, 30, 20, 10, 0};
             // The bits 10100000 10000000 select entries 1,0,1,0,0,0,0,0,1. Entry 1 is stored BGR
             // 30,20,10 and comes out as RGB 10,20,30. The two pixel bytes are padded to four.
             s.pixels = {0xA0, 0x80, 0, 0};
         }),
         ImageFromPixels(9, 1,
                         {10, 20, 30, 0, 0, 0, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30})},
        {"4-bit, odd width", Spec([&](BmpSpec& s) {
             s.width = 3;
             s.bits = 4;
             s.coloursUsed = 2;
             s.table = {1, 2, 3, 0, 4, 5, 6, 0};
             // The high nibble is read first: 0x01 gives indices 0 and 1, and 0x10 gives index 1
             // for the third pixel. The low nibble of 0x10 is beyond the width and is ignored.
             s.pixels = {0x01, 0x10, 0, 0};
         }),
         ImageFromPixels(3, 1, {3, 2, 1, 6, 5, 4, 6, 5, 4})},
        {"8-bit indices beyond the table are black", Spec([&](BmpSpec& s) {
             s.width = 3;
             s.bits = 8;
             s.coloursUsed = 1;
             s.table = {1, 2, 3, 0};
             // Only one colour is declared, so indices 1 and 255 point past the table and must
             // come out black rather than being read from beyond it.
             s.pixels = {0, 1, 255, 0};
         }),
         ImageFromPixels(3, 1, {3, 2, 1, 0, 0, 0, 0, 0, 0})},
        {"OS/2 core header, 3-byte table entries", Spec([&](BmpSpec& s) {
             s.headerSize = 12;
             s.width = 2;
             s.bits = 1;
             s.table = {1, 2, 3, 4, 5, 6};
             // The 12-byte core header uses 3-byte BGR entries with no fourth byte. The bits 01
             // give entries 0 and 1.
             s.pixels = {0x40, 0, 0, 0};
         }),
         ImageFromPixels(2, 1, {3, 2, 1, 6, 5, 4})},
        {"OS/2 v2 short header", Spec([&](BmpSpec& s) {
             s.headerSize = 16;
             // A 16-byte header holds only the basic fields. Everything else comes from the
             // defaults.
             s.pixels = {3, 2, 1, 0};
         }),
         ImageFromPixels(1, 1, {1, 2, 3})},
        {"gap between table and pixels", Spec([&](BmpSpec& s) {
             s.bits = 8;
             s.coloursUsed = 1;
             // The two 0xEE bytes sit after the one table entry. The reader must start the pixels
             // at the stored pixel offset, not straight after the table.
             s.table = {7, 8, 9, 0, 0xEE, 0xEE};
             s.pixels = {0, 0, 0, 0};
         }),
         ImageFromPixels(1, 1, {9, 8, 7})},
    };
    // SCOPED_TRACE tags any failure with the case name. ASSERT stops the loop so that a null image
    // is never dereferenced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RgbImage> image = LoadBytes(BuildBmp(c.spec));
        ASSERT_TRUE(image) << "code " << ImgGetLastError();
        EXPECT_EQ(ImgGetLastError(), kImgOk);
        EXPECT_EQ(FirstDifference(*image, c.expected), "");
    }
}

// Files of more rows than one read takes (about a megabyte), either way up, 24-bit and indexed,
// the last row without its padding; and the same bytes from a pipe, which cannot tell its size.
TEST(BmpReader, LargeFilesAndPipesReadRowForRowAsSmallOnes) {
    struct Case {
        const char* what;
        int32_t width;
        int32_t height;  // as stored: negative for rows running top down
        uint16_t bits;
    };
    const Case cases[] = {
        {"24-bit bottom-up", 517, 701, 24}, {"24-bit top-down", 517, -701, 24}, {"8-bit bottom-up", 1501, 803, 8}};
    // Each case draws from its own seed, so the pixel data differs from case to case but is the
    // same on every run.
    uint32_t seed = 5;
    for (const Case& c : cases) {
        const int32_t rows = std::abs(c.height);
        // A row is padded to a multiple of 4. For example, 517*3 = 1551 gives 1552, and 1501 gives
        // 1504. Multiplied by 701 or 803 rows, each file is more than a megabyte.
        const size_t stride = (size_t(c.width) * c.bits / 8 + 3) / 4 * 4;
        std::vector<uint8_t> table(256 * 4);
        for (size_t i = 0; i < table.size(); ++i) table[i] = uint8_t(i * 7 + 3);
        // The noise image is used only as a source of random bytes. A width of stride gives more
        // than stride*rows bytes.
        const RgbImage noise = RandomImage(int32_t(stride), rows, seed++);
        BmpSpec spec = Spec([&](BmpSpec& s) {
            s.width = c.width, s.height = c.height, s.bits = c.bits;
            if (c.bits == 8) s.table = table;
            // The first stride*rows bytes are taken as raw stored rows, padding included.
            s.pixels.assign(noise.pixels.begin(), noise.pixels.begin() + ptrdiff_t(stride) * rows);
            // The padding of the last row is then dropped: 1 byte for 24-bit and 3 bytes for the
            // 8-bit case.
            s.pixels.resize(s.pixels.size() - (stride - size_t(c.width) * c.bits / 8));
        });
        RgbImage expected = MakeRgbImage(c.width, rows);
        for (int32_t y = 0; y < rows; ++y) {
            // Output row y is stored row y when top-down, and stored row rows-1-y when bottom-up.
            const uint8_t* stored = spec.pixels.data() + size_t(c.height < 0 ? y : rows - 1 - y) * stride;
            for (int32_t x = 0; x < c.width; ++x) {
                // A 24-bit pixel is read in place. An 8-bit byte indexes the 4-byte table entries,
                // whose values are i*7+3 mod 256. In both cases channels are reversed from BGR to
                // RGB.
                const uint8_t* bgr = c.bits == 24 ? stored + size_t(x) * 3 : table.data() + size_t(stored[x]) * 4;
                for (int channel = 0; channel < 3; ++channel) expected.row(y)[x * 3 + channel] = bgr[2 - channel];
            }
        }
        const std::vector<uint8_t> file = BuildBmp(spec);
        const std::optional<RgbImage> read = LoadBytes(file);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(FirstDifference(*read, expected), "") << c.what;

        TempDir dir;
        const std::string pipe = dir.file("pipe.bmp");
        // The pipe gives the reader the same bytes from a source whose size it cannot learn in
        // advance.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        // Opening a FIFO blocks until both ends are open, so the writer has to run on its own
        // thread while the main thread loads.
        std::thread writer([&] { WriteBytes(pipe, file); });
        const std::optional<RgbImage> piped = ImgLoadBmp(pipe);
        // The join comes after the load, because the writer can only finish once the reader has
        // drained the pipe.
        writer.join();
        ASSERT_TRUE(piped) << c.what << " through a pipe";
        EXPECT_EQ(FirstDifference(*piped, expected), "") << c.what << " through a pipe";
    }
}

TEST(BmpReader, RefusesHeadersOutsideWhatItReads) {
    const std::vector<uint8_t> pixel = {0, 0, 0, 0};
    struct Case {
        const char* what;
        BmpSpec spec;
        int code;
    } cases[] = {
        {"RLE8 with every other field wrong", Spec([&](BmpSpec& s) {
             // Every other field here is invalid too, yet the expected code is kImgRleBmp. So the
             // reader must report RLE compression before it rejects any of these fields.
             s.width = -1;
             s.height = 0;
             s.planes = 0;
             s.bits = 7;
             s.compression = 1;
         }),
         kImgRleBmp},
        {"RLE4", Spec([&](BmpSpec& s) {
             s.bits = 4;
             s.compression = 2;
             s.pixels = pixel;
         }),
         kImgRleBmp},
        {"RLE8 in an OS/2 v2 header", Spec([&](BmpSpec& s) {
             s.headerSize = 64;
             s.bits = 8;
             s.compression = 1;
             s.pixels = pixel;
         }),
         kImgRleBmp},
        {"header size 20", Spec([&](BmpSpec& s) {
             s.headerSize = 20;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"2 bits", Spec([&](BmpSpec& s) {
             s.bits = 2;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"planes 2", Spec([&](BmpSpec& s) {
             s.planes = 2;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"width 0", Spec([&](BmpSpec& s) {
             s.width = 0;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"width negative", Spec([&](BmpSpec& s) {
             s.width = -1;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"height 0", Spec([&](BmpSpec& s) {
             s.height = 0;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"height INT32_MIN", Spec([&](BmpSpec& s) {
             // Negating INT32_MIN overflows, so this height has to be refused rather than turned
             // into a row count.
             s.height = INT32_MIN;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"compression 4 (embedded JPEG)", Spec([&](BmpSpec& s) {
             s.compression = 4;
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"compression 6", Spec([&](BmpSpec& s) {
             s.bits = 32;
             s.compression = 6;
             s.masks = {0xFF, 0xFF00, 0xFF0000, 0};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"masks with 24 bits", Spec([&](BmpSpec& s) {
             s.compression = 3;
             // BITFIELDS with the default 24-bit depth is refused even though the masks themselves
             // are well formed.
             s.masks = {0xFF0000, 0xFF00, 0xFF};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"masks in an OS/2 v2 header", Spec([&](BmpSpec& s) {
             s.headerSize = 64;
             s.bits = 16;
             s.compression = 3;
             s.masks = {0x7C00, 0x3E0, 0x1F};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"empty mask", Spec([&](BmpSpec& s) {
             s.bits = 16;
             s.compression = 3;
             s.masks = {0xF800, 0x07E0, 0};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"mask with a hole", Spec([&](BmpSpec& s) {
             s.bits = 16;
             s.compression = 3;
             s.masks = {0xF800, 0x05E0, 0x1F};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"mask beyond 16 bits", Spec([&](BmpSpec& s) {
             s.bits = 16;
             s.compression = 3;
             s.masks = {0x1F800, 0x07E0, 0x1F};
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"masks cut off by the end of the file", Spec([&](BmpSpec& s) {
             s.bits = 16;
             s.compression = 3;
             // Only one mask is given before the file ends.
             s.masks = {0xF800};
         }),
         kImgBadBmp},
        {"more colours than 2^bits", Spec([&](BmpSpec& s) {
             s.bits = 1;
             s.coloursUsed = 3;
             // One bit allows 2 colours, so a declared count of 3 is refused even though 12 table
             // bytes are present.
             s.table = std::vector<uint8_t>(12);
             s.pixels = pixel;
         }),
         kImgBadBmp},
        {"table overlapping the pixels", Spec([&](BmpSpec& s) {
             s.bits = 8;
             s.coloursUsed = 2;
             s.table = std::vector<uint8_t>(8);
             s.pixels = pixel;
             // The header ends at 54 and the two 4-byte entries run to 62, so an offset of 58
             // lands inside the table.
             s.pixelOffset = 58;
         }),
         kImgBadBmp},
        {"pixel offset inside the header", Spec([&](BmpSpec& s) {
             s.pixels = pixel;
             // 20 is below the 54 bytes of file and info header.
             s.pixelOffset = 20;
         }),
         kImgBadBmp},
        {"pixel offset past the end", Spec([&](BmpSpec& s) {
             s.pixels = pixel;
             s.pixelOffset = 1 << 30;
         }),
         kImgBadBmp},
        {"pixels cut short", Spec([&](BmpSpec& s) {
             s.width = 2;
             s.height = 2;
             // A 2x2 24-bit image needs 8 + 6 = 14 bytes even with the last row's padding left
             // off. There are only 13, which is a read failure, not a header error.
             s.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 4, 5};
         }),
         kImgReadFailed},
        {"no pixels at all", BmpSpec{}, kImgReadFailed},
        {"over the pixel limit", Spec([&](BmpSpec& s) {
             // 2^15 * 2^15 = 2^30 pixels is refused as kImgNoMemory, even though only four pixel
             // bytes exist. So the size limit is checked before any pixels are read.
             s.width = 1 << 15;
             s.height = 1 << 15;
             s.pixels = pixel;
         }),
         kImgNoMemory},
        {"width 2^31-1", Spec([&](BmpSpec& s) {
             // A row of INT32_MAX * 3 bytes must also end as kImgNoMemory, not as an overflowed
             // size.
             s.width = INT32_MAX;
             s.height = 2;
             s.pixels = pixel;
         }),
         kImgNoMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadBytes(BuildBmp(c.spec)));
        EXPECT_EQ(ImgGetLastError(), c.code);
    }
    // The signature "BA" is refused before any other field is read.
    EXPECT_FALSE(LoadBytes({'B', 'A', 0, 0}));
    EXPECT_EQ(ImgGetLastError(), kImgBadBmp);
    // A path that cannot be opened reports kImgOpenFailed, which is distinct from every header
    // code.
    EXPECT_FALSE(ImgLoadBmp("/nonexistent/grabora/none.bmp"));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
}

TEST(BmpReader, BrokenFilesGiveTheirCodes) {
    const std::pair<const char*, int> cases[] = {
        {"pal4rle.bmp", kImgRleBmp},
        {"rle4-compression.bmp", kImgRleBmp},
        {"rle8-compression.bmp", kImgRleBmp},
        {"badbitcount.bmp", kImgBadBmp},
        {"badplanes.bmp", kImgBadBmp},
        {"badpalettesize.bmp", kImgBadBmp},
        {"badwidth.bmp", kImgBadBmp},
        {"badheadersize.bmp", kImgBadBmp},
        {"rgb16-880.bmp", kImgBadBmp},
        {"ba-bm.bmp", kImgBadBmp},
        {"rgb24jpeg.bmp", kImgBadBmp},
        {"rgb24png.bmp", kImgBadBmp},
        {"pal2.bmp", kImgBadBmp},
        {"bpp-0.bmp", kImgBadBmp},
        {"bpp-3.bmp", kImgBadBmp},
        {"bpp-5.bmp", kImgBadBmp},
        {"bpp-64.bmp", kImgBadBmp},
        {"bitfields-24bit.bmp", kImgBadBmp},
        {"clrused-257-8bit.bmp", kImgBadBmp},
        {"clrused-huge.bmp", kImgBadBmp},
        {"Bad_clrsUsed.bmp", kImgBadBmp},
        {"height-int-min.bmp", kImgBadBmp},
        {"height-zero.bmp", kImgBadBmp},
        {"width-zero.bmp", kImgBadBmp},
        {"width-negative.bmp", kImgBadBmp},
        {"infoheader-size-huge.bmp", kImgBadBmp},
        {"offbits-inside-header.bmp", kImgBadBmp},
        {"offbits-past-eof.bmp", kImgBadBmp},
        {"planes-0.bmp", kImgBadBmp},
        {"truncated-at-2.bmp", kImgBadBmp},
        {"truncated-at-14.bmp", kImgBadBmp},
        {"truncated-at-18.bmp", kImgBadBmp},
        {"truncated-at-30.bmp", kImgBadBmp},
        {"truncated-at-54.bmp", kImgBadBmp},
        {"truncated-at-60.bmp", kImgBadBmp},
        {"truncated-pixels.bmp", kImgReadFailed},
        {"shortfile.bmp", kImgReadFailed},
        {"reallybig.bmp", kImgNoMemory},
        {"Bad_width.bmp", kImgNoMemory},
        {"Bad_height.bmp", kImgNoMemory},
        {"overflow-24bit-37838x37838.bmp", kImgNoMemory},
        {"overflow-24bit-1073741824x1.bmp", kImgNoMemory},
    };
    // Each fixture sits under bmp/ in the fixture tree. Each must fail with exactly the listed
    // code, which separates RLE, bad header, short data and size limit.
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImgLoadBmp(FixturePath(std::string("bmp/") + name)));
        EXPECT_EQ(ImgGetLastError(), code);
    }
}

// 16- and 32-bit mask scaling is left out: Pillow cuts 5-bit values down where we round them
// (the pixel-format cases above pin our rounding).
TEST(BmpReader, ReadsSuiteFilesAsPillowDoes) {
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow is not installed";
    // Palette, OS/2, top-down, V5-header and 24-bit files. Here rounding does not differ, so the
    // output must match Pillow byte for byte.
    const char* names[] = {"pal1.bmp",       "pal4.bmp",        "pal8.bmp",
                           "pal8os2.bmp",    "pal8topdown.bmp", "pal8v5.bmp",
                           "rgb24.bmp",      "rgb-3c-8b.bmp",   "ok-24bit-3x2-topdown.bmp",
                           "ok-4bit-8x2.bmp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = FixturePath(std::string("bmp/") + name);
        std::optional<RgbImage> ours = ImgLoadBmp(path);
        ASSERT_TRUE(ours) << "code " << ImgGetLastError();
        std::optional<RgbImage> pillow = DecodeWithPillow(path);
        ASSERT_TRUE(pillow);
        EXPECT_EQ(FirstDifference(*ours, *pillow), "");
    }
}

TEST(BmpReader, ReadsWhatPillowWrites) {
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow is not installed";
    TempDir dir;
    WritePpm(dir.file("in.ppm"), RandomImage(37, 11, 9));
    for (const char* mode : {"1", "P", "RGB"}) {
        SCOPED_TRACE(std::string("mode ") + mode);
        std::string out = dir.file(std::string("pillow-") + mode + ".bmp");
        // The script reads the PPM, converts it to mode 1, P or RGB, and saves it as BMP, choosing
        // the format from the extension. Each mode gives a different pixel depth for the reader to
        // decode.
        ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                             "Image.open(sys.argv[1]).convert(sys.argv[2]).save(sys.argv[3])\" " +
                             dir.file("in.ppm") + " " + mode + " " + out),
                  0);
        std::optional<RgbImage> ours = ImgLoadBmp(out);
        ASSERT_TRUE(ours) << "code " << ImgGetLastError();
        EXPECT_EQ(FirstDifference(*ours, *DecodeWithPillow(out)), "");
    }
}

TEST(BmpReader, ReadsWhatImageMagickWrites) {
    if (!ImageMagickAvailable()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WritePpm(dir.file("noise.ppm"), RandomImage(37, 11, 9));
    WritePpm(dir.file("flat.ppm"), FlatAreasImage(37, 11, 4));
    const std::pair<const char*, const char*> variants[] = {
        {"noise.ppm", "BMP3:"},
        {"noise.ppm", "BMP:"},
        {"noise.ppm", "BMP2:"},
        {"flat.ppm", "-type Palette -compress None BMP3:"},
        {"flat.ppm", "-type Palette -compress None BMP:"},
        {"flat.ppm", "-monochrome BMP3:"},
        {"flat.ppm", "-type Bilevel BMP:"},
        {"noise.ppm", "-type TrueColorAlpha BMP:"},
    };
    for (const auto& [input, options] : variants) {
        SCOPED_TRACE(options);
        std::string out = dir.file("magick.bmp");
        std::string opts = options;
        // The text after the last space is the format prefix, and everything before it is passed
        // as flags. For example, "-type Palette -compress None BMP3:" gives flags "-type Palette
        // -compress None" and format "BMP3:".
        size_t split = opts.rfind(' ');
        std::string flags = split == std::string::npos ? "" : opts.substr(0, split);
        std::string format = split == std::string::npos ? opts : opts.substr(split + 1);
        // The prefix is glued to the output path with no space, as in "BMP3:/tmp/.../magick.bmp",
        // and that prefix chooses the BMP variant.
        ASSERT_EQ(RunCommand("convert " + dir.file(input) + " " + flags + " " + format + out), 0);
        std::optional<RgbImage> ours = ImgLoadBmp(out);
        ASSERT_TRUE(ours) << "code " << ImgGetLastError();
        std::optional<RgbImage> theirs = DecodeWithImageMagick(out);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(FirstDifference(*ours, *theirs), "");
    }
    // The same palette image, now RLE-compressed, has to be refused with the RLE code rather than
    // decoded.
    ASSERT_EQ(
        RunCommand("convert " + dir.file("flat.ppm") + " -type Palette -compress RLE BMP3:" + dir.file("rle.bmp")), 0);
    EXPECT_FALSE(ImgLoadBmp(dir.file("rle.bmp")));
    EXPECT_EQ(ImgGetLastError(), kImgRleBmp);
}

TEST(BmpReader, SharedCorpusSweep) {
    std::optional<std::string> corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout; sweep skipped";
    // Broken only in fields the reader never looks at (densities, the file size field, the image
    // size field) or, for pal8badindex, in indices that the zero-filled table shows as black.
    const std::vector<std::string> harmless = {"bmpsuite/b/badbitssize.bmp", "bmpsuite/b/baddens1.bmp",
                                               "bmpsuite/b/baddens2.bmp", "bmpsuite/b/badfilesize.bmp",
                                               "bmpsuite/b/pal8badindex.bmp"};
    // checked counts the BMP rows seen, so that an index matching almost nothing cannot pass
    // without notice.
    int checked = 0;
    for (const CorpusRow& row : ReadCorpusIndex(*corpus)) {
        if (row.format != "bmp") continue;
        SCOPED_TRACE(row.path + " (" + row.expected + ", " + row.bmpScope + ")");
        ++checked;
        std::optional<RgbImage> image = ImgLoadBmp(*corpus + "/" + row.path);
        const int code = ImgGetLastError();
        // The exact RLE scope string is tested first, because it also starts with "refuse:". Any
        // other "refuse:" prefix expects kImgBadBmp.
        if (row.bmpScope == "refuse:RLE (code 7)") {
            EXPECT_FALSE(image);
            EXPECT_EQ(code, kImgRleBmp);
        } else if (row.bmpScope.rfind("refuse:", 0) == 0) {
            EXPECT_FALSE(image);
            EXPECT_EQ(code, kImgBadBmp);
        } else if (row.expected == "valid") {
            ASSERT_TRUE(image) << "code " << code;
            auto dims = ParseDims(row.dims);
            ASSERT_TRUE(dims);
            EXPECT_EQ(image->width, dims->first);
            EXPECT_EQ(image->height, dims->second);
        } else if (row.expected == "invalid") {
            // An invalid file may load only if it is one of the harmless cases listed above. Every
            // other invalid file must be refused.
            bool isHarmless = std::find(harmless.begin(), harmless.end(), row.path) != harmless.end();
            EXPECT_EQ(bool(image), isHarmless) << "code " << code;
        }
    }
    // More than 100 BMP rows must have been checked for the sweep to count.
    EXPECT_GT(checked, 100);
}

/*
 * Tests the PCX reader ImgLoadPcx against byte streams built in memory, fixture files with their
 * expected error codes or reference PPMs, files written by Pillow and ImageMagick, and an optional
 * shared corpus. BuildPcx writes a header with a known 16-colour palette, so expected pixels can
 * be worked out by hand, and WithVgaPalette appends the 256-colour table. LoadBytes writes the
 * bytes to a temporary file because the reader takes a path. The cases read ImgGetLastError after
 * the call, so a success must leave kImgOk and a refusal its own code.
 */
#include "CorpusIndex.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A 128-byte header for a window of width x height at the origin, then the given data.
std::vector<uint8_t> BuildPcx(int width, int height, uint8_t bits, uint8_t planes, uint16_t bytesPerLine,
                              const std::vector<uint8_t>& data) {
    // Byte 0 is the 0x0A manufacturer mark, 1 the version, 2 the run-length encoding flag and 3
    // the bits per pixel; the window runs from 0 to width - 1 and height - 1 as little-endian
    // 16-bit values, with planes at 65 and bytes per line at 66.
    std::vector<uint8_t> file(128);
    file[0] = 0x0A;
    file[1] = 5;
    file[2] = 1;
    file[3] = bits;
    file[8] = uint8_t(width - 1);
    file[9] = uint8_t((width - 1) >> 8);
    file[10] = uint8_t(height - 1);
    file[11] = uint8_t((height - 1) >> 8);
    for (int i = 0; i < 48; ++i) file[16 + i] = uint8_t(i * 5);  // header palette: colour k is (15k, 15k+5, 15k+10)
    file[65] = planes;
    file[66] = uint8_t(bytesPerLine);
    file[67] = uint8_t(bytesPerLine >> 8);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Appends the 256-colour table: colour k is (k, 255 - k, 7).
std::vector<uint8_t> WithVgaPalette(std::vector<uint8_t> file) {
    // 0x0C marks the table, which follows as 256 RGB triples.
    file.push_back(0x0C);
    for (int k = 0; k < 256; ++k) file.insert(file.end(), {uint8_t(k), uint8_t(255 - k), 7});
    return file;
}

// Cuts the file to size bytes, or pads it with zeros if it is shorter.
std::vector<uint8_t> CutTo(std::vector<uint8_t> file, size_t size) {
    file.resize(size);
    return file;
}

std::optional<RgbImage> LoadBytes(const std::vector<uint8_t>& bytes) {
    TempDir dir;
    WriteBytes(dir.file("in.pcx"), bytes);
    return ImgLoadPcx(dir.file("in.pcx"));
}

}  // namespace

// Pixels follow by hand: in the 1-bit case 0xA0 is 1010 0000, giving white, black, white with the
// header palette unused. In the 4-plane case bit 7 of the plane bytes 0x80, 0x40, 0xC0 and 0x80 is
// 1, 0, 1, 1, so pixel 0 takes index 1 + 4 + 8 = 13, colour (195, 200, 205), and bit 6 gives 2 + 4
// = 6, colour (90, 95, 100). A byte of 0xC0 or more is a run count, so the literal 0xC0 is written
// as the run 0xC1 0xC0.
TEST(PcxReader, DecodesEveryPlaneLayout) {
    // More traces: 0x1B is 00 01 10 11, so 2-bit pixels take indices 0, 1, 2; the run 0xC1 0xF1
    // gives 4-bit nibbles 15 and 1; 0xC2 9 gives two pixels of trailing-palette colour 9 = (9,
    // 246, 7); 0xCC 0x42 is a run of 12 that fills both 6-byte lines of a 2x2 three-plane picture.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        RgbImage expected;
    } cases[] = {
        {"1 bit is black and white whatever the header palette", BuildPcx(3, 1, 1, 1, 2, {0xA0, 0}),
         ImageFromPixels(3, 1, {255, 255, 255, 0, 0, 0, 255, 255, 255})},
        {"1 bit in 4 planes indexes the header palette",
         BuildPcx(2, 1, 1, 4, 2, {0x80, 0, 0x40, 0, 0xC1, 0xC0, 0, 0x80, 0}),
         ImageFromPixels(2, 1, {195, 200, 205, 90, 95, 100})},
        {"2 bits packed", BuildPcx(3, 1, 2, 1, 2, {0x1B, 0}),
         ImageFromPixels(3, 1, {0, 5, 10, 15, 20, 25, 30, 35, 40})},
        {"4 bits packed", BuildPcx(2, 1, 4, 1, 2, {0xC1, 0xF1, 0}), ImageFromPixels(2, 1, {225, 230, 235, 15, 20, 25})},
        {"8 bits through the trailing palette", WithVgaPalette(BuildPcx(2, 1, 8, 1, 2, {0xC2, 9})),
         ImageFromPixels(2, 1, {9, 246, 7, 9, 246, 7})},
        {"24 bits as three planes, odd line padding skipped",
         BuildPcx(1, 2, 8, 3, 2, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}), ImageFromPixels(1, 2, {1, 2, 3, 4, 5, 6})},
        {"alpha plane skipped", BuildPcx(1, 1, 8, 4, 1, {1, 2, 3, 0xC1, 0xC1}), ImageFromPixels(1, 1, {1, 2, 3})},
        {"a run carries on across line ends", BuildPcx(2, 2, 8, 3, 2, {0xCC, 0x42}),
         ImageFromPixels(2, 2, std::vector<uint8_t>(12, 0x42))},
        {"data after the last line is ignored", BuildPcx(1, 1, 8, 3, 1, {1, 2, 3, 0xFF, 0, 0xC1}),
         ImageFromPixels(1, 1, {1, 2, 3})},
    };
    // Each line holds planes times bytes-per-line bytes, plane after plane, so in the 24-bit case
    // 1, 0, 2, 0, 3, 0 is red, green and blue, each followed by one padding byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RgbImage> image = LoadBytes(c.file);
        ASSERT_TRUE(image) << "code " << ImgGetLastError();
        EXPECT_EQ(ImgGetLastError(), kImgOk);
        EXPECT_EQ(FirstDifference(*image, c.expected), "");
    }
}

// A 2x1 three-plane picture with two bytes per line needs 6 decoded bytes, so a run of 7 (0xC7)
// overshoots, and a 0xC1 after five literals has no value byte. In the 2x2 case the run of 6 fills
// line one, and the single 2 cannot finish line two. A 17-pixel 1-bit line needs 3 bytes, more
// than the 2 given.
TEST(PcxReader, RefusesMalformedHeadersAndStreams) {
    // The 8-bit case has no 0x0C byte anywhere after the header, so no table can be found. The
    // 65535-square window must report kImgNoMemory, while the 8000-square one with a single run
    // expects a read fault instead.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int code;
    } cases[] = {
        {"run past the end of the picture", BuildPcx(2, 1, 8, 3, 2, {0xC7, 1}), kImgReadFailed},
        {"count byte at the end of the file", BuildPcx(2, 1, 8, 3, 2, {1, 2, 3, 4, 5, 0xC1}), kImgReadFailed},
        {"data ends before the last line", BuildPcx(2, 2, 8, 3, 2, {0xC6, 1, 2}), kImgReadFailed},
        {"8 bits without the trailing palette", BuildPcx(2, 1, 8, 1, 2, std::vector<uint8_t>(800, 1)), kImgReadFailed},
        {"BytesPerLine below the width", BuildPcx(17, 1, 1, 1, 2, {0xC4, 0}), kImgReadFailed},
        {"BytesPerLine 0", BuildPcx(1, 1, 8, 3, 0, {1, 2, 3}), kImgReadFailed},
        {"2 bits in 2 planes", BuildPcx(1, 1, 2, 2, 1, {0, 0}), kImgReadFailed},
        {"8 bits in 2 planes", BuildPcx(1, 1, 8, 2, 1, {0, 0}), kImgReadFailed},
        {"cut inside the header", CutTo(BuildPcx(1, 1, 8, 3, 1, {1, 2, 3}), 100), kImgReadFailed},
        {"over the pixel limit", BuildPcx(65535, 65535, 8, 3, 65535, {0xC1, 0}), kImgNoMemory},
        {"far too little data for the window", BuildPcx(8000, 8000, 8, 3, 8000, {0xFF, 0}), kImgReadFailed},
    };
    // Each code is checked straight after its own load; a path that cannot be opened must give the
    // open fault, kept apart from read faults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadBytes(c.file));
        EXPECT_EQ(ImgGetLastError(), c.code);
    }
    EXPECT_FALSE(ImgLoadPcx("/nonexistent/grabora/none.pcx"));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
}

// Every malformed fixture is a read fault except the two oversized ones, which must report
// kImgNoMemory.
TEST(PcxReader, BrokenFilesGiveTheirCodes) {
    const std::pair<const char*, int> cases[] = {
        {"01r_00.pcx", kImgReadFailed},
        {"pcx_overrun.pcx", kImgReadFailed},
        {"pcx_overrun2.pcx", kImgReadFailed},
        {"ossfuzz-4836216264589312.pcx", kImgReadFailed},
        {"bpl-too-small.pcx", kImgReadFailed},
        {"bpl-zero.pcx", kImgReadFailed},
        {"bpp-0.pcx", kImgReadFailed},
        {"bpp-3.pcx", kImgReadFailed},
        {"bpp-16.pcx", kImgReadFailed},
        {"planes-0-8bit.pcx", kImgReadFailed},
        {"planes-2-8bit.pcx", kImgReadFailed},
        {"planes-5-8bit.pcx", kImgReadFailed},
        {"manufacturer-not-0x0a.pcx", kImgReadFailed},
        {"rle-ends-on-count-byte.pcx", kImgReadFailed},
        {"rle-truncated.pcx", kImgReadFailed},
        {"run-overflows-buffer.pcx", kImgReadFailed},
        {"truncated-at-1.pcx", kImgReadFailed},
        {"truncated-at-64.pcx", kImgReadFailed},
        {"truncated-at-127.pcx", kImgReadFailed},
        {"truncated-at-128.pcx", kImgReadFailed},
        {"xmax-less-than-xmin.pcx", kImgReadFailed},
        {"huge-65535x65535.pcx", kImgNoMemory},
        {"overflow-24bit-37838x37838.pcx", kImgNoMemory},
    };
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImgLoadPcx(FixturePath(std::string("pcx/") + name)));
        EXPECT_EQ(ImgGetLastError(), code);
    }
}

// Several layouts share one reference: the 2-bit picture in two planes must equal its packed form,
// the 4-plane file the packed 4-bit one, and a file whose window starts at (10, 5) the 8-bit one,
// so the window offset must not shift any pixel.
TEST(PcxReader, DecodesGeneratedFilesToTheirReferencePixels) {
    const std::pair<const char*, const char*> cases[] = {
        {"hat-1bit-1plane.pcx", "hat-1bit-1plane"},
        {"hat-2bit-1plane-packed.pcx", "hat-2bit-1plane-packed"},
        {"hat-2bit-2plane.pcx", "hat-2bit-1plane-packed"},
        {"hat-3bit-3plane.pcx", "hat-3bit-3plane"},
        {"hat-4bit-4plane-ega.pcx", "hat-4bit-1plane-packed"},
        {"hat-8bit-xmin10-ymin5.pcx", "hat-8bit-1plane-vgapal"},
        {"mona-21x32-24bit-oddwidth.pcx", "mona-21x32-24bit-oddwidth"},
        {"mona-21x32-4bit-4plane-oddwidth.pcx", "mona-21x32-4bit-4plane-oddwidth"},
        {"mona-21x32-8bit-oddwidth.pcx", "mona-21x32-8bit-oddwidth"},
    };
    for (const auto& [name, reference] : cases) {
        SCOPED_TRACE(name);
        std::optional<RgbImage> image = ImgLoadPcx(FixturePath(std::string("pcx/") + name));
        ASSERT_TRUE(image) << "code " << ImgGetLastError();
        std::optional<RgbImage> expected = ReadPpm(FixturePath(std::string("pcx/ref/") + reference + ".ppm"));
        ASSERT_TRUE(expected);
        EXPECT_EQ(FirstDifference(*image, *expected), "");
    }
}

// Noise gives mostly literal bytes and the flat-area picture long runs; each written file is
// decoded by the same tool that wrote it and must match ours exactly.
TEST(PcxReader, ReadsWhatPillowAndImageMagickWrite) {
    const bool pillow = PillowAvailable(), magick = ImageMagickAvailable();
    if (!pillow && !magick) GTEST_SKIP() << "neither Pillow nor ImageMagick is installed";
    TempDir dir;
    WritePpm(dir.file("noise.ppm"), RandomImage(37, 11, 9));
    WritePpm(dir.file("flat.ppm"), FlatAreasImage(37, 11, 4));
    std::vector<std::pair<std::string, std::optional<RgbImage> (*)(const std::string&)>> files;
    if (pillow) {
        // Converting to modes 1, P and RGB before saving makes Pillow write files of different
        // layouts.
        for (const char* mode : {"1", "P", "RGB"}) {
            std::string out = dir.file(std::string("pillow-") + mode + ".pcx");
            ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                 "Image.open(sys.argv[1]).convert(sys.argv[2]).save(sys.argv[3])\" " +
                                 dir.file("noise.ppm") + " " + mode + " " + out),
                      0);
            files.emplace_back(out, DecodeWithPillow);
        }
    }
    if (magick) {
        const std::pair<const char*, const char*> variants[] = {
            {"noise.ppm", ""}, {"flat.ppm", "-type Palette"}, {"flat.ppm", "-monochrome"}};
        int n = 0;
        for (const auto& [input, flags] : variants) {
            // Outputs are numbered because two variants share one input.
            std::string out = dir.file("magick-" + std::to_string(n++) + ".pcx");
            ASSERT_EQ(RunCommand("convert " + dir.file(input) + " " + flags + " PCX:" + out), 0);
            files.emplace_back(out, DecodeWithImageMagick);
        }
    }
    for (const auto& [path, decode] : files) {
        SCOPED_TRACE(path);
        std::optional<RgbImage> ours = ImgLoadPcx(path);
        ASSERT_TRUE(ours) << "code " << ImgGetLastError();
        std::optional<RgbImage> theirs = decode(path);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(FirstDifference(*ours, *theirs), "");
    }
}

// Every PCX row of the corpus index is checked: rows marked invalid must fail, and rows marked
// valid must load with the listed size. When such a row's note carries the mark and Pillow is
// present, the named reference image in the row's folder must also match exactly.
TEST(PcxReader, SharedCorpusSweep) {
    std::optional<std::string> corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout; sweep skipped";
    const std::string referenceMark = "expected pixels: ";
    int checked = 0, compared = 0;
    for (const CorpusRow& row : ReadCorpusIndex(*corpus)) {
        if (row.format != "pcx") continue;
        SCOPED_TRACE(row.path + " (" + row.expected + ")");
        ++checked;
        std::optional<RgbImage> image = ImgLoadPcx(*corpus + "/" + row.path);
        if (row.expected == "invalid") {
            EXPECT_FALSE(image);
        } else if (row.expected == "valid") {
            ASSERT_TRUE(image) << "code " << ImgGetLastError();
            auto dims = ParseDims(row.dims);
            ASSERT_TRUE(dims);
            EXPECT_EQ(image->width, dims->first);
            EXPECT_EQ(image->height, dims->second);
            size_t mark = row.note.find(referenceMark);
            if (mark == std::string::npos || !PillowAvailable()) continue;
            // Keeps the folder with its trailing slash; with no slash rfind gives npos, npos + 1
            // wraps to 0 and the folder is empty.
            std::string folder = row.path.substr(0, row.path.rfind('/') + 1);
            std::optional<RgbImage> expected =
                DecodeWithPillow(*corpus + "/" + folder + row.note.substr(mark + referenceMark.size()));
            ASSERT_TRUE(expected);
            EXPECT_EQ(FirstDifference(*image, *expected), "");
            ++compared;
        }
    }
    // The floors catch a corpus or index that has shrunk: over 40 PCX rows, and at least 15 pixel
    // comparisons when Pillow can make them.
    EXPECT_GT(checked, 40);
    if (PillowAvailable()) {
        EXPECT_GE(compared, 15);
    }
}

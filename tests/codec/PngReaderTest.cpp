/*
 * Checks the PNG reader against outside decoders. A Python script run through Pillow writes one
 * picture in every mode, and ImageMagick commands add 16-bit and Adam7-interlaced files. Each file
 * read by ImgLoadPng must match the reference, decoded as RGBA and flattened over white. Fixture
 * files then pin down three things: the white output of fully transparent pixels, the error code
 * ImgGetLastError gives for each broken file, and the files whose faults lie outside the picture
 * data and so still load.
 */
#include "OutsideDecoders.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every PNG mode Pillow writes, from one picture whose first row is fully transparent (in black).
const char* kWritePillowModes = R"(
import sys
from PIL import Image
d = sys.argv[1]
w, h = 37, 23
rgba = Image.new('RGBA', (w, h))
rgba.putdata([((x * 7 + y) % 256, (y * 11 + x * 3) % 256, (x * y + 5) % 256,
               0 if y == 0 else (x * 13 + y * 29) % 256) for y in range(h) for x in range(w)])
rgb = rgba.convert('RGB')
rgb.convert('1').save(d + '/mode-1.png')
grey = rgb.convert('L')
grey.save(d + '/mode-L.png')
grey.save(d + '/mode-L-trns.png', transparency=grey.getpixel((3, 3)))
rgba.convert('LA').save(d + '/mode-LA.png')
palette = rgb.quantize(200)
palette.save(d + '/mode-P.png')
palette.save(d + '/mode-P-trns.png', transparency=bytes(range(0, 250, 2)))
rgb.quantize(16).save(d + '/mode-P-4bit.png', bits=4)
rgb.save(d + '/mode-RGB.png')
rgb.save(d + '/mode-RGB-trns.png', transparency=rgb.getpixel((5, 5)))
rgba.save(d + '/mode-RGBA.png')
wide = b''.join(((x * 1777 + y * 2999) % 65536).to_bytes(2, 'little') for y in range(h) for x in range(w))
Image.frombytes('I;16', (w, h), wide).save(d + '/mode-I16.png')
)";

// Selects the decoder that supplies the reference picture for ExpectReadsLikeOracle.
enum class Oracle { Pillow, ImageMagick };

// A failed ASSERT here returns only from this helper, so a caller's loop goes on to its next file,
// and the trace adds the path to every failure. The reference is RGBA, so it is flattened over
// white before the comparison, and FirstDifference must report no difference, that is, an empty
// string.
void ExpectReadsLikeOracle(const std::string& path, Oracle oracle) {
    SCOPED_TRACE(path);
    auto ours = ImgLoadPng(path);
    // The code is read right after the failed load, before another call can replace it.
    ASSERT_TRUE(ours) << "code " << ImgGetLastError();
    auto reference = oracle == Oracle::Pillow ? DecodeRgbaWithPillow(path) : DecodeRgbaWithImageMagick(path);
    ASSERT_TRUE(reference) << "the outside decoder refused the file";
    EXPECT_EQ(FirstDifference(*ours, CompositeOverWhite(*reference)), "");
}

}  // namespace

TEST(PngReader, ReadsEveryPillowModeAsPillowDoesOverWhite) {
    // Both decoders are needed: the loop compares with Pillow and the 16-bit file with
    // ImageMagick.
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    TempDir dir;
    // The script takes the output folder as its one argument.
    ASSERT_TRUE(RunPillowScript(kWritePillowModes, {dir.path()}));
    for (const char* mode : {"1", "L", "L-trns", "LA", "P", "P-trns", "P-4bit", "RGB", "RGB-trns", "RGBA"})
        ExpectReadsLikeOracle(dir.file(std::string("mode-") + mode + ".png"), Oracle::Pillow);
    // Pillow narrows 16-bit samples on reading; ImageMagick keeps all 16 bits for the reference.
    ExpectReadsLikeOracle(dir.file("mode-I16.png"), Oracle::ImageMagick);
}

TEST(PngReader, ScalesSixteenBitSamplesWithRoundingAndReadsInterlacedFiles) {
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    TempDir dir;
    ASSERT_TRUE(RunPillowScript(kWritePillowModes, {dir.path()}));
    // Shared by three commands: a 16-bit gradient between two partly transparent colours, ending
    // in a space so that the output name can follow.
    const std::string gradient = "-size 37x23 gradient:'rgba(10,200,30,0.1)'-'rgba(250,20,90,0.9)' -depth 16 ";
    ASSERT_EQ(RunCommand("convert " + gradient + "PNG48:" + dir.file("rgb16.png")), 0);
    ASSERT_EQ(RunCommand("convert " + gradient + "PNG64:" + dir.file("rgba16.png")), 0);
    // Adam7 versions of Pillow's 8-bit RGBA and RGB files, so interlaced reading is checked on
    // known content.
    ASSERT_EQ(
        RunCommand("convert " + dir.file("mode-RGBA.png") + " -interlace PNG PNG32:" + dir.file("adam7-rgba.png")), 0);
    ASSERT_EQ(RunCommand("convert " + dir.file("mode-RGB.png") + " -interlace PNG PNG24:" + dir.file("adam7-rgb.png")),
              0);
    ASSERT_EQ(RunCommand("convert " + gradient + "-interlace PNG PNG64:" + dir.file("adam7-rgba16.png")), 0);
    for (const char* name : {"rgb16.png", "rgba16.png", "adam7-rgba.png", "adam7-rgb.png", "adam7-rgba16.png"})
        ExpectReadsLikeOracle(dir.file(name), Oracle::ImageMagick);
}

TEST(PngReader, FullyTransparentPixelsAreWhiteWhateverTheyStore) {
    // Both pixels are fully transparent, whatever colour they store, and each must come out as
    // three 255 bytes.
    auto image = ImgLoadPng(FixturePath("png/transparent-black-and-red-2x1.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 255, 255, 255, 255, 255}));
}

TEST(PngReader, RefusesBrokenFilesWithTheirCodes) {
    // Each fixture is paired with the code its failure must leave: a missing file fails to open, a
    // picture past the pixel limit reports no memory, and every other damaged file reports a read
    // failure.
    const std::pair<const char*, int> cases[] = {
        {"png/missing.png", kImgOpenFailed},
        {"png/bad-signature-byte1.png", kImgReadFailed},
        {"png/bad-idat-crc.png", kImgReadFailed},
        {"png/bad-ihdr-crc.png", kImgReadFailed},
        {"png/bit-depth-0.png", kImgReadFailed},
        {"png/colour-type-9.png", kImgReadFailed},
        {"png/no-idat.png", kImgReadFailed},
        {"png/truncated-in-idat.png", kImgReadFailed},
        {"png/iccp-length-2e31-past-eof.png", kImgReadFailed},
        {"png/over-pixel-limit-20000x20000.png", kImgNoMemory},
    };
    for (const auto& [file, code] : cases) {
        EXPECT_FALSE(ImgLoadPng(FixturePath(file))) << file;
        EXPECT_EQ(ImgGetLastError(), code) << file;
    }
}

// Damage confined to chunks we skip (here an iCCP with a bad CRC and compression method) leaves
// the picture readable, as do palette indices beyond a short PLTE (they read as black).
TEST(PngReader, ReadsFilesWhoseFaultsDoNotTouchThePicture) {
    // Each of these files must load, and the success must leave the last error at kImgOk.
    for (const char* file : {"png/palette-shorter-than-indices-8bit.png", "png/palette-shorter-than-indices-1bit.png",
                             "png/iccp-bad-crc-and-method.png"}) {
        auto image = ImgLoadPng(FixturePath(file));
        ASSERT_TRUE(image) << file;
        EXPECT_EQ(ImgGetLastError(), kImgOk);
    }
}

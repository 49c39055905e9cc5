/*
 * Checks the TIFF loader against outside decoders. A Python script draws one picture and writes it
 * as RGB, RGBA, grey and palette TIFFs under four compressions, and each load must equal Pillow's
 * own decoding blended onto white. A copy with associated alpha, made by ImageMagick, must load
 * within one step of its unassociated twin. Broken fixtures must fail with their own error codes,
 * and a file whose IFD chain loops back must still give its first image.
 */
#include "OutsideDecoders.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// RGB, RGBA (unassociated alpha), grey and palette TIFFs under every common compression, from one
// picture whose first row is fully transparent (in black) and whose alpha sweeps 0..255.
const char* kWritePillowTiffs = R"(
import sys
from PIL import Image
d = sys.argv[1]
w, h = 29, 19
rgba = Image.new('RGBA', (w, h))
rgba.putdata([((x * 9 + y) % 256, (y * 13 + x * 5) % 256, (x * y + 3) % 256,
               0 if y == 0 else (x * 17 + y * 23) % 256) for y in range(h) for x in range(w)])
pictures = {'rgb': rgba.convert('RGB'), 'rgba': rgba, 'grey': rgba.convert('L'), 'palette': rgba.convert('RGB').quantize(64)}
for name, picture in pictures.items():
    for compression in ('raw', 'tiff_lzw', 'tiff_adobe_deflate', 'packbits'):
        picture.save('%s/%s-%s.tif' % (d, name, compression), compression=compression)
rgba.save(d + '/source.png')
)";

}  // namespace

TEST(TiffReader, ReadsPillowTiffsOfEveryModeAndCompressionAsPillowDoesOverWhite) {
    // Pillow writes the inputs and also decodes the reference, so without it there is nothing to
    // compare and the test is skipped rather than failed.
    if (!PillowAvailable()) GTEST_SKIP() << "Pillow missing";
    TempDir dir;
    // One run of the script writes all sixteen TIFFs and source.png into the temporary folder that
    // every load below reads.
    ASSERT_TRUE(RunPillowScript(kWritePillowTiffs, {dir.path()}));
    for (const char* mode : {"rgb", "rgba", "grey", "palette"})
        for (const char* compression : {"raw", "tiff_lzw", "tiff_adobe_deflate", "packbits"}) {
            const std::string path = dir.file(std::string(mode) + "-" + compression + ".tif");
            SCOPED_TRACE(path);
            auto ours = ImgLoadTif(path);
            // The loader signals failure only by an empty result, so the code from ImgGetLastError
            // is streamed into the message to show why.
            ASSERT_TRUE(ours) << "code " << ImgGetLastError();
            auto reference = DecodeRgbaWithPillow(path);
            ASSERT_TRUE(reference);
            // The reference keeps its alpha while the loader's result is blended onto white, so
            // the reference is blended the same way first. FirstDifference returns an empty string
            // when the two pictures agree.
            EXPECT_EQ(FirstDifference(*ours, CompositeOverWhite(*reference)), "");
        }
}

// libtiff hands back premultiplied samples for both kinds of alpha; associated alpha must not be
// multiplied a second time. Stored premultiplied samples lose a little precision, hence the 1.
TEST(TiffReader, CompositesAssociatedAlphaOverWhiteLikeUnassociatedAlpha) {
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    TempDir dir;
    ASSERT_TRUE(RunPillowScript(kWritePillowTiffs, {dir.path()}));
    // ImageMagick converts the same source picture into an uncompressed TIFF whose alpha is marked
    // associated. Any non-zero exit status stops the test before loading.
    ASSERT_EQ(RunCommand("convert " + dir.file("source.png") + " -define tiff:alpha=associated -compress none " +
                         dir.file("associated.tif")),
              0);
    auto unassociated = ImgLoadTif(dir.file("rgba-raw.tif"));
    auto associated = ImgLoadTif(dir.file("associated.tif"));
    ASSERT_TRUE(unassociated && associated);
    EXPECT_LE(MaxChannelDifference(*associated, *unassociated), 1);
    // The first width * 3 bytes are the first row, which the script makes fully transparent black.
    // Over white, every channel there must come out 255, and blending onto black would give 0
    // instead.
    for (size_t x = 0; x < size_t(associated->width) * 3; ++x) EXPECT_EQ(associated->pixels[x], 255) << x;
}

TEST(TiffReader, RefusesBrokenFilesWithTheirCodes) {
    // Each pair is a fixture and the code that ImgGetLastError must report after the load fails. A
    // missing path fails at opening, while a PNG file counts as a bad TIFF. The oversized picture
    // must report a lack of memory rather than a bad file.
    const std::pair<const char*, int> cases[] = {
        {"tiff/missing.tif", kImgOpenFailed},
        {"png/bad-idat-crc.png", kImgBadTif},
        {"tiff/samples-per-pixel-65535.tif", kImgBadTif},
        {"tiff/oom-225817ca.tif", kImgBadTif},
        {"tiff/divide-by-zero-000000.tif", kImgBadTif},
        {"tiff/corrupt-g3-bug-513.tif", kImgBadTif},
        {"tiff/over-pixel-limit-20000x20000.tif", kImgNoMemory},
    };
    for (const auto& [file, code] : cases) {
        EXPECT_FALSE(ImgLoadTif(FixturePath(file))) << file;
        EXPECT_EQ(ImgGetLastError(), code) << file;
    }
}

TEST(TiffReader, ReadsTheFirstImageWhateverTheIfdChainDoesAfterIt) {
    // The fixture's chain of image directories points back to itself, yet the first image must
    // still load at its full 20x20 size.
    auto image = ImgLoadTif(FixturePath("tiff/ifd-loop-to-self-20x20.tif"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 20);
    EXPECT_EQ(image->height, 20);
}

/*
 * Checks the JPEG writer and reader through ImgSaveJpg, ImgLoadJpg, ImgGetLastError and
 * ImgGetJpegWarnings. Writer tests parse the saved file's segments with ReadMarkers and Find and
 * compare header fields with the JPEG and JFIF layouts. Other writer tests compare decodes of
 * SmoothImage by PSNR, and by largest channel difference against Pillow and ImageMagick when those
 * are installed. Reader tests feed fixtures, tool-written files and files cut or damaged at a
 * chosen byte, then read the error code and warning count straight after the call they describe,
 * since a later load changes them.
 */
#include "OutsideDecoders.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// One segment as ReadMarkers keeps it; SOI, which carries no length, is stored with an empty
// payload.
struct Marker {
    uint8_t code;
    std::vector<uint8_t> payload;  // the segment after its length field
};

// The markers of a JPEG file from SOI up to and including the first SOS.
std::vector<Marker> ReadMarkers(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<Marker> markers;
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return markers;
    markers.push_back({0xD8, {}});
    // Each step expects 0xFF, a code byte and a big-endian length that counts itself but not the
    // two marker bytes, so an APP0 of length 16 gives a 14-byte payload from pos + 4 and the next
    // marker at pos + 18. The walk ends at the first byte that is not 0xFF, at a length below 2 or
    // at one running past the file, returning what was found so far.
    for (size_t pos = 2; pos + 4 <= bytes.size() && bytes[pos] == 0xFF;) {
        const uint8_t code = bytes[pos + 1];
        const size_t length = size_t(bytes[pos + 2] << 8 | bytes[pos + 3]);
        if (length < 2 || pos + 2 + length > bytes.size()) break;
        markers.push_back(
            {code, std::vector<uint8_t>(bytes.begin() + long(pos) + 4, bytes.begin() + long(pos + 2 + length))});
        // SOS is kept but ends the walk, because entropy-coded data with no length field follow
        // it.
        if (code == 0xDA) break;
        pos += 2 + length;
    }
    return markers;
}

// Returns the first segment with that code, or nullptr; the pointer is valid only while the vector
// passed in lives.
const Marker* Find(const std::vector<Marker>& markers, uint8_t code) {
    for (const auto& marker : markers)
        if (marker.code == code) return &marker;
    return nullptr;
}

// Smooth colours, as JPEG is meant for; noise would measure the quantiser instead of our code.
RgbImage SmoothImage(int32_t width, int32_t height) {
    RgbImage image = MakeRgbImage(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + size_t(x) * 3;
            // Red rises with x and green with y over 0 to 254; blue stays within 64 to 190, e.g.
            // at x 39, y 29 of 40x30 it is 68 * 127 / 70 + 64 = 187.
            p[0] = uint8_t(x * 255 / width), p[1] = uint8_t(y * 255 / height),
            p[2] = uint8_t((x + y) * 127 / (width + height) + 64);
        }
    return image;
}

// Peak signal-to-noise ratio in decibels over every byte; both images must have the same pixel
// count. Equal images give a zero mean error and so an infinite value, which passes any lower
// bound.
double Psnr(const RgbImage& a, const RgbImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::pow(double(a.pixels[i]) - double(b.pixels[i]), 2);
    return 10 * std::log10(255.0 * 255.0 / (sum / double(a.pixels.size())));
}

// An ASSERT here ends only this helper, not the calling test; a failed decode of ours is reported
// with its error code before the reference is checked.
void ExpectReadsCloseTo(const std::string& path, const std::optional<RgbImage>& reference, int tolerance) {
    auto ours = ImgLoadJpg(path);
    ASSERT_TRUE(ours) << path << " code " << ImgGetLastError();
    ASSERT_TRUE(reference) << path;
    EXPECT_LE(MaxChannelDifference(*ours, *reference), tolerance) << path;
}

}  // namespace

TEST(JpegWriter, WritesBaselineJfifWithAspectRatioOneToOneAndNoComment) {
    TempDir dir;
    const std::string path = dir.file("out.jpg");
    ASSERT_TRUE(ImgSaveJpg(path, SmoothImage(40, 30), 80));
    const auto markers = ReadMarkers(path);
    ASSERT_GE(markers.size(), 2u);
    // markers[0] is SOI, so APP0 must be the very first segment after it.
    ASSERT_EQ(markers[1].code, 0xE0);
    const std::vector<uint8_t>& app0 = markers[1].payload;
    ASSERT_GE(app0.size(), 12u);
    EXPECT_EQ(std::string(app0.begin(), app0.begin() + 5), std::string("JFIF\0", 5));
    // JFIF fields after the two version bytes: units 0 (aspect ratio only), then X and Y density 1
    // as big-endian 16-bit values.
    EXPECT_EQ(std::vector<uint8_t>(app0.begin() + 7, app0.begin() + 12), (std::vector<uint8_t>{0, 0, 1, 0, 1}));
    const Marker* sof0 = Find(markers, 0xC0);
    ASSERT_TRUE(sof0);
    // SOF0 payload: precision 8, then height 30 before width 40, each big-endian, then 3
    // components.
    EXPECT_EQ(std::vector<uint8_t>(sof0->payload.begin(), sof0->payload.begin() + 6),
              (std::vector<uint8_t>{8, 0, 30, 0, 40, 3}));
    // Neither a progressive SOF2 frame nor a COM segment may appear.
    EXPECT_FALSE(Find(markers, 0xC2));
    EXPECT_FALSE(Find(markers, 0xFE));
}

TEST(JpegWriter, ClampsTheQualityToOneThroughHundred) {
    TempDir dir;
    const RgbImage image = SmoothImage(24, 24);
    // Each out-of-range quality must give the very same bytes as the bound it is clamped to; both
    // files are overwritten on every pass.
    for (auto [asked, used] : {std::pair{0, 1}, std::pair{-40, 1}, std::pair{101, 100}, std::pair{5000, 100}}) {
        ASSERT_TRUE(ImgSaveJpg(dir.file("asked.jpg"), image, asked));
        ASSERT_TRUE(ImgSaveJpg(dir.file("used.jpg"), image, used));
        EXPECT_EQ(ReadBytes(dir.file("asked.jpg")), ReadBytes(dir.file("used.jpg"))) << asked;
    }
}

TEST(JpegWriter, WithoutColourWritesOneGreyComponent) {
    TempDir dir;
    ASSERT_TRUE(ImgSaveJpg(dir.file("grey.jpg"), SmoothImage(16, 8), 90, false));
    const auto markers = ReadMarkers(dir.file("grey.jpg"));
    const Marker* sof0 = Find(markers, 0xC0);
    ASSERT_TRUE(sof0);
    // Byte 5 of the SOF0 payload, after precision, height and width, is the component count.
    EXPECT_EQ(sof0->payload[5], 1);
}

TEST(JpegWriter, FilesOpenInOurReaderPillowAndImageMagickWithClosePixels) {
    TempDir dir;
    const std::string path = dir.file("round.jpg");
    const RgbImage image = SmoothImage(123, 77);
    ASSERT_TRUE(ImgSaveJpg(path, image, 90));
    auto ours = ImgLoadJpg(path);
    ASSERT_TRUE(ours);
    // The smooth picture at quality 90 must reach 38 dB against the source, and each installed
    // outside decoder must agree with our reader within 1 per channel.
    EXPECT_GT(Psnr(*ours, image), 38.0);
    if (PillowAvailable()) ExpectReadsCloseTo(path, DecodeWithPillow(path), 1);
    if (ImageMagickAvailable()) ExpectReadsCloseTo(path, DecodeWithImageMagick(path), 1);
}

TEST(JpegWriter, RefusesPicturesJpegCannotHoldAndReportsFileFaults) {
    TempDir dir;
    const std::string path = dir.file("refused.jpg");
    // Zero sides and a width of 65501 are refused as bad parameters, and no file may be left
    // behind.
    for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{65501, 1}}) {
        RgbImage image = MakeRgbImage(width, height);
        EXPECT_FALSE(ImgSaveJpg(path, image, 80)) << width << "x" << height;
        EXPECT_EQ(ImgGetLastError(), kImgBadParam);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(ImgSaveJpg(dir.file("no-such-folder/a.jpg"), SmoothImage(8, 8), 80));
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
    // /dev/full opens but fails writes, so this reaches the write-fault code rather than the
    // open-fault one.
    EXPECT_FALSE(ImgSaveJpg("/dev/full", RandomImage(300, 300, 1), 80));
    EXPECT_EQ(ImgGetLastError(), kImgWriteFailed);
}

TEST(JpegReader, ReadsGreyAndCmykFilesAsTheOutsideDecodersDo) {
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    TempDir dir;
    WritePpm(dir.file("smooth.ppm"), SmoothImage(50, 40));
    ASSERT_TRUE(RunPillowScript(
        "import sys\nfrom PIL import Image\nImage.open(sys.argv[1]).convert('L').save(sys.argv[2], quality=85)\n",
        {dir.file("smooth.ppm"), dir.file("grey.jpg")}));
    ASSERT_EQ(RunCommand("convert " + dir.file("smooth.ppm") + " -colorspace CMYK " + dir.file("cmyk.jpg")), 0);
    // Each file, a CMYK fixture included, must decode within 1 of Pillow and within 2 of
    // ImageMagick.
    for (const std::string& path : {dir.file("grey.jpg"), dir.file("cmyk.jpg"), FixturePath("jpeg/adobe-cmyk.jpg")}) {
        ExpectReadsCloseTo(path, DecodeWithPillow(path), 1);
        ExpectReadsCloseTo(path, DecodeWithImageMagick(path), 2);
    }
}

TEST(JpegReader, RefusesBrokenFilesWithTheirCodes) {
    const std::pair<const char*, int> cases[] = {
        {"jpeg/missing.jpg", kImgOpenFailed},
        {"jpeg/twelve-bit-precision.jpg", kImgBadJpg},
        {"jpeg/oss-fuzz-36829.jpeg", kImgBadJpg},
        {"jpeg/progressive-150-scans.jpg", kImgBadJpg},
        {"jpeg/over-pixel-limit-60000x60000.jpg", kImgNoMemory},
        {"png/bad-idat-crc.png", kImgBadJpg},
    };
    // A PNG given to the JPEG reader fails as a bad JPEG, and the fixture over the pixel limit
    // fails with the memory code rather than as bad data.
    for (const auto& [file, code] : cases) {
        EXPECT_FALSE(ImgLoadJpg(FixturePath(file))) << file;
        EXPECT_EQ(ImgGetLastError(), code) << file;
    }
}

TEST(JpegReader, ShowsTheDecodedPartOfATruncatedFileAndCountsTheWarning) {
    auto image = ImgLoadJpg(FixturePath("jpeg/truncated-at-1k-100x75.jpeg"));
    ASSERT_TRUE(image);
    // A truncated file still loads with its full header size and a success code; the damage shows
    // only as a nonzero warning count.
    EXPECT_EQ(ImgGetLastError(), kImgOk);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 75);
    EXPECT_GT(ImgGetJpegWarnings(), 0);

    // A whole file reads without a warning; so does a failed read after a damaged one.
    TempDir dir;
    ASSERT_TRUE(ImgSaveJpg(dir.file("whole.jpg"), RandomImage(64, 48, 3), 90));
    ASSERT_TRUE(ImgLoadJpg(dir.file("whole.jpg")));
    EXPECT_EQ(ImgGetJpegWarnings(), 0);
    const std::vector<uint8_t> bytes = ReadBytes(dir.file("whole.jpg"));
    // The entropy-coded data start after the start-of-scan segment.
    size_t data = 0;
    // Steps from after SOI over each segment by its length until SOS, then points past the SOS
    // header itself; this relies on our writer putting only length-bearing segments before SOS.
    for (size_t i = 2; i + 3 < bytes.size() && !data; i += 2 + (size_t(bytes[i + 2]) << 8 | bytes[i + 3]))
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) data = i + 2 + (size_t(bytes[i + 2]) << 8 | bytes[i + 3]);
    ASSERT_GT(data, 0u);
    // At least 1000 bytes of scan data, so the cut and the damage fall well inside it.
    ASSERT_GT(bytes.size(), data + 1000);
    // Halfway through the scan data, e.g. data at 600 in a 3000-byte file gives 600 + 2400 / 2 =
    // 1800.
    const size_t middle = data + (bytes.size() - data) / 2;
    // Cut in the middle of the data; and a stray marker there with the rest kept.
    WriteBytes(dir.file("cut.jpg"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(middle)));
    std::vector<uint8_t> corrupt = bytes;
    corrupt[middle] = 0xFF;
    // Writes the restart marker RST3 into the scan data where none is expected.
    corrupt[middle + 1] = 0xD3;
    WriteBytes(dir.file("corrupt.jpg"), corrupt);
    for (const char* name : {"cut.jpg", "corrupt.jpg"}) {
        ASSERT_TRUE(ImgLoadJpg(dir.file(name))) << name;
        EXPECT_GT(ImgGetJpegWarnings(), 0) << name;
        // The failed load of a missing file must reset the warning count left by the damaged one.
        EXPECT_FALSE(ImgLoadJpg(dir.file("missing.jpg")));
        EXPECT_EQ(ImgGetJpegWarnings(), 0) << name;
    }
}

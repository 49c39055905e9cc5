// Every png, pngsuite, jpeg and tiff row of the shared corpus: valid files load with their size,
// invalid ones fail, questionable ones merely must not crash (the sanitizer build checks that).

#include "CorpusIndex.h"
#include "OutsideDecoders.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

using Reader = std::function<std::optional<RgbImage>(const std::string&)>;

const std::map<std::string, Reader>& ReadersByFormat() {
    static const std::map<std::string, Reader> readers{{"png", ImgLoadPng}, {"jpeg", ImgLoadJpg}, {"tiff", ImgLoadTif}};
    return readers;
}

// Files the corpus calls invalid whose picture we deliberately still show, and why.
const std::map<std::string, const char*>& DeliberatelyRead() {
    static const char* const kTruncatedJpeg = "a truncated JPEG shows its decoded part (libjpeg fills the rest)";
    static const char* const kAncillaryOnly = "damage only in ancillary chunks, which libpng skips as benign";
    static const char* const kFirstIfdIntact = "the first image is intact; we never walk the IFD chain";
    static const char* const kLibtiffDecodes = "crashed another decoder; libtiff decodes it without reporting an error";
    static const std::map<std::string, const char*> files{
        {"jpeg/wuffs/peacock.default.truncated.jpeg", kTruncatedJpeg},
        {"jpeg/wuffs/peacock.progressive.truncated.jpeg", kTruncatedJpeg},
        {"jpeg/pillow/truncated_jpeg.jpg", kTruncatedJpeg},
        {"png/imagetestsuite/008b8bb75b8a487dc5aac86c9abb06fb.png", kAncillaryOnly},  // two sBIT
        {"png/imagetestsuite/0132cfdbd8ca323574a2072e7ed5014c.png", kAncillaryOnly},  // two sRGB
        {"png/imagetestsuite/0301fde58080883e938b604cab9768ea.png", kAncillaryOnly},  // sRGB after PLTE
        {"png/imagetestsuite/073c98872b81d1004d750f18a4b5f732.png", kAncillaryOnly},  // sTER length
        {"png/imagetestsuite/0b7d50ac449fd59eb3de00647636d0c9.png", kAncillaryOnly},  // cHRM length
        {"png/imagetestsuite/0d466db9067b719df0b06ef441bf1ee7.png", kAncillaryOnly},  // two iCCP
        {"png/imagetestsuite/138331052d7c6e4acebfaa92af314e12.png", kAncillaryOnly},  // hIST length
        {"png/imagetestsuite/13f665c09e4b03cdbe2fff3015ec8aa7.png", kAncillaryOnly},  // two bKGD
        {"png/imagetestsuite/18bd8bf75e7a9b40b961dd501654ce0e.png", kAncillaryOnly},  // hIST after IDAT
        {"png/imagetestsuite/1ae14e57b7062597279134ff2eeb39c0.png", kAncillaryOnly},  // two tRNS
        {"png/imagetestsuite/1b9a48cf04466108f6f2d225d100edbf.png", kAncillaryOnly},  // pCAL after IDAT
        {"png/imagetestsuite/1bcc34d49e56a2fba38490db206328b8.png", kAncillaryOnly},  // two sCAL
        {"png/imagetestsuite/31e3bc3eb811cff582b5feee2494fed8.png", kAncillaryOnly},  // sBIT after IDAT
        {"png/imagetestsuite/429104334d1fb6a58e17307883c17608.png", kAncillaryOnly},  // sBIT after PLTE
        {"png/imagetestsuite/42ec8668adb5dbc6581393f463976510.png", kAncillaryOnly},  // tRNS after IDAT
        {"png/imagetestsuite/4389427591c18bf36e748172640862c3.png", kAncillaryOnly},  // sTER mode
        {"png/pillow/unknown_compression_method.png", kAncillaryOnly},                // iCCP method and CRC
        {"tiff/libtiff-test/test_ifd_loop_subifd.tif", kFirstIfdIntact},
        {"tiff/libtiff-test/test_ifd_loop_to_first.tif", kFirstIfdIntact},
        {"tiff/libtiff-test/test_ifd_loop_to_self.tif", kFirstIfdIntact},
        {"tiff/image-tiff-fuzz/oor_panic/id_000023_sig_06_src_000006_op_havoc_rep_8.tif", kLibtiffDecodes},
        {"tiff/image-tiff-fuzz/oor_panic/id_000026_sig_06_src_000012_op_havoc_rep_2.tif", kLibtiffDecodes},
        {"tiff/pillow/crash-0da013a13571cc8eb457a39fee8db18f8a3c7127.tif", kLibtiffDecodes},
        {"tiff/pillow/crash-74d2a78403a5a59db1fb0a2b8735ac068a75f6e3.tif", kLibtiffDecodes},
        {"tiff/image-rs/cmyk_u8_trunc_case.tif", kLibtiffDecodes},
        {"tiff/image-rs/clusterfuzz-testcase-minimized-fuzzer_script_tiff-5026894169374720.tif", kLibtiffDecodes},
    };
    return files;
}

int FeatureValue(const std::string& features, const std::string& name) {
    const size_t at = features.find(name + "=");
    return at == std::string::npos ? -1 : std::atoi(features.c_str() + at + name.size() + 1);
}

// Valid TIFFs outside what libtiff's RGBA conversion handles (grey and palette at 1, 2, 4, 8 bits,
// grey at 16, RGB at 8 and 16, CMYK at 8): we refuse them as bad TIFF.
bool BeyondLibtiffRgba(const CorpusRow& row) {
    if (row.format != "tiff") return false;
    if (row.path == "tiff/libtiff-test/testfax3_bug54_1dnoEOL.tif") return true;  // libtiff reports strip errors
    const int bits = FeatureValue(row.features, "bps"), photometric = FeatureValue(row.features, "photometric");
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) return true;
    return (photometric == 2 && bits < 8) || (photometric == 3 && bits == 16) || (photometric == 5 && bits != 8);
}

// A copy of a PNG without its colour-space chunks: ImageMagick would otherwise convert a file
// with gAMA 1.0 to sRGB, where we (and Pillow) apply no gamma.
std::string WithoutColourSpaceChunks(const std::string& path, const TempDir& dir) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + 8);
    for (size_t pos = 8; pos + 12 <= bytes.size();) {
        const size_t length =
            size_t(bytes[pos]) << 24 | size_t(bytes[pos + 1]) << 16 | size_t(bytes[pos + 2]) << 8 | bytes[pos + 3];
        if (length > bytes.size() - pos - 12) break;
        const std::string type(bytes.begin() + long(pos) + 4, bytes.begin() + long(pos) + 8);
        if (type != "gAMA" && type != "cHRM" && type != "sRGB" && type != "iCCP")
            kept.insert(kept.end(), bytes.begin() + long(pos), bytes.begin() + long(pos + 12 + length));
        pos += 12 + length;
    }
    const std::string copy = dir.file("plain.png");
    WriteBytes(copy, kept);
    return copy;
}

std::string DimsOf(const RgbImage& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

}  // namespace

TEST(PngJpegTiffCorpus, ValidFilesLoadInvalidFilesFailQuestionableFilesDoNotCrash) {
    const auto corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout: sweep skipped";
    size_t checked = 0;
    for (const CorpusRow& row : ReadCorpusIndex(*corpus)) {
        auto reader = ReadersByFormat().find(row.format);
        if (reader == ReadersByFormat().end()) continue;
        SCOPED_TRACE(row.path + " (" + row.expected + ")");
        const auto image = reader->second(*corpus + "/" + row.path);
        const int code = ImgGetLastError();
        ++checked;
        if (row.expected == "valid" && BeyondLibtiffRgba(row)) {
            EXPECT_FALSE(image);
            EXPECT_EQ(code, kImgBadTif);
        } else if (row.expected == "valid") {
            EXPECT_TRUE(image) << "code " << code;
            if (image) {
                EXPECT_EQ(DimsOf(*image), row.dims);
            }
        } else if (row.expected == "invalid" && !DeliberatelyRead().count(row.path)) {
            EXPECT_FALSE(image) << DimsOf(image.value_or(RgbImage{}));
        }
        if (!image) {
            EXPECT_NE(code, kImgOk);
        }
    }
    EXPECT_GT(checked, 500u);
}

TEST(PngJpegTiffCorpus, PngSuiteReadsAsTheOutsideDecodersOverWhiteWithoutGamma) {
    const auto corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout: sweep skipped";
    if (!PillowAvailable() || !ImageMagickAvailable()) GTEST_SKIP() << "Pillow or ImageMagick missing";
    for (const CorpusRow& row : ReadCorpusIndex(*corpus)) {
        if (row.path.rfind("pngsuite/", 0) != 0 || row.expected != "valid") continue;
        SCOPED_TRACE(row.path);
        const std::string path = *corpus + "/" + row.path;
        const auto ours = ImgLoadPng(path);
        ASSERT_TRUE(ours);
        // Pillow narrows 16-bit samples to their high byte, so ImageMagick is the reference there.
        const std::vector<uint8_t> bytes = ReadBytes(path);
        const bool sixteenBit = bytes.size() > 24 && bytes[24] == 16;
        TempDir dir;
        const auto reference =
            sixteenBit ? DecodeRgbaWithImageMagick(WithoutColourSpaceChunks(path, dir)) : DecodeRgbaWithPillow(path);
        ASSERT_TRUE(reference);
        EXPECT_EQ(FirstDifference(*ours, CompositeOverWhite(*reference)), "");
    }
}

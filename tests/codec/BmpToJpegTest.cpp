// The straight BMP-to-JPEG writer against the plain way (read the BMP, write the picture): the
// same file byte for byte, or nothing written at all.

#include "HandMadeBmp.h"
#include "codec/ImgKit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Stored rows of seeded noise, padding and unused fourth bytes included, so that a byte taken
// from the wrong place shows.
std::vector<uint8_t> NoiseRows(size_t bytes, uint32_t seed) {
    std::vector<uint8_t> out(bytes);
    for (uint8_t& byte : out) {
        // Each step advances the seed as a linear congruential generator and keeps its top eight
        // bits, so a given seed always yields the same bytes and both paths read identical input.
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return out;
}

BmpSpec NoiseBmp(int32_t width, int32_t height, uint16_t bits) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    // Stored rows are padded to a multiple of four bytes: width 17 at 24 bits is 408 bits, (408 +
    // 31) / 32 * 4 = 52 bytes, 51 of pixels and 1 of padding; width 4 gives 12 with none.
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    // A negative height marks top-down rows but still counts that many rows, and the seed width *
    // 31 + height gives each size its own noise.
    spec.pixels = NoiseRows(stride * size_t(height < 0 ? -height : height), uint32_t(width * 31 + height));
    return spec;
}

// Takes the spec by value and returns the edited copy, so a case can change one field of a fresh
// NoiseBmp inside a single initializer.
template <typename Edit>
BmpSpec Edited(BmpSpec spec, Edit edit) {
    edit(spec);
    return spec;
}

// A size callback that accepts every picture, for cases where only the file decides.
const auto kTakeAll = [](int32_t, int32_t) { return true; };

}  // namespace

TEST(BmpToJpeg, WritesWhatReadingAndWritingThePictureWrites) {
    const struct {
        const char* what;
        BmpSpec spec;
    } cases[] = {
        {"24-bit, one pixel", NoiseBmp(1, 1, 24)},
        {"24-bit, bottom up, 1 byte of padding", NoiseBmp(17, 9, 24)},
        {"24-bit, bottom up, 2 bytes of padding", NoiseBmp(2, 5, 24)},
        {"24-bit, bottom up, 3 bytes of padding", NoiseBmp(5, 3, 24)},
        {"24-bit, bottom up, no padding", NoiseBmp(4, 20, 24)},
        {"24-bit, top down", NoiseBmp(33, -21, 24)},
        {"24-bit, bottom up, several bands", NoiseBmp(701, 601, 24)},
        {"24-bit, top down, several bands", NoiseBmp(701, -601, 24)},
        {"24-bit, last row without its padding",
         Edited(NoiseBmp(7, 6, 24), [](BmpSpec& s) { s.pixels.resize(s.pixels.size() - 3); })},
        {"32-bit, bottom up", NoiseBmp(13, 11, 32)},
        {"32-bit, top down, several bands", NoiseBmp(640, -500, 32)},
        {"32-bit, the usual masks after the header", Edited(NoiseBmp(9, 8, 32),
                                                            [](BmpSpec& s) {
                                                                // Compression 3 makes the file carry explicit
                                                                // channel masks; these name red, green and blue at
                                                                // the same bytes an unmasked 32-bit row uses, so the
                                                                // straight writer must still take the file.
                                                                s.compression = 3;
                                                                s.masks = {0xFF0000, 0xFF00, 0xFF};
                                                            })},
        {"32-bit, the usual masks in a 124-byte header", Edited(NoiseBmp(9, -8, 32),
                                                                [](BmpSpec& s) {
                                                                    // The same masks inside a 124-byte header, with
                                                                    // top-down rows, so the writer must find them there.
                                                                    s.headerSize = 124;
                                                                    s.compression = 3;
                                                                    s.masks = {0xFF0000, 0xFF00, 0xFF};
                                                                })},
    };
    TempDir dir;
    const std::string bmp = dir.file("in.bmp"), straight = dir.file("straight.jpg"), plain = dir.file("plain.jpg");
    for (const auto& c : cases) {
        WriteBytes(bmp, BuildBmp(c.spec));
        // The plain reader's picture is the reference; if it refuses a case the test stops, since
        // there would be nothing to compare.
        const std::optional<RgbImage> picture = ImgLoadBmp(bmp);
        ASSERT_TRUE(picture) << c.what;
        for (int quality : {80, 100}) {
            ASSERT_TRUE(ImgSaveJpg(plain, *picture, quality)) << c.what;
            int32_t askedWidth = 0, askedHeight = 0;
            // Records the size the writer asks about and always accepts, so the test can check
            // that the asked size equals the decoded picture's.
            const auto take = [&](int32_t width, int32_t height) {
                askedWidth = width;
                askedHeight = height;
                return true;
            };
            ASSERT_EQ(ImgSaveJpgFromBmp(bmp, straight, quality, take), ImgStraightJpeg::Written) << c.what;
            EXPECT_EQ(askedWidth, picture->width) << c.what;
            EXPECT_EQ(askedHeight, picture->height) << c.what;
            // Both files come from the same quality, so any difference in the pixels the straight
            // path reads shows up in the encoded bytes.
            EXPECT_EQ(ReadBytes(straight), ReadBytes(plain)) << c.what << ", quality " << quality;
        }
    }
}

// Whatever it does not take it leaves alone, so the plain way can read it and say what is wrong.
TEST(BmpToJpeg, LeavesEveryOtherFileUntouched) {
    // Each case must come back NotTaken with no output file; the truncated one keeps 40 of the 80
    // bytes that four 24-bit rows of 6 pixels need, at a stride of 20.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"8-bit with a colour table",
         BuildBmp(Edited(NoiseBmp(6, 4, 8), [](BmpSpec& s) { s.table = NoiseRows(256 * 4, 7); }))},
        {"16-bit", BuildBmp(NoiseBmp(6, 4, 16))},
        {"32-bit with red and blue masks swapped", BuildBmp(Edited(NoiseBmp(6, 4, 32),
                                                                   [](BmpSpec& s) {
                                                                       // These masks put red in the low byte, opposite the
                                                                       // order stored rows use, so the straight writer must
                                                                       // decline rather than copy channels.
                                                                       s.compression = 3;
                                                                       s.masks = {0xFF, 0xFF00, 0xFF0000};
                                                                   }))},
        {"rows past the end", BuildBmp(Edited(NoiseBmp(6, 4, 24), [](BmpSpec& s) { s.pixels.resize(40); }))},
        {"run-length coded", BuildBmp(Edited(NoiseBmp(6, 4, 8), [](BmpSpec& s) { s.compression = 1; }))},
        {"an unknown header", BuildBmp(Edited(NoiseBmp(6, 4, 24), [](BmpSpec& s) { s.headerSize = 41; }))},
        {"no BMP at all", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"empty", {}},
    };
    TempDir dir;
    const std::string bmp = dir.file("in.bmp"), jpg = dir.file("out.jpg");
    for (const auto& c : cases) {
        WriteBytes(bmp, c.bytes);
        EXPECT_EQ(ImgSaveJpgFromBmp(bmp, jpg, 80, kTakeAll), ImgStraightJpeg::NotTaken) << c.what;
        EXPECT_FALSE(std::filesystem::exists(jpg)) << c.what;
    }
    // A missing input is refused the same way, not reported as a failure.
    EXPECT_EQ(ImgSaveJpgFromBmp(dir.file("missing.bmp"), jpg, 80, kTakeAll), ImgStraightJpeg::NotTaken);

    // A file it could take, but its caller says no (the run would change the picture).
    WriteBytes(bmp, BuildBmp(NoiseBmp(6, 4, 24)));
    EXPECT_EQ(ImgSaveJpgFromBmp(bmp, jpg, 80, [](int32_t, int32_t) { return false; }), ImgStraightJpeg::NotTaken);
    EXPECT_FALSE(std::filesystem::exists(jpg));

    // An output it cannot create is a failure, with the writer's code and no file.
    EXPECT_EQ(ImgSaveJpgFromBmp(bmp, dir.file("no/such/out.jpg"), 80, kTakeAll), ImgStraightJpeg::Failed);
    EXPECT_EQ(ImgGetLastError(), kImgOpenFailed);
}

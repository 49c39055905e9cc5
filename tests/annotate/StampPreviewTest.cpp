#include "annotate/StampPreview.h"

#include "support/LittleEndian.h"
#include "support/StampTestFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(StampPreview, ReadsTruecolourAndPaletteFilesAsTheKitDoes) {
    TempDir folder;
    const RgbImage picture = RandomImage(13, 7, 1);
    SaveBmp(folder.file("true.bmp"), picture);
    IndexedImage indexed{5, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}};
    Palette palette{};
    for (int i = 0; i < 4; ++i) palette[i] = {uint8_t(10 * i), uint8_t(20 * i), uint8_t(30 * i), 0};
    for (int bits : {8, 4}) {
        const std::string path = folder.file("indexed" + std::to_string(bits) + ".bmp");
        ASSERT_TRUE(ImgSaveBmpIndexed(path, indexed, bits, bits == 8 ? 256 : 16, palette));
        const std::optional<RgbImage> preview = ReadStampPreview(path);
        ASSERT_TRUE(preview) << bits;
        EXPECT_EQ(FirstDifference(*preview, *ImgLoadBmp(path)), "") << bits;
    }
    const std::optional<RgbImage> preview = ReadStampPreview(folder.file("true.bmp"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(FirstDifference(*preview, picture), "");
}

TEST(StampPreview, ReadsTopDownRows) {
    const std::string path = FixturePath("bmp/ok-24bit-3x2-topdown.bmp");
    const std::optional<RgbImage> preview = ReadStampPreview(path);
    ASSERT_TRUE(preview);
    EXPECT_EQ(FirstDifference(*preview, *ImgLoadBmp(path)), "");
}

TEST(StampPreview, TakesThePixelsRightAfterTheColourTable) {
    // A file whose pixel offset points two words further: the preview reads from the table's
    // end regardless, so it sees the gap's bytes as the first pixels.
    TempDir folder;
    SaveBmp(folder.file("a.bmp"), FilledImage(1, 1, 1, 2, 3));
    std::vector<uint8_t> bytes = ReadBytes(folder.file("a.bmp"));
    bytes.insert(bytes.begin() + 54, {9, 8, 7, 0, 0, 0, 0, 0});
    PutLe32(bytes, 10, 62);
    WriteBytes(folder.file("a.bmp"), bytes);
    const std::optional<RgbImage> preview = ReadStampPreview(folder.file("a.bmp"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->pixels, (std::vector<uint8_t>{7, 8, 9}));
}

TEST(StampPreview, RefusesWhatItCannotDrawWithoutReadingPastTheFile) {
    TempDir folder;
    SaveBmp(folder.file("good.bmp"), RandomImage(8, 8, 2));
    const std::vector<uint8_t> good = ReadBytes(folder.file("good.bmp"));
    auto changed = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", {'B', 'M', 0}},
        {"not BM", changed([](auto& b) { b[0] = 'X'; })},
        {"truncated rows", changed([](auto& b) { b.resize(b.size() - 1); })},
        {"rle", changed([](auto& b) { PutLe32(b, 30, 1); })},
        {"zero width", changed([](auto& b) { PutLe32(b, 18, 0); })},
        {"huge height", changed([](auto& b) { PutLe32(b, 22, 0x7FFFFFFF); })},
        {"huge colour count", changed([](auto& b) { PutLe32(b, 46, 0xFFFFFFFF); })},
        {"odd bit count", changed([](auto& b) { b[28] = 7; })},
        {"small info header", changed([](auto& b) { PutLe32(b, 14, 12); })},
    };
    for (const auto& c : cases) {
        WriteBytes(folder.file("bad.bmp"), c.bytes);
        EXPECT_FALSE(ReadStampPreview(folder.file("bad.bmp"))) << c.what;
    }
    EXPECT_FALSE(ReadStampPreview(folder.file("missing.bmp")));
}

TEST(StampPreview, SmallPreviewsAreCentredInTheItemLargeOnesStartAtItsCorner) {
    const struct {
        int32_t width, height, x, y;
    } cases[] = {{32, 32, 37, 37}, {101, 1, 2, 52}, {102, 102, 2, 2}, {500, 20, 2, 43}};
    for (const auto& c : cases) {
        const PreviewOffset offset = StampPreviewOffset(c.width, c.height);
        EXPECT_EQ(offset.x, c.x) << c.width;
        EXPECT_EQ(offset.y, c.y) << c.height;
    }
}

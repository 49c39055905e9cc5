#include "io/GifLzwDecoder.h"

#include "GifBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every index the decoder hands out, up to the end of the data (or a limit, for safety).
std::vector<uint8_t> DecodeAll(const std::vector<uint8_t>& subBlocks, int minimumCodeSize, size_t limit) {
    ByteCursor cursor(subBlocks.data(), subBlocks.size());
    GifLzwDecoder decoder;
    EXPECT_TRUE(decoder.Start(cursor, minimumCodeSize));
    std::vector<uint8_t> out;
    for (int index; out.size() < limit && (index = decoder.Next()) != GifLzwDecoder::kEndOfData;)
        out.push_back(uint8_t(index));
    return out;
}

TEST(GifLzwDecoderTest, AcceptsMinimumCodeSizesOneToEightOnly) {
    const std::vector<uint8_t> data = {0};
    for (int size : {-1, 0, 9, 11, 12, 255}) {
        ByteCursor cursor(data.data(), data.size());
        EXPECT_FALSE(GifLzwDecoder().Start(cursor, size)) << size;
    }
    for (int size = 1; size <= 8; ++size) {
        ByteCursor cursor(data.data(), data.size());
        EXPECT_TRUE(GifLzwDecoder().Start(cursor, size)) << size;
    }
}

TEST(GifLzwDecoderTest, EndCodeSkipsTheRestOfTheDataSubBlocks) {
    LzwCodeWriter writer;
    for (int code : {4, 1, 5, 7, 7, 7}) writer.Put(code, 3);
    std::vector<uint8_t> bytes = SubBlocks(writer.Bytes());
    const std::vector<uint8_t> more = {3, 9, 9, 9, 0, 0x3B};  // another sub-block, terminator, trailer
    bytes.pop_back();
    bytes.insert(bytes.end(), more.begin(), more.end());

    ByteCursor cursor(bytes.data(), bytes.size());
    GifLzwDecoder decoder;
    ASSERT_TRUE(decoder.Start(cursor, 2));
    EXPECT_EQ(decoder.Next(), 1);
    EXPECT_EQ(decoder.Next(), GifLzwDecoder::kEndOfData);
    EXPECT_EQ(decoder.Next(), GifLzwDecoder::kEndOfData);
    EXPECT_EQ(cursor.remaining(), 1u) << "the cursor stops at the trailer";
}

TEST(GifLzwDecoderTest, MinimumCodeSizeOneWidensAfterTheFirstCode) {
    // 0 1 0 1 0 1 0 1 as an encoder writes it: clear and the first code in 2 bits, then 3.
    const std::vector<uint8_t> data = {3, 0x12, 0x3A, 0x03, 0};
    EXPECT_EQ(DecodeAll(data, 1, 100), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1, 0, 1}));
}

TEST(GifLzwDecoderTest, LongestStringsOfOneColourDecode) {
    // No clear: each code adds one pixel to the longest string until the table is full.
    const std::vector<uint8_t> indices(9'000'000, 3);
    EXPECT_EQ(DecodeAll(SubBlocks(LzwEncode(indices, 2, FullTable::Defer)), 2, indices.size() + 1), indices);
}

// A stream from the corpus's LZW set: one byte of literal width, then the codes with the
// sub-block framing removed; it must decode to the matching .indexes file.
void ExpectRawStreamDecodes(const std::string& stream, const std::string& expectedFile) {
    std::vector<uint8_t> raw = ReadBytes(stream);
    ASSERT_FALSE(raw.empty()) << stream;
    std::vector<uint8_t> expected = ReadBytes(expectedFile);
    std::vector<uint8_t> codes(raw.begin() + 1, raw.end());
    EXPECT_EQ(DecodeAll(SubBlocks(codes), raw[0], expected.size() + 1), expected) << stream;
}

TEST(GifLzwDecoderTest, DecodesReferenceStreamsExactly) {
    ExpectRawStreamDecodes(FixturePath("gif/lzw/bricks-nodither.indexes.giflzw"),
                           FixturePath("gif/lzw/bricks-nodither.indexes"));
}

TEST(GifLzwDecoderTest, DecodesEveryReferenceStreamOfTheSharedCorpus) {
    std::optional<std::string> corpus = SharedCorpusDir();
    if (!corpus) GTEST_SKIP() << "shared corpus not found beside the checkout; skipped";
    for (const char* name : {"bricks-dither.indexes", "bricks-gray.indexes", "bricks-nodither.indexes", "pi.txt"})
        ExpectRawStreamDecodes(*corpus + "/gif-lzw/" + name + ".giflzw", *corpus + "/gif-lzw/" + name);
}

}  // namespace

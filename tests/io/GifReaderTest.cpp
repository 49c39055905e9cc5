/*
 * Tests the GIF reader on files built in memory: each spec goes through BuildGif, is written to
 * one path in a temporary folder and read back by the fixture's reader, and the picture is
 * compared with what Painted makes of the same indices. Because one reader serves a whole test,
 * colour tables it keeps from one read reach later reads, and several tests rely on that order.
 * Cases cover the message for each broken field, interlace, colour tables, extensions, animation,
 * code sizes and hand-made LZW streams.
 */
#include "io/GifReader.h"

#include "GifBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// No colour is black, so a pixel the data never reached (zero-filled) stands out.
const ColourList kFourColours = {10, 20, 30, 200, 0, 0, 0, 200, 0, 0, 0, 200};
// Differs from kFourColours in every entry, so the picture shows which table a read used.
const ColourList kOtherFour = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};

std::vector<uint8_t> RandomIndices(size_t count, int colours, uint32_t seed) {
    // A fixed seed makes each test draw the same indices on every run; every value is below
    // colours.
    std::mt19937 random(seed);
    std::vector<uint8_t> indices(count);
    for (auto& index : indices) index = uint8_t(random() % uint32_t(colours));
    return indices;
}

// What the picture must be: each index through the table, black past its end.
RgbImage Painted(const std::vector<uint8_t>& indices, int width, int height, const ColourList& table) {
    RgbImage image = MakeRgbImage(width, height);
    // Indices past width * height are ignored and missing ones leave black; an index whose entry
    // lies past the table, such as 200 in a four-colour table of 12 bytes, paints black.
    for (size_t i = 0; i < indices.size() && i < size_t(width) * size_t(height); ++i)
        for (size_t c = 0; c < 3; ++c)
            image.pixels[i * 3 + c] = size_t(indices[i]) * 3 < table.size() ? table[size_t(indices[i]) * 3 + c] : 0;
    return image;
}

GifImageSpec Image(int width, int height, std::vector<uint8_t> indices) {
    GifImageSpec image;
    image.width = uint16_t(width);
    image.height = uint16_t(height);
    image.indices = std::move(indices);
    return image;
}

GifFileSpec OneImage(const ColourList& globalTable, GifImageSpec image) {
    GifFileSpec spec;
    spec.globalTable = globalTable;
    spec.images = {std::move(image)};
    return spec;
}

class GifReaderTest : public ::testing::Test {
protected:
    GifReadResult Read(const std::vector<uint8_t>& bytes) {
        // Every read overwrites the same file, so later reads in a test reuse both the path and
        // the reader of earlier ones.
        WriteBytes(path(), bytes);
        return reader.Read(path());
    }
    GifReadResult Read(const GifFileSpec& spec) { return Read(BuildGif(spec)); }
    std::string path() const { return dir.file("picture.gif"); }

    // The picture read, or a failed assertion with the reader's message.
    RgbImage ReadImage(const GifFileSpec& spec) {
        GifReadResult result = Read(spec);
        EXPECT_EQ(result.message, "");
        EXPECT_TRUE(result.image.has_value());
        // On failure an empty picture comes back, so the caller's comparison fails as well.
        return result.image.value_or(RgbImage{});
    }

    TempDir dir;
    GifReader reader;
};

// A small valid file to cut short: 4x2, global table, graphic control, local table.
std::vector<uint8_t> FileWithEveryField(bool localTable) {
    GifFileSpec spec;
    spec.globalTable = kFourColours;
    spec.blocksBeforeImages = {GraphicControlExtension()};
    GifImageSpec image = Image(4, 2, {0, 1, 2, 3, 3, 2, 1, 0});
    // The local table adds 12 bytes after the descriptor, moving the code size from offset 43 to
    // 55.
    if (localTable) image.localTable = kOtherFour;
    spec.images = {image};
    return BuildGif(spec);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t length) {
    // Keeps the first length bytes and drops everything after them.
    bytes.resize(length);
    return bytes;
}

std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GifReaderTest, RefusesBrokenFilesWithTheMessageOfTheFieldThatFailed) {
    // Offsets in FileWithEveryField: header 0..5, screen 6..12, global table 13..24,
    // graphic control 25..32, image descriptor 33..42, then the local table 43..54 or
    // the code size 43.
    const std::vector<uint8_t> global = FileWithEveryField(false);
    const std::vector<uint8_t> local = FileWithEveryField(true);
    const std::string P = path();
    // Which of the two messages a case expects shows whether the reader had gone on to the global
    // or the local table.
    const std::string decodeGlobal = "在读取 GIF 文件时出错 \nGIFScreen Colormap\n放弃     ";
    const std::string decodeLocal = "在读取 GIF 文件时出错 \nLocalColorMap\n放弃     ";
    const std::vector<uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
    // A 1 x 1 screen, little-endian, with a packed byte of 0 and so no global table.
    const std::vector<uint8_t> screenNoTable = {1, 0, 1, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // Cuts give the length kept: 25 keeps the whole global table and nothing after, 26 only the
    // extension introducer, 30 stops inside the graphic control block; a trailer right after the
    // table gets the same message as nothing at all.
    const Case cases[] = {
        {"empty file", {}, "出错于读取 GIF Magic #\n" + P},
        {"signature cut", Cut(global, 5), "出错于读取 GIF Magic #\n" + P},
        {"not GIF", {'P', 'N', 'G', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0}, "错误, " + P + " 不是一个有效的 .GIF 文件"},
        {"lower-case signature", WithByte(global, 0, 'g'), "错误, " + P + " 不是一个有效的 .GIF 文件"},
        {"version 89A", WithByte(global, 5, 'A'), "错误，坏的 GIF 版本号"},
        {"version 90a", WithByte(global, 3, '9'), "错误，坏的 GIF 版本号"},
        {"screen missing", Cut(global, 6), "Error, failed to GIF read screen descriptor.\n放弃"},
        {"screen cut", Cut(global, 12), "Error, failed to GIF read screen descriptor.\n放弃"},
        {"global table cut", Cut(global, 24), "在读取 GIF 色图时出错"},
        {"nothing after the table", Cut(global, 25), "异常的 GIF 文件尾。\n放弃"},
        {"extension label missing", Cut(global, 26), "扩展名读取错误。\n放弃"},
        {"extension sub-block cut", Cut(global, 30), "异常的 GIF 文件尾。\n放弃"},
        {"trailer only", Concat(Cut(global, 25), {0x3B}), "异常的 GIF 文件尾。\n放弃"},
        {"image descriptor cut", Cut(global, 42), "尺寸读取错误\n放弃"},
        {"zero width", WithByte(WithByte(global, 38, 0), 39, 0), "尺寸读取错误\n放弃"},
        {"zero height", WithByte(WithByte(global, 40, 0), 41, 0), "尺寸读取错误\n放弃"},
        {"local table cut", Cut(local, 50), "在读取 GIF 色图文件时出错 \n放弃"},
        {"code size missing, global table", Cut(global, 43), decodeGlobal},
        {"code size missing, local table", Cut(local, 55), decodeLocal},
        {"code size 0", WithByte(global, 43, 0), decodeGlobal},
        {"code size 9", WithByte(global, 43, 9), decodeGlobal},
        {"code size 12", WithByte(local, 55, 12), decodeLocal},
        {"code size 255", WithByte(global, 43, 255), decodeGlobal},
        {"no colour table, code size 0", Concat(Concat(header, screenNoTable), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}),
         decodeGlobal},
        {"65535 x 65535 image", WithByte(WithByte(WithByte(WithByte(global, 38, 0xFF), 39, 0xFF), 40, 0xFF), 41, 0xFF),
         "内存溢出。"},
        {"16385 x 16384 image", WithByte(WithByte(WithByte(WithByte(global, 38, 0x01), 39, 0x40), 40, 0), 41, 0x40),
         "内存溢出。"},
    };
    // Every case, including the two oversized ones (16385 x 16384 is 268,451,840 pixels and 65535
    // x 65535 over 4.29 billion), must end with its message and no picture.
    for (const Case& c : cases) {
        GifReadResult result = Read(c.bytes);
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_FALSE(result.image.has_value()) << c.what;
    }
}

TEST_F(GifReaderTest, MissingFileReportsThatItCannotBeOpened) {
    // The name is joined to the folder but no file is ever written there.
    const std::string missing = dir.file("absent.gif");
    GifReadResult result = reader.Read(missing);
    EXPECT_EQ(result.message, "打不开 GIF:  \n" + missing);
    EXPECT_FALSE(result.image.has_value());
}

TEST_F(GifReaderTest, FullFileWithEveryFieldReadsBothWays) {
    EXPECT_EQ(
        FirstDifference(*Read(FileWithEveryField(false)).image, Painted({0, 1, 2, 3, 3, 2, 1, 0}, 4, 2, kFourColours)),
        "");
    EXPECT_EQ(
        FirstDifference(*Read(FileWithEveryField(true)).image, Painted({0, 1, 2, 3, 3, 2, 1, 0}, 4, 2, kOtherFour)),
        "");
}

TEST_F(GifReaderTest, AcceptsBothVersionsAndSkipsStrayBytesBetweenBlocks) {
    GifFileSpec spec = OneImage(kFourColours, Image(3, 1, {1, 2, 3}));
    // The bytes 0x00, 0x3B and 0x7F sit between the table and the image, and the image after them
    // is still read although one of them is the trailer byte.
    spec.blocksBeforeImages = {{0x00, 0x3B, 0x7F}};
    for (const char* version : {"87a", "89a"}) {
        spec.version = version;
        EXPECT_EQ(FirstDifference(ReadImage(spec), Painted({1, 2, 3}, 3, 1, kFourColours)), "") << version;
    }
}

TEST_F(GifReaderTest, InterlacedAndPlainStorageGiveTheSamePicture) {
    // Heights 1 to 9 take in each pattern of empty interlace passes; 17 and 37 give every pass
    // several rows.
    for (int height : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 37}) {
        const int width = 7;
        std::vector<uint8_t> indices = RandomIndices(size_t(width) * size_t(height), 4, uint32_t(height));
        GifImageSpec image = Image(width, height, indices);
        RgbImage plain = ReadImage(OneImage(kFourColours, image));
        // The same indices and table, only stored in interlaced row order.
        image.interlaced = true;
        RgbImage interlaced = ReadImage(OneImage(kFourColours, image));
        EXPECT_EQ(FirstDifference(plain, Painted(indices, width, height, kFourColours)), "") << height;
        EXPECT_EQ(FirstDifference(interlaced, plain), "") << "height " << height;
    }
}

TEST_F(GifReaderTest, LocalTableWinsAndLeavesTheKeptGlobalTableAlone) {
    GifImageSpec image = Image(4, 1, {0, 1, 2, 3});
    image.localTable = kOtherFour;
    EXPECT_EQ(FirstDifference(ReadImage(OneImage(kFourColours, image)), Painted(image.indices, 4, 1, kOtherFour)), "");

    GifImageSpec bare = Image(4, 1, {0, 1, 2, 3});
    // A file with no tables after that read takes kFourColours, the global table the read kept,
    // not the local table it used.
    EXPECT_EQ(FirstDifference(ReadImage(OneImage({}, bare)), Painted(bare.indices, 4, 1, kFourColours)), "");
}

TEST_F(GifReaderTest, FileWithoutTablesTakesTheColoursOfTheLastGlobalTable) {
    GifImageSpec bare = Image(4, 1, {0, 1, 2, 3});
    // With no table read yet, every index comes out black.
    EXPECT_EQ(FirstDifference(ReadImage(OneImage({}, bare)), MakeRgbImage(4, 1)), "") << "black before any table";

    ReadImage(OneImage(kOtherFour, bare));
    EXPECT_EQ(FirstDifference(ReadImage(OneImage({}, bare)), Painted(bare.indices, 4, 1, kOtherFour)), "");

    // A file whose global table is cut short changes nothing.
    GifReadResult broken = Read(Cut(BuildGif(OneImage(kFourColours, bare)), 20));
    EXPECT_FALSE(broken.image.has_value());
    EXPECT_EQ(FirstDifference(ReadImage(OneImage({}, bare)), Painted(bare.indices, 4, 1, kOtherFour)), "");

    // A fresh reader knows nothing of the colours another one kept.
    GifReader fresh;
    // path() still holds the bare file from the last ReadImage, now read by a reader with nothing
    // kept.
    EXPECT_EQ(FirstDifference(*fresh.Read(path()).image, MakeRgbImage(4, 1)), "");
}

TEST_F(GifReaderTest, IndicesPastTheTableReadBlack) {
    // A 256-entry table first, then a 2-entry one: the entries it does not declare are black.
    ColourList full(256 * 3, 77);
    // Fills the kept table with 256 entries whose bytes are all 77.
    ReadImage(OneImage(full, Image(1, 1, {0})));
    GifImageSpec image = Image(4, 1, {0, 1, 2, 3});
    const ColourList two = {10, 20, 30, 40, 50, 60};
    // Indices 2 and 3 lie past the new two-entry table and read black, not the 77 of the earlier
    // 256-entry one.
    EXPECT_EQ(FirstDifference(ReadImage(OneImage(two, image)), Painted(image.indices, 4, 1, two)), "");

    image.localTable = two;
    image.indices = {255, 1, 128, 0};
    // Code size 8 lets the stream carry indices 255 and 128, which still read black because the
    // two-entry local table ends before them despite the full global table.
    image.minimumCodeSize = 8;
    EXPECT_EQ(FirstDifference(ReadImage(OneImage(full, image)), Painted(image.indices, 4, 1, two)), "");
}

TEST_F(GifReaderTest, PlacedImageReadsAtItsOwnSize) {
    GifImageSpec image = Image(20, 30, RandomIndices(600, 4, 7));
    image.left = 10;
    image.top = 10;
    GifFileSpec spec = OneImage(kFourColours, image);
    spec.screenWidth = 100;
    spec.screenHeight = 100;
    // The 10, 10 offset and the 100 x 100 screen play no part; the picture is just the 20 x 30
    // image.
    EXPECT_EQ(FirstDifference(ReadImage(spec), Painted(image.indices, 20, 30, kFourColours)), "");
}

TEST_F(GifReaderTest, ExtensionsBeforeTheImageAreSkipped) {
    GifImageSpec image = Image(5, 3, RandomIndices(15, 4, 3));
    GifFileSpec spec = OneImage(kFourColours, image);
    // The 600-byte comment spans three sub-blocks; the unknown label's data holds 0x2C bytes that
    // must not be taken for an image separator.
    spec.blocksBeforeImages = {ApplicationExtension("NETSCAPE2.0", {1, 0, 0}),
                               CommentExtension(std::string(600, 'c')),
                               GraphicControlExtension(),
                               // A graphic control of the wrong size and an unknown label.
                               {0x21, 0xF9, 3, 1, 2, 3, 0},
                               {0x21, 0x99, 2, 0x2C, 0x2C, 0}};
    EXPECT_EQ(FirstDifference(ReadImage(spec), Painted(image.indices, 5, 3, kFourColours)), "");
}

TEST_F(GifReaderTest, AnimationGivesItsFirstFrameOnly) {
    GifImageSpec first = Image(6, 4, RandomIndices(24, 4, 1));
    GifImageSpec second = Image(8, 8, RandomIndices(64, 4, 2));
    second.localTable = kOtherFour;
    GifFileSpec spec = OneImage(kFourColours, first);
    // The second frame's size and local table must not affect the picture.
    spec.images.push_back(second);
    EXPECT_EQ(FirstDifference(ReadImage(spec), Painted(first.indices, 6, 4, kFourColours)), "");
}

TEST_F(GifReaderTest, MinimumCodeSizesOneToEightDecode) {
    for (int size = 1; size <= 8; ++size) {
        const int colours = 1 << size;
        // A table of 1 << size entries, so every index a code of this size can hold has a colour.
        ColourList table(size_t(colours) * 3);
        for (size_t i = 0; i < table.size(); ++i) table[i] = uint8_t(i * 7 + 1);
        GifImageSpec image = Image(31, 9, RandomIndices(31 * 9, colours, uint32_t(size)));
        image.minimumCodeSize = size;
        EXPECT_EQ(FirstDifference(ReadImage(OneImage(table, image)), Painted(image.indices, 31, 9, table)), "")
            << "code size " << size;
    }
}

TEST_F(GifReaderTest, FullTableDecodesWithAndWithoutClear) {
    // 256 colours of noise fill the 4096-entry table several times over.
    const int width = 256, height = 96;
    std::vector<uint8_t> indices = RandomIndices(size_t(width) * height, 256, 9);
    ColourList table(256 * 3);
    for (size_t i = 0; i < table.size(); ++i) table[i] = uint8_t(i * 5 + 3);
    for (FullTable whenFull : {FullTable::Clear, FullTable::Defer}) {
        GifImageSpec image = Image(width, height, indices);
        image.minimumCodeSize = 8;
        // The encoded data is passed in so BuildGif keeps the chosen policy instead of encoding
        // with Clear.
        image.data = SubBlocks(LzwEncode(indices, 8, whenFull));
        EXPECT_EQ(FirstDifference(ReadImage(OneImage(table, image)), Painted(indices, width, height, table)), "")
            << (whenFull == FullTable::Clear ? "clear" : "deferred clear");
    }
}

// Image data from hand-picked codes (minimum code size 2: clear 4, end 5, first free 6).
std::vector<uint8_t> Codes(std::initializer_list<std::pair<int, int>> codesAndWidths) {
    LzwCodeWriter writer;
    for (auto [code, width] : codesAndWidths) writer.Put(code, width);
    return SubBlocks(writer.Bytes());
}

TEST_F(GifReaderTest, HandMadeCodeStreamsDecodeOrStopSafely) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        std::vector<uint8_t> expected;  // indices of the 5x1 picture; 9 stands for black
        bool endsTheFile = false;       // no trailer after the data
    };
    // Widths follow the decoder: after a clear the first code adds no entry, the second makes the
    // next free code 7, the third 8, and later codes take 4 bits; so in the case without a clear,
    // 6 is the string 2 3 and the end code is 4 bits wide.
    const Case cases[] = {
        // 1, then 6 = "1" + its first byte: the KwKwK case.
        {"code equal to the next free one", Codes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}), {1, 1, 1, 9, 9}},
        {"no clear at the start", Codes({{2, 3}, {3, 3}, {6, 3}, {5, 4}}), {2, 3, 2, 3, 9}},
        {"repeated clears", Codes({{4, 3}, {4, 3}, {4, 3}, {1, 3}, {2, 3}, {5, 3}}), {1, 2, 9, 9, 9}},
        {"code beyond the next free one", Codes({{4, 3}, {1, 3}, {7, 3}, {2, 3}, {5, 3}}), {1, 9, 9, 9, 9}},
        {"next free code right after a clear", Codes({{4, 3}, {6, 3}, {1, 3}, {5, 3}}), {9, 9, 9, 9, 9}},
        {"end code right after a clear", Codes({{4, 3}, {5, 3}, {1, 3}}), {9, 9, 9, 9, 9}},
        // Sixteen bits exactly, so no padding bits read as a code.
        {"no end code", Codes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}}), {1, 2, 3, 1, 9}},
        {"data cut inside a sub-block", {5, 0x8C}, {1, 9, 9, 9, 9}, true},
        {"no data at all", {0}, {9, 9, 9, 9, 9}},
        {"too many pixels", SubBlocks(LzwEncode({1, 2, 3, 1, 2, 3, 1, 2, 3, 3}, 2)), {1, 2, 3, 1, 2}},
        {"codes after the end code",
         Codes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {5, 4}, {2, 4}, {2, 4}}),
         {1, 2, 3, 1, 9}},
    };
    for (const Case& c : cases) {
        // No indices: each case's data goes into the file as is.
        GifImageSpec image = Image(5, 1, {});
        image.data = c.data;
        std::vector<uint8_t> expected = c.expected;
        // 9 becomes 200, an index past the four-entry table, so Painted makes it black as the
        // reader must.
        for (auto& index : expected) index = index == 9 ? 200 : index;  // past the table: black
        std::vector<uint8_t> file = BuildGif(OneImage(kFourColours, image));
        // Dropping the trailer leaves the cut sub-block as the last bytes of the file.
        if (c.endsTheFile) file.pop_back();
        GifReadResult result = Read(file);
        ASSERT_TRUE(result.image) << c.what;
        EXPECT_EQ(FirstDifference(*result.image, Painted(expected, 5, 1, kFourColours)), "") << c.what;
    }
}

TEST_F(GifReaderTest, SingleColourRunsBuildTheLongestStrings) {
    // One colour and no clear: strings grow by one pixel per code, close to 4096 long.
    const int width = 4096, height = 2100;
    // 8,601,600 pixels of index 2; with Defer no clear interrupts, so once the table is full every
    // code is one of its longest strings.
    std::vector<uint8_t> indices(size_t(width) * height, 2);
    GifImageSpec image = Image(width, height, {});
    image.data = SubBlocks(LzwEncode(indices, 2, FullTable::Defer));
    EXPECT_EQ(FirstDifference(ReadImage(OneImage(kFourColours, image)), Painted(indices, width, height, kFourColours)),
              "");
}

}  // namespace

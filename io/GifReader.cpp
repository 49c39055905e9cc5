#include "io/GifReader.h"

#include "codec/ImgKit.h"
#include "codec/OutOfMemoryText.h"
#include "codec/TextCatalogue.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr const char* kOpenFailed = GRABORA_TRANSLATE_NOOP("Grabora", "打不开 GIF:  \n");
constexpr const char* kMagicReadFailed = GRABORA_TRANSLATE_NOOP("Grabora", "出错于读取 GIF Magic #\n");
constexpr const char* kNotGifBefore = GRABORA_TRANSLATE_NOOP("Grabora", "错误, ");
constexpr const char* kNotGifAfter = GRABORA_TRANSLATE_NOOP("Grabora", " 不是一个有效的 .GIF 文件");
constexpr const char* kBadVersion = GRABORA_TRANSLATE_NOOP("Grabora", "错误，坏的 GIF 版本号");
constexpr const char* kScreenReadFailed =
    GRABORA_TRANSLATE_NOOP("Grabora", "Error, failed to GIF read screen descriptor.\n放弃");
constexpr const char* kGlobalTableReadFailed = GRABORA_TRANSLATE_NOOP("Grabora", "在读取 GIF 色图时出错");
constexpr const char* kUnexpectedEnd = GRABORA_TRANSLATE_NOOP("Grabora", "异常的 GIF 文件尾。\n放弃");
constexpr const char* kExtensionReadFailed = GRABORA_TRANSLATE_NOOP("Grabora", "扩展名读取错误。\n放弃");
constexpr const char* kImageSizeReadFailed = GRABORA_TRANSLATE_NOOP("Grabora", "尺寸读取错误\n放弃");
constexpr const char* kLocalTableReadFailed = GRABORA_TRANSLATE_NOOP("Grabora", "在读取 GIF 色图文件时出错 \n放弃");
constexpr const char* kLocalDecodeFailed =
    GRABORA_TRANSLATE_NOOP("Grabora", "在读取 GIF 文件时出错 \nLocalColorMap\n放弃     ");
constexpr const char* kGlobalDecodeFailed =
    GRABORA_TRANSLATE_NOOP("Grabora", "在读取 GIF 文件时出错 \nGIFScreen Colormap\n放弃     ");

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageIntroducer = 0x2C;
constexpr uint8_t kHasColourTable = 0x80;
constexpr uint8_t kInterlaced = 0x40;

GifReadResult Failure(std::string message) {
    return {std::nullopt, std::move(message)};
}

// Rows in the order the image data stores them. Interlaced: every 8th row from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1; each pass stops at the last row, so
// pictures lower than 8 rows get exactly their own rows.
std::vector<int32_t> StoredRowOrder(int32_t height, bool interlaced) {
    std::vector<int32_t> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int32_t y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    static constexpr int32_t kPassStart[4] = {0, 4, 2, 1};
    static constexpr int32_t kPassStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int32_t y = kPassStart[pass]; y < height; y += kPassStep[pass]) rows.push_back(y);
    return rows;
}

}  // namespace

GifReadResult GifReader::Read(const PictureInput& input) {
    const std::string& path = input.path();
    try {
        int error = kImgOk;
        std::optional<WholeInput> bytes = WholeInput::Read(input, error);
        if (!bytes) {
            if (error == kImgOpenFailed) return Failure(Translated(kOpenFailed) + path);
            if (error == kImgNoMemory) return Failure(Translated(kOutOfMemoryText));
            return Failure(Translated(kMagicReadFailed) + path);  // opened, but not even the signature came
        }
        ByteCursor cursor(bytes->data(), bytes->size());
        return ReadFile(cursor, path);
    } catch (const std::bad_alloc&) {
        return Failure(Translated(kOutOfMemoryText));
    }
}

GifReadResult GifReader::ReadFile(ByteCursor& cursor, const std::string& path) {
    uint8_t signature[6];
    if (!cursor.bytes(signature, sizeof signature)) return Failure(Translated(kMagicReadFailed) + path);
    if (std::memcmp(signature, "GIF", 3) != 0)
        return Failure(Translated(kNotGifBefore) + path + Translated(kNotGifAfter));
    if (std::memcmp(signature + 3, "87a", 3) != 0 && std::memcmp(signature + 3, "89a", 3) != 0)
        return Failure(Translated(kBadVersion));

    // Screen size, background colour and aspect ratio play no part: the picture is the image's own.
    uint8_t screen[7];
    if (!cursor.bytes(screen, sizeof screen)) return Failure(Translated(kScreenReadFailed));
    const uint8_t screenPacked = screen[4];
    if (screenPacked & kHasColourTable) {
        // Kept only once read whole, so a broken file leaves the colours of the last good one.
        ColourTable table{};
        if (!ReadColourTable(cursor, screenPacked, table)) return Failure(Translated(kGlobalTableReadFailed));
        globalColours_ = table;
    }

    // Every block consumes at least its introducer, so the walk ends at the end of the file.
    for (;;) {
        uint8_t introducer;
        if (!cursor.u8(introducer)) return Failure(Translated(kUnexpectedEnd));
        if (introducer == kExtensionIntroducer) {
            uint8_t label;
            if (!cursor.u8(label)) return Failure(Translated(kExtensionReadFailed));
            // Graphic control included: disposal, delay and transparency mean nothing for
            // one still picture, so every extension is skipped by its sub-block lengths.
            SkipSubBlocks(cursor);
        } else if (introducer == kImageIntroducer) {
            return ReadFirstImage(cursor);
        }
        // Anything else, the trailer included, is passed over.
    }
}

GifReadResult GifReader::ReadFirstImage(ByteCursor& cursor) {
    uint8_t descriptor[9];
    if (!cursor.bytes(descriptor, sizeof descriptor)) return Failure(Translated(kImageSizeReadFailed));
    // The position on the screen (bytes 0..3) is not used.
    const int32_t width = descriptor[4] | descriptor[5] << 8;
    const int32_t height = descriptor[6] | descriptor[7] << 8;
    const uint8_t packed = descriptor[8];
    if (width == 0 || height == 0) return Failure(Translated(kImageSizeReadFailed));

    RgbImage image = MakeRgbImage(width, height);  // zero-filled; throws past the pixel limit

    if (packed & kHasColourTable) {
        ColourTable local{};
        if (!ReadColourTable(cursor, packed, local)) return Failure(Translated(kLocalTableReadFailed));
        if (!DecodePixels(cursor, packed & kInterlaced, local, image)) return Failure(Translated(kLocalDecodeFailed));
    } else if (!DecodePixels(cursor, packed & kInterlaced, globalColours_, image)) {
        return Failure(Translated(kGlobalDecodeFailed));
    }
    return {std::move(image), {}};
}

bool GifReader::DecodePixels(ByteCursor& cursor, bool interlaced, const ColourTable& colours, RgbImage& image) {
    uint8_t minimumCodeSize;
    if (!cursor.u8(minimumCodeSize) || !decoder_.Start(cursor, minimumCodeSize)) return false;

    FillPixels(interlaced, colours, image);
    decoder_.Next();  // consumes the end code after a full picture; a no-op once the data ended
    return true;
}

void GifReader::FillPixels(bool interlaced, const ColourTable& colours, RgbImage& image) {
    // Data that ends early leaves the rest of the picture black; the picture still counts.
    const size_t rowBytes = image.stride();
    for (int32_t y : StoredRowOrder(image.height, interlaced)) {
        uint8_t* pixel = image.row(y);
        for (uint8_t* rowEnd = pixel + rowBytes; pixel != rowEnd; pixel += 3) {
            const int index = decoder_.Next();
            if (index == GifLzwDecoder::kEndOfData) return;
            std::memcpy(pixel, &colours[size_t(index) * 3], 3);
        }
    }
}

bool GifReader::ReadColourTable(ByteCursor& cursor, uint8_t packed, ColourTable& table) {
    const size_t entries = size_t(2) << (packed & 7);
    return cursor.bytes(table.data(), entries * 3);
}

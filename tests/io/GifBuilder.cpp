/*
 * Builds GIF byte streams for the reader's tests. LzwEncoder compresses palette indices and hands
 * each code to LzwCodeWriter, which packs them into bytes; SubBlocks frames the result, and
 * BuildGif writes the header, screen, tables, given blocks and each image around it. An image that
 * brings its own data skips the encoder, so tests can supply hand-made or broken streams. The
 * extension helpers return whole blocks meant for blocksBeforeImages.
 */
#include "GifBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

void LzwCodeWriter::Put(int code, int width) {
    // Fewer than 8 bits remain after each call, so a code of up to 12 bits, the widest the encoder
    // writes, needs at most 19 of the 32.
    bits_ |= uint32_t(code) << bitCount_;
    bitCount_ += width;
    while (bitCount_ >= 8) {
        bytes_.push_back(uint8_t(bits_));
        bits_ >>= 8;
        bitCount_ -= 8;
    }
}

std::vector<uint8_t> LzwCodeWriter::Bytes() const {
    std::vector<uint8_t> bytes = bytes_;
    if (bitCount_ > 0) bytes.push_back(uint8_t(bits_));
    return bytes;
}

namespace {

// Follows the decoder's table size, which lags one entry behind the encoder's, so every
// code goes out in the width the decoder will read it with.
class LzwEncoder {
public:
    explicit LzwEncoder(int minimumCodeSize)
        : clear_(1 << minimumCodeSize), initialWidth_(minimumCodeSize + 1), width_(initialWidth_) {
        // The stream opens with a clear code written in the initial width.
        Clear();
    }

    void Clear() {
        // The clear goes out in the width the decoder is reading at, before the reset; after it
        // the first free code is clear_ + 2, past clear and end.
        writer_.Put(clear_, width_);
        decoderNext_ = clear_ + 2;
        width_ = initialWidth_;
        havePrevious_ = false;
        table_.clear();
    }

    void Emit(int code) {
        writer_.Put(code, width_);
        // The decoder adds an entry only for a code that follows another, so the first code after
        // a clear adds none. With minimum size 2, the first code leaves the next free code at 6,
        // the second makes it 7, the third 8, which reaches 1 << 3 and widens codes to 4 bits.
        if (havePrevious_ && decoderNext_ < 4096) ++decoderNext_;
        if (decoderNext_ >= 1 << width_ && width_ < 12) ++width_;
        havePrevious_ = true;
    }

    std::vector<uint8_t> Encode(const std::vector<uint8_t>& indices, FullTable whenFull) {
        if (!indices.empty()) {
            int string = indices[0];
            for (size_t i = 1; i < indices.size(); ++i) {
                // string is below 4096, so shifting it 8 bits and adding the next index gives one
                // key per string and byte.
                int key = string << 8 | indices[i];
                auto found = table_.find(key);
                if (found != table_.end()) {
                    string = found->second;
                    continue;
                }
                Emit(string);
                // The new string gets the code the decoder will assign when it reads the next
                // code. Once 4096 is reached, Defer adds nothing and goes on with 12-bit codes,
                // while Clear sends a clear in 12 bits and empties the table; either way the next
                // string starts from the current index.
                if (decoderNext_ < 4096) table_[key] = decoderNext_;
                else if (whenFull == FullTable::Clear) Clear();
                string = indices[i];
            }
            Emit(string);
        }
        writer_.Put(clear_ + 1, width_);
        return writer_.Bytes();
    }

private:
    int clear_;
    int initialWidth_;
    int width_ = 0;
    int decoderNext_ = 0;
    bool havePrevious_ = false;
    std::unordered_map<int, int> table_;
    LzwCodeWriter writer_;
};

void PutLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// The packed-byte size field n of a table with 2 << n entries.
uint8_t TableSizeField(const ColourList& table) {
    for (uint8_t n = 0; n < 8; ++n)
        if (size_t(2) << n == table.size() / 3) return n;
    throw std::invalid_argument("colour table size is not a power of two");
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices, int minimumCodeSize, FullTable whenFull) {
    return LzwEncoder(minimumCodeSize).Encode(indices, whenFull);
}

std::vector<uint8_t> SubBlocks(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // 600 bytes become blocks of 255, 255 and 90; empty data gives only the terminator.
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t length = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(length));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + length));
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> InterlacedOrder(const std::vector<uint8_t>& indices, int width, int height) {
    // Pass by pass, rows chosen by their remainder: 0 mod 8, 4 mod 8, 2 mod 4, 1 mod 2.
    const int modulus[4] = {8, 8, 4, 2};
    const int remainder[4] = {0, 4, 2, 1};
    std::vector<uint8_t> out;
    // For height 9 the rows go 0, 8, then 4, then 2, 6, then 1, 3, 5, 7; indices must hold width *
    // height entries.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = 0; y < height; ++y)
            if (y % modulus[pass] == remainder[pass])
                out.insert(out.end(), indices.begin() + long(y) * width, indices.begin() + long(y + 1) * width);
    return out;
}

std::vector<uint8_t> BuildGif(const GifFileSpec& spec) {
    std::vector<uint8_t> out = {'G', 'I', 'F'};
    out.insert(out.end(), spec.version.begin(), spec.version.end());
    const GifImageSpec* first = spec.images.empty() ? nullptr : &spec.images.front();
    PutLe16(out, spec.screenWidth ? spec.screenWidth : first ? first->width : 1);
    PutLe16(out, spec.screenHeight ? spec.screenHeight : first ? first->height : 1);
    out.push_back(spec.globalTable.empty() ? 0 : uint8_t(0x80 | TableSizeField(spec.globalTable)));
    out.push_back(0);  // background colour
    out.push_back(0);  // aspect ratio
    Append(out, spec.globalTable);
    for (const auto& block : spec.blocksBeforeImages) Append(out, block);
    for (const GifImageSpec& image : spec.images) {
        out.push_back(0x2C);
        PutLe16(out, image.left);
        PutLe16(out, image.top);
        PutLe16(out, image.width);
        PutLe16(out, image.height);
        uint8_t packed = image.interlaced ? 0x40 : 0;
        if (!image.localTable.empty()) packed |= uint8_t(0x80 | TableSizeField(image.localTable));
        out.push_back(packed);
        Append(out, image.localTable);
        out.push_back(uint8_t(image.minimumCodeSize));
        // Given data goes in verbatim, so it must carry its own sub-block framing; otherwise the
        // indices are put in interlaced order when needed and encoded with the Clear policy.
        if (!image.data.empty()) {
            Append(out, image.data);
        } else {
            std::vector<uint8_t> stored =
                image.interlaced ? InterlacedOrder(image.indices, image.width, image.height) : image.indices;
            Append(out, SubBlocks(LzwEncode(stored, image.minimumCodeSize)));
        }
    }
    out.push_back(0x3B);
    return out;
}

std::vector<uint8_t> GraphicControlExtension() {
    return {0x21, 0xF9, 4, 0x05, 10, 0, 1, 0};
}

std::vector<uint8_t> ApplicationExtension(const std::string& identifier, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x21, 0xFF, uint8_t(identifier.size())};
    out.insert(out.end(), identifier.begin(), identifier.end());
    Append(out, SubBlocks(data));
    return out;
}

std::vector<uint8_t> CommentExtension(const std::string& text) {
    std::vector<uint8_t> out = {0x21, 0xFE};
    Append(out, SubBlocks(std::vector<uint8_t>(text.begin(), text.end())));
    return out;
}

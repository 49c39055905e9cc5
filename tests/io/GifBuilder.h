#pragma once
// GIF files built byte by byte for the reader's tests: a straightforward LZW encoder,
// a code packer for hand-made streams, and the container around the image data.

#include <cstdint>
#include <string>
#include <vector>

// Codes packed least significant bit first, as GIF image data stores them.
class LzwCodeWriter {
public:
    void Put(int code, int width);
    std::vector<uint8_t> Bytes() const;  // a partial last byte is padded with zero bits

private:
    std::vector<uint8_t> bytes_;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// What the encoder does once the 4096-entry table is full: send a clear, or go on with
// 12-bit codes and add no entries (a "deferred clear").
enum class FullTable { Clear, Defer };

// The indices compressed the plain way: a clear first, the end code last.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices, int minimumCodeSize,
                               FullTable whenFull = FullTable::Clear);

// Data sub-blocks of at most 255 bytes, then the zero-length terminator.
std::vector<uint8_t> SubBlocks(const std::vector<uint8_t>& data);

// RGB triples; the entry count must be a power of two from 2 to 256.
using ColourList = std::vector<uint8_t>;

struct GifImageSpec {
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> indices;  // width * height, top row first
    bool interlaced = false;
    ColourList localTable;  // empty: no local table
    int minimumCodeSize = 2;
    std::vector<uint8_t> data;  // when not empty: the image data after the code size byte, as is
};

struct GifFileSpec {
    std::string version = "89a";
    uint16_t screenWidth = 0;  // 0: the first image's size
    uint16_t screenHeight = 0;
    ColourList globalTable;  // empty: no global table
    std::vector<std::vector<uint8_t>> blocksBeforeImages;
    std::vector<GifImageSpec> images;
};

std::vector<uint8_t> BuildGif(const GifFileSpec& spec);

std::vector<uint8_t> GraphicControlExtension();
std::vector<uint8_t> ApplicationExtension(const std::string& identifier, const std::vector<uint8_t>& data);
std::vector<uint8_t> CommentExtension(const std::string& text);

// The indices in the order an interlaced image stores its rows.
std::vector<uint8_t> InterlacedOrder(const std::vector<uint8_t>& indices, int width, int height);

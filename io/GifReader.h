#pragma once
// The program's own GIF reader: the first image of a GIF file as an RgbImage, or the
// message text the user is shown.

#include "codec/PictureInput.h"
#include "io/GifLzwDecoder.h"
#include "picture/RgbImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct GifReadResult {
    std::optional<RgbImage> image;  // the first image, or nothing
    std::string message;            // the reader's message text on failure (empty on success)
};

// One reader keeps the global colour table of the last file that had one (all zero at
// first) and its decoder tables; it reads one file at a time. A file with neither a
// global nor a local table takes the colours kept from an earlier file.
class GifReader {
public:
    GifReadResult Read(const PictureInput& input);

private:
    // 256 entries of red, green, blue whatever the file declares, zero beyond what it
    // declares, so any index a decoder hands out reads a colour (black past the table).
    using ColourTable = std::array<uint8_t, 256 * 3>;

    GifReadResult ReadFile(ByteCursor& cursor, const std::string& path);
    GifReadResult ReadFirstImage(ByteCursor& cursor);
    bool DecodePixels(ByteCursor& cursor, bool interlaced, const ColourTable& colours, RgbImage& image);
    void FillPixels(bool interlaced, const ColourTable& colours, RgbImage& image);
    static bool ReadColourTable(ByteCursor& cursor, uint8_t packed, ColourTable& table);

    ColourTable globalColours_{};
    GifLzwDecoder decoder_;
};

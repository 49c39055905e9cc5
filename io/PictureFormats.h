#pragma once
// The one table of picture formats: each format's file endings, the bytes its files begin with,
// its reader and the export entry that writes it. Every rule that maps a file name to a format
// looks the endings up here and keeps only its own way of comparing them (auto-save's is
// case-sensitive, opening a file's is not, the command line also takes "jpeg").

#include "codec/PictureInput.h"
#include "picture/RgbImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class PictureFormat { Jpg, Png, Bmp, Pcx, Tif, Gif };

// The entries of the export list, in their order (1 to 7).
enum class ExportFormat { Jpg = 1, Png24, Png8, Bmp24, Bmp8, Bmp4, Gif };

struct PictureFormatInfo {
    PictureFormat format;
    const char* ending;       // lower case, without the dot; also the format's short name
    const char* otherEnding;  // a second ending the command line accepts, or nullptr
    // The full-colour export entry that writes the format; nothing for formats only read.
    std::optional<ExportFormat> writer;
    // Whether the first bytes of a file are this format's signature.
    bool (*beginsWith)(const uint8_t* head, size_t size);
    // The kit's reader; nullptr for GIF, which the program reads with its own reader.
    std::optional<RgbImage> (*read)(const PictureInput& input);
};

const std::array<PictureFormatInfo, 6>& PictureFormats();
const PictureFormatInfo& InfoOf(PictureFormat format);

// How many leading bytes PictureFormatOfContent needs to tell every format.
inline constexpr size_t kSignatureBytes = 8;

// The format whose signature the bytes begin with.
std::optional<PictureFormat> PictureFormatOfContent(const uint8_t* head, size_t size);
// The format of a file's content; nothing when it cannot be read or matches no signature.
std::optional<PictureFormat> PictureFormatOfFile(const PictureInput& input);

enum class LetterCase { Exact, Any };
// The format with this ending (no dot); with `otherEndings`, also the second endings.
std::optional<PictureFormat> FormatWithEnding(std::string_view ending, LetterCase letterCase,
                                              bool otherEndings = false);

// The format an export entry writes, and the ending its files get ("png" for PNG-8).
PictureFormat FormatWrittenBy(ExportFormat format);
const char* EndingOf(ExportFormat format);

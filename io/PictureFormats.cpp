/*
 * Holds the single table of picture formats and answers lookups on it: by enum value, by the
 * leading bytes of a file, by a file ending, and by export entry. Content detection walks the
 * table in order and takes the first format whose signature test accepts the head bytes; a file on
 * disk contributes at most kSignatureBytes of its head. Ending lookups walk the same table,
 * comparing each entry's ending and, when asked, its second ending. Export entries map to a format
 * through a switch, and their ending is that format's table ending.
 */
#include "io/PictureFormats.h"

#include "codec/FileIo.h"
#include "codec/ImgKit.h"

#include <cctype>
#include <cstring>

namespace {
bool Begins(const uint8_t* head, size_t size, const char* signature, size_t length) {
    // The size check comes first so a head shorter than the signature matches nothing instead of
    // being read past its end.
    return size >= length && std::memcmp(head, signature, length) == 0;
}

bool IsJpeg(const uint8_t* head, size_t size) {
    return Begins(head, size, "\xFF\xD8\xFF", 3);
}
bool IsPng(const uint8_t* head, size_t size) {
    return Begins(head, size, "\x89PNG\r\n\x1A\n", 8);
}
bool IsBmp(const uint8_t* head, size_t size) {
    return Begins(head, size, "BM", 2);
}
bool IsGif(const uint8_t* head, size_t size) {
    return Begins(head, size, "GIF87a", 6) || Begins(head, size, "GIF89a", 6);
}
bool IsTiff(const uint8_t* head, size_t size) {
    // The lengths are passed explicitly because these signatures hold a zero byte, which a
    // string-length count would stop at.
    return Begins(head, size, "II*\0", 4) || Begins(head, size, "MM\0*", 4);
}
// PCX has no signature of its own: the maker byte 10, a known version and run-length coding
// (or none), and a plausible depth together are as close as it gets.
bool IsPcx(const uint8_t* head, size_t size) {
    // Four bytes are needed because the test reads head[0] to head[3].
    if (size < 4 || head[0] != 0x0A) return false;
    const uint8_t version = head[1], encoding = head[2], bits = head[3];
    return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

// InfoOf indexes this array by the enum's value, so the entries must stay in PictureFormat's
// order.
const std::array<PictureFormatInfo, 6> kFormats = {{
    {PictureFormat::Jpg, "jpg", "jpeg", ExportFormat::Jpg, IsJpeg, ImgLoadJpg},
    {PictureFormat::Png, "png", nullptr, ExportFormat::Png24, IsPng, ImgLoadPng},
    {PictureFormat::Bmp, "bmp", nullptr, ExportFormat::Bmp24, IsBmp, ImgLoadBmp},
    {PictureFormat::Pcx, "pcx", nullptr, std::nullopt, IsPcx, ImgLoadPcx},
    {PictureFormat::Tif, "tif", "tiff", std::nullopt, IsTiff, ImgLoadTif},
    {PictureFormat::Gif, "gif", nullptr, ExportFormat::Gif, IsGif, nullptr},
}};

bool SameEnding(std::string_view ending, const char* known, LetterCase letterCase) {
    // A null known ending (an entry with no second ending) never matches.
    if (!known || ending.size() != std::strlen(known)) return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        // Only the given ending is lowered; the table's endings are already lower case, so with
        // Any "JPG" matches "jpg" while with Exact it does not.
        const char c =
            letterCase == LetterCase::Any ? char(std::tolower(static_cast<unsigned char>(ending[i]))) : ending[i];
        if (c != known[i]) return false;
    }
    return true;
}
}  // namespace

const std::array<PictureFormatInfo, 6>& PictureFormats() {
    return kFormats;
}

const PictureFormatInfo& InfoOf(PictureFormat format) {
    return kFormats[size_t(format)];
}

std::optional<PictureFormat> PictureFormatOfContent(const uint8_t* head, size_t size) {
    for (const PictureFormatInfo& info : kFormats)
        if (info.beginsWith(head, size)) return info.format;
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFile(const PictureInput& input) {
    if (input.inMemory()) return PictureFormatOfContent(input.data(), input.size());
    FilePtr file = OpenInput(input);
    if (!file) return std::nullopt;
    uint8_t head[kSignatureBytes];
    // A short or unreadable file gives fewer bytes (zero on failure), and each signature test then
    // refuses whatever it cannot see in full.
    const size_t got = std::fread(head, 1, sizeof head, file.get());
    return PictureFormatOfContent(head, got);
}

std::optional<PictureFormat> FormatWithEnding(std::string_view ending, LetterCase letterCase, bool otherEndings) {
    for (const PictureFormatInfo& info : kFormats) {
        if (SameEnding(ending, info.ending, letterCase)) return info.format;
        // Within one entry the main ending is tried before the second one, and entries are tried
        // in table order.
        if (otherEndings && SameEnding(ending, info.otherEnding, letterCase)) return info.format;
    }
    return std::nullopt;
}

PictureFormat FormatWrittenBy(ExportFormat format) {
    switch (format) {
        case ExportFormat::Jpg: return PictureFormat::Jpg;
        case ExportFormat::Png24:
        case ExportFormat::Png8: return PictureFormat::Png;
        case ExportFormat::Bmp24:
        case ExportFormat::Bmp8:
        case ExportFormat::Bmp4: return PictureFormat::Bmp;
        case ExportFormat::Gif: return PictureFormat::Gif;
    }
    // Reached only by a value outside the listed enumerators.
    return PictureFormat::Bmp;
}

const char* EndingOf(ExportFormat format) {
    // Several export entries share one format, so Png8 gives "png" and Bmp4 gives "bmp".
    return InfoOf(FormatWrittenBy(format)).ending;
}

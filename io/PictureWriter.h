#pragma once
// Writing the processed picture in one of the seven export formats, as Save As, auto-save,
// drag-out and the command-line tool do: palette formats are reduced first.

#include "codec/ImgKit.h"
#include "codec/TextCatalogue.h"
#include "io/PictureFormats.h"
#include "picture/RgbImage.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// Auto-save's rule: the last three characters of the name, compared case-sensitively
// ("jpg", "png", "bmp", "gif"); any other ending writes nothing.
std::optional<ExportFormat> AutoSaveFormatFor(const std::string& name);

struct PictureWriteResult {
    bool written = false;
    std::vector<std::string> messages;  // shown to the user in this order
    int systemError = 0;                // errno of a file that could not be written, else 0
};

// What a save that could not open its file says: the kit's own text speaks of opening, which
// reads as a failed read.
inline constexpr const char* kSaveOpenFailed = GRABORA_TRANSLATE_NOOP("Grabora", "出错于保存文件");

// A picture ready for its writer: palette formats carry their reduced colours, the others a share
// of the picture (no copy). Nothing in it changes with the picture it came from, so another
// thread may write it while that one goes on being edited.
struct PreparedPicture {
    ExportFormat format = ExportFormat::Bmp24;
    int jpgQuality = 0;
    RgbImage picture;      // the formats written from RGB
    IndexedImage indices;  // the palette formats
    Palette palette{};
};

// The colour reduction of the palette formats; when it fails, the result that says why (nothing
// written). Auto-save stops there.
std::variant<PreparedPicture, PictureWriteResult> PreparePicture(const RgbImage& image, ExportFormat format,
                                                                 int jpgQuality);
// Encodes and writes the file; a failure comes with its messages and the system's reason.
PictureWriteResult WritePreparedPicture(const std::string& path, const PreparedPicture& prepared);
// Both at once.
PictureWriteResult WritePicture(const std::string& path, const RgbImage& image, ExportFormat format, int jpgQuality);

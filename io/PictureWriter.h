#pragma once
// Writing the processed picture in one of the seven export formats, as Save As, auto-save,
// drag-out and the command-line tool do: palette formats are reduced first.

#include "codec/TextCatalogue.h"
#include "io/PictureFormats.h"
#include "picture/RgbImage.h"

#include <optional>
#include <string>
#include <vector>

// Auto-save's rule: the last three characters of the name, compared case-sensitively
// ("jpg", "png", "bmp", "gif"); any other ending writes nothing.
std::optional<ExportFormat> AutoSaveFormatFor(const std::string& name);

struct PictureWriteResult {
    bool written = false;
    // Whether the colour reduction (not the writer) failed: auto-save stops there.
    bool reductionFailed = false;
    std::vector<std::string> messages;  // shown to the user in this order
    int systemError = 0;                // errno of a file that could not be written, else 0
};

// What a save that could not open its file says: the kit's own text speaks of opening, which
// reads as a failed read.
inline constexpr const char* kSaveOpenFailed = GRABORA_TRANSLATE_NOOP("Grabora", "出错于保存文件");

PictureWriteResult WritePicture(const std::string& path, const RgbImage& image, ExportFormat format, int jpgQuality);

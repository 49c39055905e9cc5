#pragma once
// Writing the processed picture in one of the seven export formats, as Save As, auto-save,
// drag-out and the command-line tool do: palette formats are reduced first.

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
};

PictureWriteResult WritePicture(const std::string& path, const RgbImage& image, ExportFormat format, int jpgQuality);

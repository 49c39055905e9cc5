/*
 * Builds the name and status-bar text of the files that dragging the picture out writes. The drag
 * type picks the export format, whose ending serves both the file name and the status text.
 */
#include "io/DragOut.h"

#include "codec/TextCatalogue.h"
#include "io/PictureFormats.h"

#include <cstdio>

std::string DragOutExtension(int32_t dragType) {
    switch (dragType) {
        case 1: return std::string(".") + EndingOf(ExportFormat::Bmp24);
        case 2: return std::string(".") + EndingOf(ExportFormat::Png24);
        case 3: return std::string(".") + EndingOf(ExportFormat::Gif);
        default: return std::string(".") + EndingOf(ExportFormat::Jpg);
    }
}

std::string DragOutFileName(const std::string& programFolder, int32_t counter, int32_t dragType) {
    // The counter is written in plain decimal: counter 3 gives "ddimage3" before the ending.
    return programFolder + "/ddimage" + std::to_string(counter) + DragOutExtension(dragType);
}

std::string DragOutStatusText(int32_t counter, const std::string& extension, uint64_t fileBytes) {
    char text[128];
    const std::string size = Translated(GRABORA_TRANSLATE_NOOP("Grabora", "大小:"));
    // %.4G keeps four significant digits: 12345 bytes / 1024 prints as 12.06.
    std::snprintf(text, sizeof text, "(ddimage%d%s) %s %.4G kB", counter, extension.c_str(), size.c_str(),
                  double(fileBytes) / 1024.0);
    return text;
}

#include "io/PictureWriter.h"

#include "codec/ImgKit.h"
#include "codec/OutOfMemoryText.h"

#include <cerrno>
#include <new>

std::optional<ExportFormat> AutoSaveFormatFor(const std::string& name) {
    if (name.size() < 3) return std::nullopt;
    const std::optional<PictureFormat> format =
        FormatWithEnding(std::string_view(name).substr(name.size() - 3), LetterCase::Exact);
    if (!format) return std::nullopt;
    return InfoOf(*format).writer;
}

namespace {

bool WriteReduced(const std::string& path, const RgbImage& image, ExportFormat format, PictureWriteResult& result) {
    int colours = format == ExportFormat::Bmp4 ? 16 : 256;
    IndexedImage indices;
    Palette palette{};
    try {
        indices.indices.reserve(size_t(image.width) * size_t(image.height));
    } catch (const std::bad_alloc&) {
        result.reductionFailed = true;
        result.messages = {Translated(kOutOfMemoryText), ImgErrorText(kImgNoMemory)};
        return false;
    }
    if (!ImgQuantize(image, indices, colours, palette)) {
        result.reductionFailed = true;
        result.messages = {ImgErrorText(ImgGetLastError())};
        return false;
    }
    switch (format) {
        case ExportFormat::Png8: return ImgSavePng8(path, indices, 256, palette);
        case ExportFormat::Bmp8: return ImgSaveBmpIndexed(path, indices, 8, 256, palette);
        case ExportFormat::Bmp4: return ImgSaveBmpIndexed(path, indices, 4, 16, palette);
        default: return ImgSaveGif(path, indices, 0, -1, palette);
    }
}
}  // namespace

PictureWriteResult WritePicture(const std::string& path, const RgbImage& image, ExportFormat format, int jpgQuality) {
    PictureWriteResult result;
    errno = 0;  // the writers go through stdio, which leaves the system's reason here
    switch (format) {
        case ExportFormat::Jpg: result.written = ImgSaveJpg(path, image, jpgQuality); break;
        case ExportFormat::Png24: result.written = ImgSavePng24(path, image); break;
        case ExportFormat::Bmp24: result.written = ImgSaveBmp24(path, image); break;
        default: result.written = WriteReduced(path, image, format, result); break;
    }
    if (!result.written && !result.reductionFailed) {
        const int code = ImgGetLastError();
        // Only a failed open or write leaves a reason of the system's; other failures are the kit's own.
        if (code == kImgOpenFailed || code == kImgWriteFailed) result.systemError = errno;
        result.messages = {code == kImgOpenFailed ? Translated(kSaveOpenFailed) : ImgErrorText(code)};
    }
    return result;
}

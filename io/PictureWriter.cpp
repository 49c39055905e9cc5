/*
 * Turns a picture into a file in one of the export formats, in two steps that can run apart.
 * PreparePicture decides what the writer needs: formats written from RGB take the picture as it
 * is, palette formats get their colours reduced to 16 or 256 entries first. WritePreparedPicture
 * then hands the prepared data to the matching kit writer and turns a failure into user messages
 * and, for a failed open or write, the system's error number. WritePicture runs both steps in
 * order and returns the first failure.
 */
#include "io/PictureWriter.h"

#include "codec/ImgKit.h"
#include "codec/OutOfMemoryText.h"

#include <cerrno>
#include <new>

std::optional<ExportFormat> AutoSaveFormatFor(const std::string& name) {
    // Only the last three characters are compared and no dot is required, so "shot.png" gives
    // PNG-24, "shot.PNG" gives nothing, and a format with no writer (PCX, TIFF) gives nothing too.
    if (name.size() < 3) return std::nullopt;
    const std::optional<PictureFormat> format =
        FormatWithEnding(std::string_view(name).substr(name.size() - 3), LetterCase::Exact);
    if (!format) return std::nullopt;
    return InfoOf(*format).writer;
}

std::variant<PreparedPicture, PictureWriteResult> PreparePicture(const RgbImage& image, ExportFormat format,
                                                                 int jpgQuality) {
    PreparedPicture prepared;
    prepared.format = format;
    prepared.jpgQuality = jpgQuality;
    // These three entries are written straight from RGB, so no reduction is done.
    if (format == ExportFormat::Jpg || format == ExportFormat::Png24 || format == ExportFormat::Bmp24) {
        prepared.picture = image;
        return prepared;
    }
    PictureWriteResult failed;
    try {
        // Reserving the whole index buffer up front makes a picture too large to index fail here,
        // with both out-of-memory texts, before the reduction starts.
        prepared.indices.indices.reserve(size_t(image.width) * size_t(image.height));
    } catch (const std::bad_alloc&) {
        failed.messages = {Translated(kOutOfMemoryText), ImgErrorText(kImgNoMemory)};
        return failed;
    }
    // BMP-4 gets 16 colours; PNG-8, BMP-8 and GIF get 256.
    if (!ImgQuantize(image, prepared.indices, format == ExportFormat::Bmp4 ? 16 : 256, prepared.palette)) {
        failed.messages = {ImgErrorText(ImgGetLastError())};
        return failed;
    }
    return prepared;
}

namespace {
bool Encode(const std::string& path, const PreparedPicture& prepared) {
    switch (prepared.format) {
        case ExportFormat::Jpg: return ImgSaveJpg(path, prepared.picture, prepared.jpgQuality);
        case ExportFormat::Png24: return ImgSavePng24(path, prepared.picture);
        case ExportFormat::Bmp24: return ImgSaveBmp24(path, prepared.picture);
        case ExportFormat::Png8: return ImgSavePng8(path, prepared.indices, 256, prepared.palette);
        case ExportFormat::Bmp8: return ImgSaveBmpIndexed(path, prepared.indices, 8, 256, prepared.palette);
        case ExportFormat::Bmp4: return ImgSaveBmpIndexed(path, prepared.indices, 4, 16, prepared.palette);
        // Only GIF is left after the cases above.
        default: return ImgSaveGif(path, prepared.indices, 0, -1, prepared.palette);
    }
}
}  // namespace

PictureWriteResult WritePreparedPicture(const std::string& path, const PreparedPicture& prepared) {
    PictureWriteResult result;
    // Cleared first so that any errno read after a failure belongs to this write and not to an
    // earlier call.
    errno = 0;  // the writers go through stdio, which leaves the system's reason here
    result.written = Encode(path, prepared);
    if (!result.written) {
        const int code = ImgGetLastError();
        // Only a failed open or write leaves a reason of the system's; other failures are the kit's own.
        if (code == kImgOpenFailed || code == kImgWriteFailed) result.systemError = errno;
        // A failed open gets the program's own save text; every other failure gets the kit's text
        // for its code.
        result.messages = {code == kImgOpenFailed ? Translated(kSaveOpenFailed) : ImgErrorText(code)};
    }
    return result;
}

PictureWriteResult WritePicture(const std::string& path, const RgbImage& image, ExportFormat format, int jpgQuality) {
    std::variant<PreparedPicture, PictureWriteResult> prepared = PreparePicture(image, format, jpgQuality);
    // The variant holds a result only when preparation failed, which is returned without writing
    // anything.
    if (auto* failed = std::get_if<PictureWriteResult>(&prepared)) return std::move(*failed);
    return WritePreparedPicture(path, std::get<PreparedPicture>(prepared));
}

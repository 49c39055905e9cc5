#include "io/PictureReader.h"

#include "codec/ImgKit.h"
#include "io/GifReader.h"

#include <filesystem>
#include <system_error>

std::optional<PictureFormat> ImportFormatFor(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.') return std::nullopt;
    return FormatWithEnding(std::string_view(path).substr(path.size() - 3), LetterCase::Any);
}

PictureReadResult ReadPicture(const PictureInput& input, GifReader& gifReader) {
    // A PNG named .jpg opens as the PNG it is; a file that matches no signature goes to the
    // reader its ending names, which refuses it with that format's own message.
    std::optional<PictureFormat> format = PictureFormatOfFile(input);
    if (!format && !input.inMemory()) {
        std::error_code error;
        if (std::filesystem::file_size(input.path(), error) == 0 && !error)
            return {std::nullopt, std::nullopt, Translated(kEmptyFile), {}};
        format = ImportFormatFor(input.path());
    }
    if (!format) return {std::nullopt, std::nullopt, Translated(kImageLoadError), {}};
    if (*format == PictureFormat::Gif) {
        GifReadResult gif = gifReader.Read(input);
        return {std::move(gif.image), format, std::move(gif.message), {}};
    }
    std::optional<RgbImage> image = InfoOf(*format).read(input);
    if (!image)
        return {std::nullopt,
                format,
                Translated(ImgGetLastError() == kImgNoMemory ? kPictureTooLarge : kImageLoadError),
                {}};
    const bool damaged = format == PictureFormat::Jpg && ImgGetJpegWarnings() > 0;
    return {std::move(image), format, {}, damaged ? Translated(kDamagedPictureWarning) : std::string()};
}

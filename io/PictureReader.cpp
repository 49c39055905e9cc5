#include "io/PictureReader.h"

#include "codec/ImgKit.h"
#include "io/GifReader.h"

#include <cctype>

std::optional<ImportFormat> ImportFormatFor(const std::string& path) {
    if (path.size() < 4) return std::nullopt;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ending == ".JPG") return ImportFormat::Jpg;
    if (ending == ".PNG") return ImportFormat::Png;
    if (ending == ".BMP") return ImportFormat::Bmp;
    if (ending == ".PCX") return ImportFormat::Pcx;
    if (ending == ".TIF") return ImportFormat::Tif;
    if (ending == ".GIF") return ImportFormat::Gif;
    return std::nullopt;
}

PictureReadResult ReadPicture(const std::string& path, GifReader& gifReader) {
    std::optional<ImportFormat> format = ImportFormatFor(path);
    if (format == ImportFormat::Gif) {
        GifReadResult gif = gifReader.Read(path);
        return {std::move(gif.image), std::move(gif.message), {}};
    }
    std::optional<RgbImage> image;
    if (format == ImportFormat::Jpg) image = ImgLoadJpg(path);
    if (format == ImportFormat::Png) image = ImgLoadPng(path);
    if (format == ImportFormat::Bmp) image = ImgLoadBmp(path);
    if (format == ImportFormat::Pcx) image = ImgLoadPcx(path);
    if (format == ImportFormat::Tif) image = ImgLoadTif(path);
    if (!image) return {std::nullopt, Translated(kImageLoadError), {}};
    const bool damaged = format == ImportFormat::Jpg && ImgGetJpegWarnings() > 0;
    return {std::move(image), {}, damaged ? Translated(kDamagedPictureWarning) : std::string()};
}

#pragma once
// Reading a picture file by its ending, as opening or dropping a file does: the kit's
// readers for JPEG, PNG, BMP, PCX and TIFF, our own reader for GIF.

#include "codec/TextCatalogue.h"
#include "picture/RgbImage.h"

#include <optional>
#include <string>

class GifReader;

enum class ImportFormat { Jpg, Png, Bmp, Pcx, Tif, Gif };

// By the last four characters, without regard to case (".JPG", ".png", ...); nothing otherwise.
std::optional<ImportFormat> ImportFormatFor(const std::string& path);

struct PictureReadResult {
    std::optional<RgbImage> image;
    std::string message;  // what the user is told when there is no image
};

// The text shown when a kit format (or an unknown ending) cannot be read.
inline constexpr const char* kImageLoadError = GRABORA_TRANSLATE_NOOP("Grabora", "图像载入错误");

PictureReadResult ReadPicture(const std::string& path, GifReader& gifReader);

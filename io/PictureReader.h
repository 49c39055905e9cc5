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
    std::string warning;  // what the user is told about an image that is damaged but kept
};

// The text shown when a kit format (or an unknown ending) cannot be read.
inline constexpr const char* kImageLoadError = GRABORA_TRANSLATE_NOOP("Grabora", "图像载入错误");
// The warning for a JPEG file that ends early or holds corrupt data: what was decoded is kept.
inline constexpr const char* kDamagedPictureWarning =
    GRABORA_TRANSLATE_NOOP("Grabora", "图像文件不完整或已损坏，只载入了能读出的部分。");

PictureReadResult ReadPicture(const std::string& path, GifReader& gifReader);

#pragma once
// Reading a picture file as opening or dropping a file does: the kit's readers for JPEG, PNG,
// BMP, PCX and TIFF, our own reader for GIF. The content decides the format; the ending only
// decides which reader's error a file that matches no format gets.

#include "codec/TextCatalogue.h"
#include "io/PictureFormats.h"
#include "picture/RgbImage.h"

#include <optional>
#include <string>

class GifReader;

// By the last four characters, without regard to case (".JPG", ".png", ...); nothing otherwise.
std::optional<PictureFormat> ImportFormatFor(const std::string& path);

struct PictureReadResult {
    std::optional<RgbImage> image;
    std::optional<PictureFormat> format;  // the format the picture was read as
    std::string message;                  // what the user is told when there is no image
    std::string warning;                  // what the user is told about an image that is damaged but kept
};

// The text shown when a kit format (or an unknown ending) cannot be read.
inline constexpr const char* kImageLoadError = GRABORA_TRANSLATE_NOOP("Grabora", "图像载入错误");
// A picture whose pixels would not fit in memory (or that claims such a size).
inline constexpr const char* kPictureTooLarge = GRABORA_TRANSLATE_NOOP("Grabora", "图像太大，内存容纳不下");
// A file with no bytes at all.
inline constexpr const char* kEmptyFile = GRABORA_TRANSLATE_NOOP("Grabora", "文件是空的");
// The warning for a JPEG file that ends early or holds corrupt data: what was decoded is kept.
inline constexpr const char* kDamagedPictureWarning =
    GRABORA_TRANSLATE_NOOP("Grabora", "图像文件不完整或已损坏，只载入了能读出的部分。");

// A file by its path (whose ending names the fallback format), or bytes in memory (which
// must match a format's signature).
PictureReadResult ReadPicture(const PictureInput& input, GifReader& gifReader);

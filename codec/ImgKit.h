#pragma once
// The image codec kit: picture file readers and writers, colour reduction and sharpening.
// Every operation records a result code for the calling thread (0: success), read back
// with ImgGetLastError(); ImgErrorText() gives the message the user is shown for it.

#include "codec/PictureInput.h"
#include "picture/RgbImage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The codes this kit produces. ImgErrorText also knows the texts of the codes 8, 10 to 14, 17 and 18,
// which the kit's table gives but nothing here produces.
enum ImgErrorCode : int {
    kImgOk = 0,
    kImgNoMemory = 1,
    kImgOpenFailed = 2,
    kImgReadFailed = 3,
    kImgWriteFailed = 4,
    kImgBadParam = 5,
    kImgBadBmp = 6,
    kImgRleBmp = 7,
    kImgBadJpg = 9,
    kImgPngCreateError = 16,
    kImgBadTif = 20,
};

// One palette entry as the writers and the quantizer exchange it.
struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;  // never read; the quantizer leaves it as it was
};
using Palette = std::array<PaletteEntry, 256>;

// One palette index per pixel, rows top to bottom.
struct IndexedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> indices;  // exactly width * height bytes
};

int ImgGetLastError();
std::string ImgErrorText(int code);

// Readers: the picture, or nothing with the reason in ImgGetLastError(). They read a file by its
// path or bytes in memory alike.
std::optional<RgbImage> ImgLoadJpg(const PictureInput& input);
std::optional<RgbImage> ImgLoadBmp(const PictureInput& input);
std::optional<RgbImage> ImgLoadPng(const PictureInput& input);
std::optional<RgbImage> ImgLoadTif(const PictureInput& input);
std::optional<RgbImage> ImgLoadPcx(const PictureInput& input);
// The warnings libjpeg gave during this thread's last ImgLoadJpg that delivered a picture (data
// ending early, corrupt data): more than 0 means part of the picture is made up. 0 otherwise.
long ImgGetJpegWarnings();

// Writers: true on success. They create or overwrite the file.
bool ImgSaveJpg(const std::string& path, const RgbImage& image, int quality, bool colour = true,
                bool progressive = false);
bool ImgSaveBmp24(const std::string& path, const RgbImage& image);

// A BMP written as a JPEG straight from its rows as they lie in the file, without the picture ever
// being held: 24-bit ones, and 32-bit ones with 8-bit channels in the usual places. The file is
// byte for byte the one ImgLoadBmp then ImgSaveJpg (colour, baseline) would write. `take` is asked
// with the picture's size before anything is written.
enum class ImgStraightJpeg {
    NotTaken,  // another kind of file, a broken one, a size JPEG cannot hold, or `take` said no:
               // nothing was written
    Written,
    Failed,  // a read or a write failed; a file begun is removed
};
ImgStraightJpeg ImgSaveJpgFromBmp(const PictureInput& bmp, const std::string& path, int quality,
                                  const std::function<bool(int32_t width, int32_t height)>& take);
bool ImgSaveBmpIndexed(const std::string& path, const IndexedImage& image, int bits, int colourCount,
                       const Palette& palette);
bool ImgSavePng24(const std::string& path, const RgbImage& image, double gamma = 0);
bool ImgSavePng8(const std::string& path, const IndexedImage& image, int colourCount, const Palette& palette,
                 double gamma = 0);

// Reduces the picture to at most colourCount colours (256 or 16) with error diffusion: one index
// per pixel in image order into `indices` (sized by the call), the colours into `palette`.
bool ImgQuantize(const RgbImage& image, IndexedImage& indices, int colourCount, Palette& palette);
// GIF without an LZW string table; background index and transparent index (-1: none).
bool ImgSaveGif(const std::string& path, const IndexedImage& image, int background, int transparent,
                const Palette& palette);

// 3 x 3 sharpen from source into a distinct destination of the same size.
// Refused with kImgBadParam when both are the same picture or the sizes differ.
bool ImgSharpen(const RgbImage& source, RgbImage& destination, int strength);
// The same sharpen written over the picture itself, with a few rows of extra memory: the bytes
// are those ImgSharpen gives. Refused with kImgBadParam when the buffer is short of the size.
bool ImgSharpenInPlace(RgbImage& picture, int strength);

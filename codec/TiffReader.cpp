// ImgLoadTif: the first image of a TIFF file, through libtiff's RGBA interface (whatever
// photometric, depth and compression it can convert), transparency composited over white.

#include "codec/ImgErrors.h"
#include "codec/FileIo.h"

#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <new>

#include <tiffio.h>

namespace {

// No single libtiff allocation (a strip or tile buffer) may exceed this.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(512) << 20;

// Returning 1 keeps libtiff from passing the message on to its global (stderr) handler.
int TiffQuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

struct TiffOptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

struct MemoryFree {
    void operator()(uint32_t* memory) const { std::free(memory); }
};
// calloc: zero-filled, and pages of a huge raster are not touched before libtiff writes them.
using RgbaRaster = std::unique_ptr<uint32_t, MemoryFree>;

TiffPtr OpenQuietTiff(const std::string& path) {
    std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), TiffQuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), TiffQuietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAllocation);
    return TiffPtr(TIFFOpenExt(path.c_str(), "r", options.get()));
}

// libtiff hands back premultiplied samples for both kinds of alpha: associated alpha as stored,
// unassociated alpha multiplied as (c * a + 127) / 255. Over white that is c + 255 - a, which for
// unassociated alpha equals (c * a + 255 * (255 - a) + 127) / 255 exactly. Stored associated
// samples above their alpha are clipped.
void CompositeOverWhite(const uint32_t* abgr, RgbImage& image) {
    uint8_t* out = image.pixels.data();
    const size_t count = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < count; ++i, out += 3) {
        const uint32_t pixel = abgr[i];
        const unsigned white = 255u - TIFFGetA(pixel);
        const unsigned channels[3] = {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel)};
        for (int c = 0; c < 3; ++c) out[c] = uint8_t(channels[c] + white > 255u ? 255u : channels[c] + white);
    }
}

}  // namespace

std::optional<RgbImage> ImgLoadTif(const std::string& path) {
    if (!OpenFile(path, "rb")) return ImgFail(kImgOpenFailed), std::nullopt;
    try {
        TiffPtr tiff = OpenQuietTiff(path);
        if (!tiff) return ImgFail(kImgBadTif), std::nullopt;
        char why[1024];
        uint32_t width = 0, height = 0;
        if (!TIFFRGBAImageOK(tiff.get(), why) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
            !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
            return ImgFail(kImgBadTif), std::nullopt;
        if (!ImageSizeFits(width, height)) return ImgFail(kImgNoMemory), std::nullopt;
        RgbaRaster raster(static_cast<uint32_t*>(std::calloc(size_t(width) * size_t(height), sizeof(uint32_t))));
        if (!raster) return ImgFail(kImgNoMemory), std::nullopt;
        if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.get(), ORIENTATION_TOPLEFT, 1))
            return ImgFail(kImgBadTif), std::nullopt;
        RgbImage image = MakeRgbImage(width, height);
        CompositeOverWhite(raster.get(), image);
        ImgSetLastError(kImgOk);
        return image;
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory), std::nullopt;
    }
}

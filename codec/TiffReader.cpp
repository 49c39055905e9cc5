// ImgLoadTif: the first image of a TIFF file, through libtiff's RGBA interface (whatever
// photometric, depth and compression it can convert), transparency composited over white.

#include "codec/FileIo.h"
#include "codec/ImgErrors.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <tiffio.h>

namespace {

// No single libtiff allocation (a strip or tile buffer) may exceed this.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(512) << 20;

// Returning 1 keeps libtiff from passing the message on to its global (stderr) handler.
int TiffQuietHandler(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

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

// Bytes in memory as libtiff's client stream: reads stop at the end, nothing is ever written.
struct TiffMemory {
    const uint8_t* data;
    toff_t size;
    toff_t position;
};

tmsize_t ReadTiffMemory(thandle_t handle, void* buffer, tmsize_t count) {
    TiffMemory& memory = *static_cast<TiffMemory*>(handle);
    if (count < 0) return -1;
    const toff_t left = memory.position < memory.size ? memory.size - memory.position : 0;
    const toff_t taken = std::min(left, toff_t(count));
    if (taken > 0) std::memcpy(buffer, memory.data + memory.position, size_t(taken));
    memory.position += taken;
    return tmsize_t(taken);
}

tmsize_t RefuseTiffWrite(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t SeekTiffMemory(thandle_t handle, toff_t offset, int whence) {
    TiffMemory& memory = *static_cast<TiffMemory*>(handle);
    const toff_t base = whence == SEEK_CUR ? memory.position : whence == SEEK_END ? memory.size : 0;
    if (offset > std::numeric_limits<toff_t>::max() - base) return toff_t(-1);
    memory.position = base + offset;
    return memory.position;
}

int CloseTiffMemory(thandle_t) {
    return 0;
}
toff_t TiffMemorySize(thandle_t handle) {
    return static_cast<TiffMemory*>(handle)->size;
}
int NoTiffMapping(thandle_t, void**, toff_t*) {
    return 0;
}
void NoTiffUnmapping(thandle_t, void*, toff_t) {}

// `memory` is used for bytes in memory and must outlive the handle.
TiffPtr OpenQuietTiff(const PictureInput& input, TiffMemory& memory) {
    std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), TiffQuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), TiffQuietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxTiffAllocation);
    if (!input.inMemory()) return TiffPtr(TIFFOpenExt(input.path().c_str(), "r", options.get()));
    memory = {input.data(), toff_t(input.size()), 0};
    return TiffPtr(TIFFClientOpenExt("memory", "r", &memory, ReadTiffMemory, RefuseTiffWrite, SeekTiffMemory,
                                     CloseTiffMemory, TiffMemorySize, NoTiffMapping, NoTiffUnmapping, options.get()));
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

std::optional<RgbImage> ImgLoadTif(const PictureInput& input) {
    if (!input.inMemory() && !OpenFile(input.path(), "rb")) return ImgFail(kImgOpenFailed), std::nullopt;
    try {
        TiffMemory memory{};
        TiffPtr tiff = OpenQuietTiff(input, memory);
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

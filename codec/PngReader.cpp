// ImgLoadPng: every PNG colour type and depth through libpng, 16-bit samples scaled to 8 with
// rounding, transparency composited over white, no gamma correction. libpng is only entered
// from functions that hold their own setjmp and no C++ objects, so its error longjmp never
// skips a destructor.

#include "codec/FileIo.h"
#include "codec/ImgErrors.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <png.h>

namespace {

void PngErrorExit(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngQuietWarning(png_structp, png_const_charp) {}

struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngDecoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Ancillary chunks we never use: skipped unread, so their parsers never see hostile bytes.
// tRNS is the only ancillary chunk that changes our pixels; gAMA is ignored on purpose.
constexpr png_byte kIgnoredChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
    "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kIgnoredChunkCount = int(sizeof kIgnoredChunks / 5);

struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    int channels;  // 3 (RGB) or 4 (RGBA), 8 bits each after our transforms
    bool interlaced;
};

// Reads the chunks up to the image data and sets up the transforms that turn every
// colour type and depth into 8-bit RGB or RGBA.
bool ReadPngLayout(PngDecoder* decoder, std::FILE* file, PngLayout* layout) {
    png_structp png = decoder->png;
    png_infop info = decoder->info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_user_limits(png, png_uint_32(kMaxImagePixels), png_uint_32(kMaxImagePixels));
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, kIgnoredChunkCount);
    png_read_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->channels = png_get_channels(png, info);
    return true;
}

bool ReadPngImage(PngDecoder* decoder, png_bytepp rows) {
    if (setjmp(png_jmpbuf(decoder->png))) return false;
    png_read_image(decoder->png, rows);
    png_read_end(decoder->png, nullptr);
    return true;
}

bool ReadPngRow(PngDecoder* decoder, png_bytep row) {
    if (setjmp(png_jmpbuf(decoder->png))) return false;
    png_read_row(decoder->png, row, nullptr);
    return true;
}

bool FinishPng(PngDecoder* decoder) {
    if (setjmp(png_jmpbuf(decoder->png))) return false;
    png_read_end(decoder->png, nullptr);
    return true;
}

// Over white, per channel: (c * a + 255 * (255 - a) + 127) / 255, so a fully transparent
// pixel is pure white whatever colour it stores.
void CompositeRowOverWhite(const uint8_t* rgba, uint8_t* rgb, size_t width) {
    for (size_t x = 0; x < width; ++x, rgba += 4, rgb += 3) {
        const unsigned alpha = rgba[3];
        const unsigned white = 255u * (255u - alpha) + 127u;
        for (int c = 0; c < 3; ++c) rgb[c] = uint8_t((rgba[c] * alpha + white) / 255u);
    }
}

std::vector<png_bytep> RowPointers(uint8_t* first, size_t stride, size_t count) {
    std::vector<png_bytep> rows(count);
    for (size_t y = 0; y < count; ++y) rows[y] = first + y * stride;
    return rows;
}

// RGB output lands in the picture directly, whatever the interlacing.
bool ReadOpaquePixels(PngDecoder& decoder, RgbImage& image) {
    std::vector<png_bytep> rows = RowPointers(image.pixels.data(), image.stride(), size_t(image.height));
    return ReadPngImage(&decoder, rows.data());
}

// RGBA goes through a scratch row, or for interlaced files (whose passes revisit every row)
// through a scratch picture, and is composited into the picture.
bool ReadTranslucentPixels(PngDecoder& decoder, RgbImage& image, bool interlaced) {
    const size_t width = size_t(image.width);
    const size_t stride = width * 4;
    if (interlaced) {
        std::vector<uint8_t> rgba(stride * size_t(image.height));
        std::vector<png_bytep> rows = RowPointers(rgba.data(), stride, size_t(image.height));
        if (!ReadPngImage(&decoder, rows.data())) return false;
        for (int32_t y = 0; y < image.height; ++y) CompositeRowOverWhite(rows[size_t(y)], image.row(y), width);
        return true;
    }
    std::vector<uint8_t> rgba(stride);
    for (int32_t y = 0; y < image.height; ++y) {
        if (!ReadPngRow(&decoder, rgba.data())) return false;
        CompositeRowOverWhite(rgba.data(), image.row(y), width);
    }
    return FinishPng(&decoder);
}

}  // namespace

std::optional<RgbImage> ImgLoadPng(const PictureInput& input) {
    FilePtr file = OpenInput(input);
    if (!file) return ImgFail(kImgOpenFailed), std::nullopt;
    try {
        PngDecoder decoder;
        decoder.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorExit, PngQuietWarning);
        if (decoder.png) decoder.info = png_create_info_struct(decoder.png);
        if (!decoder.info) return ImgFail(kImgNoMemory), std::nullopt;
        PngLayout layout{};
        // Our buffers hold 3 or 4 bytes per pixel; anything else from the transforms is refused.
        if (!ReadPngLayout(&decoder, file.get(), &layout) || (layout.channels != 3 && layout.channels != 4))
            return ImgFail(kImgReadFailed), std::nullopt;
        if (!ImageSizeFits(layout.width, layout.height)) return ImgFail(kImgNoMemory), std::nullopt;
        RgbImage image = MakeRgbImage(layout.width, layout.height);
        const bool read = layout.channels == 3 ? ReadOpaquePixels(decoder, image)
                                               : ReadTranslucentPixels(decoder, image, layout.interlaced);
        if (!read) return ImgFail(kImgReadFailed), std::nullopt;
        ImgSetLastError(kImgOk);
        return image;
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory), std::nullopt;
    }
}

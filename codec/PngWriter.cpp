// ImgSavePng24 and ImgSavePng8: 8-bit truecolour or palette PNG, not interlaced, with bKGD,
// pHYs (1:1, aspect ratio only) and tIME (the time of writing, UTC). A gAMA chunk is written
// only when the caller passes a positive gamma; the program passes 0, so its files have none.
// libpng is only entered from functions that hold their own setjmp and no C++ objects.

#include "codec/ImgErrors.h"
#include "codec/WriterChecks.h"

#include <cmath>
#include <csetjmp>
#include <ctime>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

struct PngCompression {
    int filter;
    int strategy;
    int level;
};
// Screenshots are flat areas and text: the Up filter with run-length deflate compresses them
// within about 10% of an adaptive filter at zlib level 7, several times faster.
constexpr PngCompression kTruecolourCompression{PNG_FILTER_UP, Z_RLE, 1};
// Palette indices after error diffusion do not predict from their neighbours; plain deflate does better.
constexpr PngCompression kPaletteCompression{PNG_FILTER_NONE, Z_DEFAULT_STRATEGY, Z_DEFAULT_COMPRESSION};

void PngWriteErrorExit(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWriteQuietWarning(png_structp, png_const_charp) {}

struct PngEncoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngEncoder() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

struct PngHeader {
    png_uint_32 width;
    png_uint_32 height;
    int colourType;         // PNG_COLOR_TYPE_RGB or PNG_COLOR_TYPE_PALETTE
    const png_color* plte;  // 256 entries for palette files, else null
    double gamma;           // 0: no gAMA chunk
    PngCompression compression;
};

// Writes the signature and every chunk before the image data.
bool WritePngHeader(PngEncoder* encoder, std::FILE* file, const PngHeader* header) {
    png_structp png = encoder->png;
    png_infop info = encoder->info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_compression_level(png, header->compression.level);
    png_set_compression_strategy(png, header->compression.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, header->compression.filter);
    png_set_IHDR(png, info, header->width, header->height, 8, header->colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color_16 background{};  // black, or palette index 0
    if (header->plte) png_set_PLTE(png, info, header->plte, 256);
    png_set_bKGD(png, info, &background);
    png_set_pHYs(png, info, 1, 1, PNG_RESOLUTION_UNKNOWN);
    png_time now;
    png_convert_from_time_t(&now, std::time(nullptr));
    png_set_tIME(png, info, &now);
    if (header->gamma > 0) png_set_gAMA(png, info, header->gamma);
    png_write_info(png, info);
    return true;
}

bool WritePngRow(PngEncoder* encoder, png_const_bytep row) {
    if (setjmp(png_jmpbuf(encoder->png))) return false;
    png_write_row(encoder->png, row);
    return true;
}

bool FinishPngStream(PngEncoder* encoder) {
    if (setjmp(png_jmpbuf(encoder->png))) return false;
    png_write_end(encoder->png, nullptr);
    return true;
}

// Writes the whole file: header chunks, rows of `stride` bytes from `pixels`, IEND.
bool WritePngFile(const std::string& path, const PngHeader& header, const uint8_t* pixels, size_t stride) {
    if (!(header.gamma >= 0) || std::isinf(header.gamma)) return ImgFail(kImgBadParam);
    FilePtr file = OpenFile(path, "wb");
    if (!file) return ImgFail(kImgOpenFailed);
    PngEncoder encoder;
    encoder.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteErrorExit, PngWriteQuietWarning);
    if (encoder.png) encoder.info = png_create_info_struct(encoder.png);
    if (!encoder.info) return ImgFail(kImgPngCreateError);
    if (!WritePngHeader(&encoder, file.get(), &header)) return ImgFail(kImgWriteFailed);
    for (png_uint_32 y = 0; y < header.height; ++y)
        if (!WritePngRow(&encoder, pixels + y * stride)) return ImgFail(kImgWriteFailed);
    if (!FinishPngStream(&encoder) || !CloseWrittenFile(file)) return ImgFail(kImgWriteFailed);
    ImgSetLastError(kImgOk);
    return true;
}

}  // namespace

bool ImgSavePng24(const std::string& path, const RgbImage& image, double gamma) {
    if (!HasPixelsForItsSize(image)) return ImgFail(kImgBadParam);
    const PngHeader header{png_uint_32(image.width), png_uint_32(image.height), PNG_COLOR_TYPE_RGB, nullptr, gamma,
                           kTruecolourCompression};
    return WritePngFile(path, header, image.pixels.data(), image.stride());
}

bool ImgSavePng8(const std::string& path, const IndexedImage& image, int colourCount, const Palette& palette,
                 double gamma) {
    if (!HasIndicesForItsSize(image) || colourCount < 1 || colourCount > 256) return ImgFail(kImgBadParam);
    std::vector<png_color> plte(256, png_color{0, 0, 0});
    for (int i = 0; i < colourCount; ++i)
        plte[size_t(i)] = {palette[size_t(i)].red, palette[size_t(i)].green, palette[size_t(i)].blue};
    const PngHeader header{
        png_uint_32(image.width), png_uint_32(image.height), PNG_COLOR_TYPE_PALETTE, plte.data(), gamma,
        kPaletteCompression};
    return WritePngFile(path, header, image.indices.data(), size_t(image.width));
}

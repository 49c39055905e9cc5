// ImgSaveJpg: JFIF through libjpeg, fed straight from the RGB rows. As in the reader, libjpeg
// is only entered from functions that hold their own setjmp and no C++ objects.

#include "codec/ImgErrors.h"
#include "codec/WriterChecks.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace {

// The largest side the JPEG format can describe.
constexpr int32_t kMaxJpegSide = JPEG_MAX_DIMENSION;
// Rows handed to libjpeg per call; one call per row costs measurably at 4K.
constexpr int kRowsPerCall = 16;

struct JpegWriteTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegWriteErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegWriteTrap*>(cinfo->err)->jump, 1);
}

void JpegWriteQuietMessage(j_common_ptr, int) {}

struct JpegEncoder {
    jpeg_compress_struct cinfo{};
    JpegWriteTrap trap{};
    bool created = false;
    ~JpegEncoder() {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

struct JpegSettings {
    int width;
    int height;
    int quality;
    bool colour;
    bool progressive;
};

// Creates the compressor and sets up a JFIF stream with the library's default tables and
// sampling, aspect ratio 1:1 and no comment.
bool StartJpegStream(JpegEncoder* encoder, std::FILE* file, const JpegSettings* settings) {
    j_compress_ptr cinfo = &encoder->cinfo;
    cinfo->err = jpeg_std_error(&encoder->trap.manager);
    encoder->trap.manager.error_exit = JpegWriteErrorExit;
    encoder->trap.manager.emit_message = JpegWriteQuietMessage;
    if (setjmp(encoder->trap.jump)) return false;
    jpeg_create_compress(cinfo);
    encoder->created = true;
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = JDIMENSION(settings->width);
    cinfo->image_height = JDIMENSION(settings->height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_EXT_RGB;
    jpeg_set_defaults(cinfo);
    if (!settings->colour) jpeg_set_colorspace(cinfo, JCS_GRAYSCALE);
    jpeg_set_quality(cinfo, settings->quality, TRUE);
    if (settings->progressive) jpeg_simple_progression(cinfo);
    cinfo->write_JFIF_header = TRUE;
    cinfo->density_unit = 0;
    cinfo->X_density = 1;
    cinfo->Y_density = 1;
    jpeg_start_compress(cinfo, TRUE);
    return true;
}

bool WriteJpegRows(JpegEncoder* encoder, JSAMPARRAY rows, JDIMENSION count) {
    if (setjmp(encoder->trap.jump)) return false;
    jpeg_write_scanlines(&encoder->cinfo, rows, count);
    return true;
}

bool FinishJpegStream(JpegEncoder* encoder) {
    if (setjmp(encoder->trap.jump)) return false;
    jpeg_finish_compress(&encoder->cinfo);
    return true;
}

bool WriteJpegPixels(JpegEncoder& encoder, const RgbImage& image) {
    JSAMPROW rows[kRowsPerCall];
    for (int32_t y = 0; y < image.height;) {
        const int count = std::min(kRowsPerCall, image.height - y);
        // libjpeg only reads the rows; its row type is merely not const.
        for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(image.row(y + i));
        if (!WriteJpegRows(&encoder, rows, JDIMENSION(count))) return false;
        y += count;
    }
    return true;
}

}  // namespace

bool ImgSaveJpg(const std::string& path, const RgbImage& image, int quality, bool colour, bool progressive) {
    // JPEG cannot hold an empty picture or a side above its limit: refuse before creating the file.
    if (!HasPixelsForItsSize(image) || image.width > kMaxJpegSide || image.height > kMaxJpegSide)
        return ImgFail(kImgBadParam);
    FilePtr file = OpenFile(path, "wb");
    if (!file) return ImgFail(kImgOpenFailed);
    auto encoder = std::make_unique<JpegEncoder>();
    const JpegSettings settings{image.width, image.height, std::clamp(quality, 1, 100), colour, progressive};
    if (!StartJpegStream(encoder.get(), file.get(), &settings) || !WriteJpegPixels(*encoder, image) ||
        !FinishJpegStream(encoder.get()))
        return ImgFail(kImgWriteFailed);
    if (!CloseWrittenFile(file)) return ImgFail(kImgWriteFailed);
    ImgSetLastError(kImgOk);
    return true;
}

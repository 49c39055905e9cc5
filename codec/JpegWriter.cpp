// ImgSaveJpg: JFIF through libjpeg, fed straight from the RGB rows. As in the reader, libjpeg
// is only entered from functions that hold their own setjmp and no C++ objects.

#include "codec/ImgErrors.h"
#include "codec/JpegEncoding.h"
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
    J_COLOR_SPACE layout;
    int components;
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
    cinfo->input_components = settings->components;
    cinfo->in_color_space = settings->layout;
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

// Hands libjpeg every row of the bands, kRowsPerCall at a time. 0 or the kit's code.
int WriteJpegBands(JpegEncoder& encoder, int32_t height, const JpegRowBands& nextBand) {
    std::vector<const uint8_t*> band;
    for (int32_t y = 0; y < height;) {
        if (!nextBand(band) || band.empty()) return kImgReadFailed;
        const size_t count = std::min(band.size(), size_t(height - y));
        for (size_t i = 0; i < count; i += kRowsPerCall) {
            // libjpeg only reads the rows; its row type is merely not const.
            auto rows = const_cast<JSAMPARRAY>(band.data() + i);
            if (!WriteJpegRows(&encoder, rows, JDIMENSION(std::min<size_t>(kRowsPerCall, count - i))))
                return kImgWriteFailed;
        }
        y += int32_t(count);
    }
    return kImgOk;
}

J_COLOR_SPACE ColourSpaceOf(JpegRowLayout layout) {
    switch (layout) {
        case JpegRowLayout::Bgr: return JCS_EXT_BGR;
        case JpegRowLayout::Bgrx: return JCS_EXT_BGRX;
        default: return JCS_EXT_RGB;
    }
}

}  // namespace

int WriteJpegFile(const std::string& path, const JpegPicture& picture, int quality, bool colour, bool progressive,
                  const JpegRowBands& nextBand) {
    // JPEG cannot hold an empty picture or a side above its limit: refuse before creating the file.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxJpegSide || picture.height > kMaxJpegSide)
        return kImgBadParam;
    auto encoder = std::make_unique<JpegEncoder>();
    FilePtr file = OpenFile(path, "wb");
    if (!file) return kImgOpenFailed;
    const JpegSettings settings{picture.width,
                                picture.height,
                                ColourSpaceOf(picture.layout),
                                picture.layout == JpegRowLayout::Bgrx ? 4 : 3,
                                std::clamp(quality, 1, 100),
                                colour,
                                progressive};
    if (!StartJpegStream(encoder.get(), file.get(), &settings)) return kImgWriteFailed;
    if (const int code = WriteJpegBands(*encoder, picture.height, nextBand)) return code;
    if (!FinishJpegStream(encoder.get()) || !CloseWrittenFile(file)) return kImgWriteFailed;
    return kImgOk;
}

bool ImgSaveJpg(const std::string& path, const RgbImage& image, int quality, bool colour, bool progressive) {
    if (!HasPixelsForItsSize(image)) return ImgFail(kImgBadParam);
    // The whole picture is one band.
    const JpegRowBands rows = [&image](std::vector<const uint8_t*>& band) {
        band.resize(size_t(image.height));
        for (int32_t y = 0; y < image.height; ++y) band[size_t(y)] = image.row(y);
        return true;
    };
    const int code =
        WriteJpegFile(path, {image.width, image.height, JpegRowLayout::Rgb}, quality, colour, progressive, rows);
    if (code) return ImgFail(code);
    ImgSetLastError(kImgOk);
    return true;
}

// ImgLoadJpg: libjpeg decoding into RGB. Every entry into libjpeg happens inside a small
// function that holds its own setjmp and no C++ objects, so libjpeg's error longjmp never
// skips a destructor; the C++ caller owns the decompressor, the file and the picture.

#include "codec/FileIo.h"
#include "codec/ImgErrors.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// More scans than any sensible encoder writes; progressive bombs use thousands.
constexpr int kMaxScans = 100;
// Whole-image coefficient buffers (progressive files) may not grow beyond this.
constexpr long kMaxDecoderMemory = 1L << 30;

struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->jump, 1);
}

// Warnings of the last read on this thread, for ImgGetJpegWarnings.
thread_local long lastJpegWarnings = 0;

// Warnings (corrupt data, a premature end filled with grey) do not stop the read and are not
// printed, but counted: the picture delivered is then damaged, and the user is told.
void JpegCountWarning(j_common_ptr cinfo, int level) {
    if (level < 0) ++cinfo->err->num_warnings;
}

void JpegCountScans(j_common_ptr cinfo) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number > kMaxScans) cinfo->err->error_exit(cinfo);
}

// The decompressor with its error trap and progress monitor, destroyed with it.
struct JpegDecoder {
    jpeg_decompress_struct cinfo{};
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    bool created = false;
    ~JpegDecoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

int ErrorCodeOf(const JpegDecoder& decoder) {
    return decoder.trap.manager.msg_code == JERR_OUT_OF_MEMORY ? kImgNoMemory : kImgBadJpg;
}

// Creates the decompressor and reads the header; true on success.
bool StartJpeg(JpegDecoder* decoder, std::FILE* file) {
    j_decompress_ptr cinfo = &decoder->cinfo;
    cinfo->err = jpeg_std_error(&decoder->trap.manager);
    decoder->trap.manager.error_exit = JpegErrorExit;
    decoder->trap.manager.emit_message = JpegCountWarning;
    if (setjmp(decoder->trap.jump)) return false;
    jpeg_create_decompress(cinfo);
    decoder->created = true;
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    decoder->progress.progress_monitor = JpegCountScans;
    cinfo->progress = &decoder->progress;
    jpeg_stdio_src(cinfo, file);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

bool IsCmyk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Chooses the output colour space and starts decompression.
bool BeginJpegPixels(JpegDecoder* decoder) {
    j_decompress_ptr cinfo = &decoder->cinfo;
    if (setjmp(decoder->trap.jump)) return false;
    cinfo->out_color_space = IsCmyk(cinfo->jpeg_color_space) ? JCS_CMYK : JCS_EXT_RGB;
    jpeg_start_decompress(cinfo);
    return true;
}

// Reads the next rows into the given row pointers; the number read, or -1 on error.
int ReadJpegRows(JpegDecoder* decoder, JSAMPARRAY rows, JDIMENSION count) {
    if (setjmp(decoder->trap.jump)) return -1;
    return int(jpeg_read_scanlines(&decoder->cinfo, rows, count));
}

bool FinishJpeg(JpegDecoder* decoder) {
    if (setjmp(decoder->trap.jump)) return false;
    jpeg_finish_decompress(&decoder->cinfo);
    return true;
}

uint8_t MultiplyBy255ths(unsigned a, unsigned b) {
    return uint8_t((a * b + 127) / 255);
}

// CMYK as stored in the file to RGB: R = (255 - C)(255 - K) / 255, rounded. Adobe files store
// every CMYK sample inverted, so there the stored values already are 255 - C and 255 - K.
void CmykRowToRgb(const uint8_t* cmyk, uint8_t* rgb, size_t width, bool inverted) {
    for (size_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) rgb[c] = MultiplyBy255ths(inverted ? cmyk[c] : 255u - cmyk[c], k);
    }
}

// Decodes the started image row by row into the picture.
bool ReadJpegPixels(JpegDecoder& decoder, RgbImage& image) {
    j_decompress_ptr cinfo = &decoder.cinfo;
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    std::vector<uint8_t> cmykRow(cmyk ? size_t(image.width) * 4 : 0);
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        JSAMPROW row = cmyk ? cmykRow.data() : image.row(int32_t(y));
        if (ReadJpegRows(&decoder, &row, 1) != 1) return false;
        if (cmyk) CmykRowToRgb(cmykRow.data(), image.row(int32_t(y)), size_t(image.width), cinfo->saw_Adobe_marker);
    }
    return true;
}

}  // namespace

long ImgGetJpegWarnings() {
    return lastJpegWarnings;
}

std::optional<RgbImage> ImgLoadJpg(const PictureInput& input) {
    lastJpegWarnings = 0;
    FilePtr file = OpenInput(input);
    if (!file) return ImgFail(kImgOpenFailed), std::nullopt;
    try {
        auto decoder = std::make_unique<JpegDecoder>();
        if (!StartJpeg(decoder.get(), file.get())) return ImgFail(ErrorCodeOf(*decoder)), std::nullopt;
        const jpeg_decompress_struct& cinfo = decoder->cinfo;
        if (!ImageSizeFits(cinfo.image_width, cinfo.image_height)) return ImgFail(kImgNoMemory), std::nullopt;
        if (!BeginJpegPixels(decoder.get())) return ImgFail(ErrorCodeOf(*decoder)), std::nullopt;
        RgbImage image = MakeRgbImage(cinfo.output_width, cinfo.output_height);
        if (!ReadJpegPixels(*decoder, image) || !FinishJpeg(decoder.get()))
            return ImgFail(ErrorCodeOf(*decoder)), std::nullopt;
        lastJpegWarnings = cinfo.err->num_warnings;
        ImgSetLastError(kImgOk);
        return image;
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory), std::nullopt;
    }
}

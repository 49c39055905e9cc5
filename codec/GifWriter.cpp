/*
 * Writes one indexed picture as GIF87a. The whole file is built in memory: the header, the screen
 * size, a 256-entry global colour table, one image covering the screen, the code stream and the
 * trailer. It is then written in a single call after the parameters are checked.
 */
#include "codec/FileIo.h"
#include "codec/GifCodeStream.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"

#include <new>

namespace {

// GIF stores each side in 16 bits.
constexpr int32_t kMaxGifSide = 65535;

void PutLe16(std::vector<uint8_t>& out, int32_t value) {
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8 & 0xFF));
}

bool WritableGif(const IndexedImage& image, int background, int transparent) {
    // GIF87a has no place for a transparent index, so only "none" can be honoured.
    return image.width >= 0 && image.height >= 0 && image.width <= kMaxGifSide && image.height <= kMaxGifSide &&
           image.indices.size() == uint64_t(image.width) * uint64_t(image.height) && background >= 0 &&
           background <= 255 && transparent == -1;
}

}  // namespace

bool ImgSaveGif(const std::string& path, const IndexedImage& image, int background, int transparent,
                const Palette& palette) {
    if (!WritableGif(image, background, transparent)) return ImgFail(kImgBadParam);
    std::vector<uint8_t> file;
    try {
        static constexpr char kSignature[] = "GIF87a";
        file.assign(kSignature, kSignature + 6);
        PutLe16(file, image.width);
        PutLe16(file, image.height);
        file.push_back(0xF7);  // global table of 256 entries, 8-bit colour resolution, not sorted
        file.push_back(uint8_t(background));
        file.push_back(0);  // pixel aspect ratio
        // The palette is stored blue first but written red, green, blue. All 256 entries are
        // written, matching the size given in 0xF7.
        for (const PaletteEntry& entry : palette) {
            file.push_back(entry.red);
            file.push_back(entry.green);
            file.push_back(entry.blue);
        }
        // Image separator, followed by an origin of 0, 0 and the screen's own size.
        file.push_back(0x2C);
        PutLe16(file, 0);
        PutLe16(file, 0);
        PutLe16(file, image.width);
        PutLe16(file, image.height);
        file.push_back(0);  // no local table, not interlaced
        file.push_back(8);  // LZW minimum code size
        AppendGifImageData(image.indices.data(), image.indices.size(), file);
        // Trailer.
        file.push_back(0x3B);
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory);
    }
    int error = kImgOk;
    if (!WriteWholeFile(path, file, error)) return ImgFail(error);
    // Success is recorded so an earlier code on this thread does not linger.
    ImgSetLastError(kImgOk);
    return true;
}

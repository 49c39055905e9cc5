// ImgSaveJpgFromBmp: libjpeg takes blue-green-red rows as they are, so a BMP's stored rows go to
// the encoder from a band buffer, read in the order the encoder wants them (from the file's end
// for the usual bottom-up BMP), and the picture is never converted or held whole.

#include "codec/BmpLayout.h"
#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"
#include "codec/JpegEncoding.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

namespace {

// Stored rows read per band: small beside a large picture, large enough to make each read count.
constexpr uint64_t kBandBytes = uint64_t(1) << 20;

// The layout in which the encoder can take the stored rows, when it can.
std::optional<JpegRowLayout> StraightLayoutOf(const BmpPixelLayout& layout) {
    if (layout.bitsPerPixel == 24) return JpegRowLayout::Bgr;
    const bool usualChannels = layout.channels[0].mask == 0x00FF0000 && layout.channels[1].mask == 0x0000FF00 &&
                               layout.channels[2].mask == 0x000000FF;
    if (layout.bitsPerPixel == 32 && usualChannels) return JpegRowLayout::Bgrx;
    return std::nullopt;
}

// Hands the picture's rows top to bottom, a band of stored rows at a time.
class StoredRowBands {
public:
    StoredRowBands(const PositionalFile& file, const BmpPixelLayout& layout)
        : file_(file),
          layout_(layout),
          bandRows_(int64_t(std::max<uint64_t>(1, kBandBytes / layout.stride))),
          buffer_(size_t(uint64_t(std::min(bandRows_, layout.height)) * layout.stride)) {}

    bool Next(std::vector<const uint8_t*>& rows) {
        const int64_t count = std::min(bandRows_, layout_.height - nextRow_);
        // The stored rows of picture rows nextRow_ .. nextRow_ + count - 1, which lie together.
        const int64_t firstStored = layout_.topDown ? nextRow_ : layout_.height - nextRow_ - count;
        const uint64_t start = uint64_t(firstStored) * layout_.stride;
        const uint64_t bytes = std::min(uint64_t(count) * layout_.stride, layout_.pixelBytes - start);
        if (!file_.Read(layout_.pixelOffset + start, buffer_.data(), size_t(bytes))) return false;
        rows.resize(size_t(count));
        for (int64_t i = 0; i < count; ++i) {
            const int64_t inBand = layout_.topDown ? i : count - 1 - i;
            rows[size_t(i)] = buffer_.data() + uint64_t(inBand) * layout_.stride;
        }
        nextRow_ += count;
        return true;
    }

private:
    const PositionalFile& file_;
    const BmpPixelLayout& layout_;
    const int64_t bandRows_;
    std::vector<uint8_t> buffer_;
    int64_t nextRow_ = 0;
};

ImgStraightJpeg SaveJpgFromBmp(const PictureInput& bmp, const std::string& path, int quality,
                               const std::function<bool(int32_t width, int32_t height)>& take) {
    int error = kImgOk;
    const std::optional<PositionalFile> file = PositionalFile::Open(bmp, error);
    BmpPixelLayout layout;
    if (!file || ReadBmpPixelLayout(*file, layout) != kImgOk) return ImgStraightJpeg::NotTaken;
    const std::optional<JpegRowLayout> rowLayout = StraightLayoutOf(layout);
    // The layout holds both sides to what a picture can hold, far within 32 bits.
    const JpegPicture picture{int32_t(layout.width), int32_t(layout.height), rowLayout.value_or(JpegRowLayout::Rgb)};
    if (!rowLayout || !take(picture.width, picture.height)) return ImgStraightJpeg::NotTaken;

    StoredRowBands bands(*file, layout);
    const int code = WriteJpegFile(path, picture, quality, true, false, [&bands](std::vector<const uint8_t*>& rows) {
        try {
            return bands.Next(rows);
        } catch (const std::bad_alloc&) {
            return false;
        }
    });
    if (code == kImgOk) {
        ImgSetLastError(kImgOk);
        return ImgStraightJpeg::Written;
    }
    if (code == kImgBadParam) return ImgStraightJpeg::NotTaken;
    if (code != kImgOpenFailed) std::remove(path.c_str());
    ImgSetLastError(code);
    return ImgStraightJpeg::Failed;
}

}  // namespace

ImgStraightJpeg ImgSaveJpgFromBmp(const PictureInput& bmp, const std::string& path, int quality,
                                  const std::function<bool(int32_t width, int32_t height)>& take) {
    try {
        return SaveJpgFromBmp(bmp, path, quality, take);
    } catch (const std::bad_alloc&) {
        // Only before the output is opened: the bands catch their own.
        return ImgStraightJpeg::NotTaken;
    }
}

#include "app/RgbQImage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Rows converted at a time: a pasted 4K picture never needs a second full-size copy in Qt's
// format beside the one it came in and the one it becomes.
constexpr int kBandRows = 64;
}  // namespace

QImage RgbImageView(const RgbImage& picture) {
    if (picture.empty()) return {};
    const qsizetype rowBytes = qsizetype(picture.width) * 3;
    return QImage(picture.pixels.data(), picture.width, picture.height, rowBytes, QImage::Format_RGB888);
}

std::optional<RgbImage> RgbImageFromQImage(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    RgbImage picture = MakeRgbImageForOverwrite(image.width(), image.height());
    const size_t rowBytes = picture.stride();
    uint8_t* const pixels = picture.pixels.data();
    // Each pixel converts on its own, so converting band by band gives the same bytes as
    // converting the whole image at once.
    for (int top = 0; top < image.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, image.height() - top);
        const QImage band = image.copy(0, top, image.width(), rows).convertToFormat(QImage::Format_RGB888);
        if (band.isNull()) throw std::bad_alloc();
        for (int y = 0; y < rows; ++y)
            std::memcpy(pixels + size_t(top + y) * rowBytes, band.constScanLine(y), rowBytes);
    }
    return picture;
}

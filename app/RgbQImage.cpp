#include "app/RgbQImage.h"

#include <cstring>

QImage RgbImageView(const RgbImage& picture) {
    if (picture.empty()) return {};
    const qsizetype rowBytes = qsizetype(picture.width) * 3;
    return QImage(picture.pixels.data(), picture.width, picture.height, rowBytes, QImage::Format_RGB888);
}

std::optional<RgbImage> RgbImageFromQImage(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage picture = MakeRgbImage(rgb.width(), rgb.height());
    const size_t rowBytes = size_t(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(picture.pixels.data() + size_t(y) * rowBytes, rgb.constScanLine(y), rowBytes);
    return picture;
}

#include "app/PictureMimeData.h"

#include <QBuffer>
#include <QImage>

namespace {
const QString kPngType = QStringLiteral("image/png");
const QString kQtImageType = QStringLiteral("application/x-qt-image");

void ReleaseShare(void* share) {
    delete static_cast<RgbImage*>(share);
}

// Qt's image over the picture's own bytes; the image keeps a share of them for as long as it
// (or any copy of it) lives, and copies them only if someone writes to it.
QImage SharedQImage(const RgbImage& picture) {
    if (picture.empty()) return {};
    auto* share = new RgbImage(picture);
    const uchar* bytes = share->pixels.data();
    return QImage(bytes, share->width, share->height, qsizetype(share->stride()), QImage::Format_RGB888, ReleaseShare,
                  share);
}
}  // namespace

PictureMimeData::PictureMimeData(const RgbImage& picture) : picture_(picture) {}

QStringList PictureMimeData::formats() const {
    return {kPngType, kQtImageType};
}

bool PictureMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == kPngType || mimeType == kQtImageType;
}

QVariant PictureMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    const QImage image = SharedQImage(picture_);
    if (image.isNull()) return {};
    if (mimeType == kQtImageType && type.id() != QMetaType::QByteArray) return image;
    if (mimeType != kPngType && mimeType != kQtImageType) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

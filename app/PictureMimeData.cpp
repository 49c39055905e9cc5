/*
 * Serves a picture to the clipboard on demand. PictureMimeData holds an RgbImage and answers for
 * PNG and Qt's image type. SharedQImage wraps a heap-allocated RgbImage copy in a QImage over that
 * copy's bytes, and ReleaseShare frees the copy when Qt releases the image. EncodePicture saves
 * the picture in any format QImageWriter supports, and PictureMimeTypes lists those formats as
 * image/ types.
 */
#include "app/PictureMimeData.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {
const QString kPngType = QStringLiteral("image/png");
const QString kQtImageType = QStringLiteral("application/x-qt-image");
const QString kImageTypePrefix = QStringLiteral("image/");

// Cleanup that QImage calls when it releases the buffer; it deletes the RgbImage allocated in
// SharedQImage.
void ReleaseShare(void* share) {
    delete static_cast<RgbImage*>(share);
}

// Qt's image over the picture's own bytes; the image keeps a share of them for as long as it
// (or any copy of it) lives, and copies them only if someone writes to it.
QImage SharedQImage(const RgbImage& picture) {
    // An empty picture gives a null QImage, which EncodePicture treats as failure.
    if (picture.empty()) return {};
    auto* share = new RgbImage(picture);
    const uchar* bytes = share->pixels.data();
    // The row length comes from stride(); the constructor takes a const pointer, so the QImage
    // reads the share's bytes in place.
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
    if (picture_.empty()) return {};
    // A request for Qt's image type as anything but raw bytes gets the QImage itself; a request
    // for it as a QByteArray falls through to PNG bytes.
    if (mimeType == kQtImageType && type.id() != QMetaType::QByteArray) return SharedQImage(picture_);
    if (mimeType != kPngType && mimeType != kQtImageType) return {};
    return EncodePicture(picture_, kPngType);
}

QStringList PictureMimeTypes() {
    QStringList types{kPngType};
    // Writer format names are prefixed with "image/" and lower-cased, so "png" gives "image/png",
    // which is already first in the list and is skipped.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QString type = kImageTypePrefix + QString::fromLatin1(format).toLower();
        if (!types.contains(type)) types << type;
    }
    return types;
}

QByteArray EncodePicture(const RgbImage& picture, const QString& mimeType) {
    if (!mimeType.startsWith(kImageTypePrefix)) return {};
    // For example, "image/png" yields the format name "png", which must then appear in
    // QImageWriter's list.
    const QByteArray format = mimeType.mid(kImageTypePrefix.size()).toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) return {};
    const QImage image = SharedQImage(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty array means failure, either because the image was null or because the save failed.
    if (image.isNull() || !image.save(&buffer, format.constData())) return {};
    return bytes;
}

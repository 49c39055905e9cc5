#pragma once
// The clipboard's picture, produced only when someone asks for it: the document's processed
// picture is held by a copy-on-write share (no copy while the document leaves it alone), and
// PNG bytes or Qt's image are made at the moment another program, or this one, reads them.

#include "picture/RgbImage.h"

#include <QByteArray>
#include <QMimeData>
#include <QStringList>

class PictureMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit PictureMimeData(const RgbImage& picture);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The picture as offered, for tests.
    const RgbImage& Picture() const { return picture_; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    RgbImage picture_;
};

// The image types offered to other programs where the program serves the clipboard itself, as the
// toolkit's own clipboard offers a picture: image/png first, then every other type it writes.
QStringList PictureMimeTypes();
// The picture in one of those types; nothing for any other type.
QByteArray EncodePicture(const RgbImage& picture, const QString& mimeType);

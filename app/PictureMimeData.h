#pragma once
// The clipboard's picture, produced only when someone asks for it: the document's processed
// picture is held by a copy-on-write share (no copy while the document leaves it alone), and
// PNG bytes or Qt's image are made at the moment another program, or this one, reads them.

#include "picture/RgbImage.h"

#include <QMimeData>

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

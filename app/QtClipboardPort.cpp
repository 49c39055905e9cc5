#include "app/QtClipboardPort.h"

#include "app/RgbQImage.h"
#include "app/WaylandSelectionGate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void QtClipboardPort::PutImage(const RgbImage& image, SenderWindow) {
    // The clipboard keeps the image after the document has moved on: hand it a copy of its own.
    WaylandSelectionGate::Instance().SetImage(RgbImageView(image).copy());
}

std::optional<RgbImage> ClipboardPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) return std::nullopt;
    return RgbImageFromQImage(qvariant_cast<QImage>(data->imageData()));
}

#include "app/QtClipboardPort.h"

#include "app/PictureMimeData.h"
#include "app/RgbQImage.h"
#include "app/WaylandSelectionGate.h"

#include <QClipboard>
#include <QGuiApplication>

void QtClipboardPort::PutImage(const RgbImage& image, SenderWindow) {
    // A share of the picture, not a copy: the document writes into a picture only after
    // giving it bytes of its own, so the clipboard keeps what was copied.
    WaylandSelectionGate::Instance().SetPicture(image);
}

std::optional<RgbImage> ClipboardPicture() {
    if (const std::optional<RgbImage>& served = WaylandSelectionGate::Instance().Served()) return served;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) return std::nullopt;
    // Our own picture comes back as a share of it, without a round trip through Qt's image.
    if (const auto* ours = qobject_cast<const PictureMimeData*>(data)) return ours->Picture();
    return RgbImageFromQImage(qvariant_cast<QImage>(data->imageData()));
}

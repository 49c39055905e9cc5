/*
 * Paints the document's processed picture on a printer or a preview device; one QPrinter member
 * carries settings between the print, preview and page setup dialogs. PaintPrintedPicture scales
 * the picture to the device's width, with the height from PrintDestination, starting at the
 * top-left.
 */
#include "app/ViewPrinting.h"

#include "app/RgbQImage.h"
#include "app/ViewGeometry.h"
#include "document/CVistrelDoc.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

void PaintPrintedPicture(const CVistrelDoc& document, QPaintDevice& device) {
    const RgbImage* picture = document.ProcessedImage();
    if (!picture || picture->empty()) return;
    const QImage image = RgbImageView(*picture);
    const QSize destination =
        PrintDestination(device.width(), device.logicalDpiX(), device.logicalDpiY(), image.size());
    QPainter painter(&device);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), destination), image, image.rect());
}

void ViewPrinting::PrintWithDialog(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    if (dialog.exec() == QDialog::Accepted) PaintPrintedPicture(document_, printer_);
}

void ViewPrinting::PrintDirect() {
    PaintPrintedPicture(document_, printer_);
}

void ViewPrinting::Preview(QWidget* parent) {
    QPrintPreviewDialog dialog(&printer_, parent);
    // The preview asks for pages through paintRequested and supplies the printer to draw on, so it
    // uses the same painting as printing.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) { PaintPrintedPicture(document_, *printer); });
    dialog.exec();
}

void ViewPrinting::PageSetup(QWidget* parent) {
    QPageSetupDialog dialog(&printer_, parent);
    dialog.exec();
}

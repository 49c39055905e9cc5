#pragma once
// Printing the processed picture: one page, the picture at the full printable width. One
// printer set-up serves the print dialog, direct printing, the preview and page setup, so
// choices made in one carry over to the others for the rest of the run.

#include <QPrinter>

class CVistrelDoc;
class QPaintDevice;
class QWidget;

// Draws the picture on the device at its full width from the top-left corner; nothing
// without a picture.
void PaintPrintedPicture(const CVistrelDoc& document, QPaintDevice& device);

class ViewPrinting {
public:
    explicit ViewPrinting(const CVistrelDoc& document) : document_(document) {}

    void PrintWithDialog(QWidget* parent);
    void PrintDirect();
    void Preview(QWidget* parent);
    void PageSetup(QWidget* parent);

private:
    const CVistrelDoc& document_;
    QPrinter printer_;
};

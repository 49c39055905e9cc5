#pragma once
// The pictures pinned to the screen, each in a window of its own (PinWindow) that lives until it
// is closed or the board goes, which the program's end brings. Pins are not main windows: closing
// the last one leaves the program as it was.

#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CVistrelDoc;
class DragOutSource;
class PinWindow;

class PinBoard {
public:
    // The pins copy through the document's clipboard and drag out through `dragOut` (the image
    // view's, so their files are numbered with its own); `report` shows a drag-out's size line.
    PinBoard(CVistrelDoc& document, DragOutSource& dragOut, std::function<void(const QString&)> report);
    ~PinBoard();  // every pin still open closes
    PinBoard(const PinBoard&) = delete;
    PinBoard& operator=(const PinBoard&) = delete;

    // A finished picture in a new pin, with its top-left pixel at the desktop place (device
    // pixels) where given, else centred on the screen under the pointer.
    PinWindow* PinPicture(const RgbImage& finished, std::optional<ScreenPoint> place = std::nullopt);
    void CloseAll();
    // The pins on the screen now, oldest first.
    std::vector<PinWindow*> Pins() const;

private:
    CVistrelDoc& document_;
    DragOutSource& dragOut_;
    std::function<void(const QString&)> report_;
    std::vector<QPointer<PinWindow>> pins_;
};

/*
 * Owns the pinned picture windows. Each PinWindow gets the document, the drag-out source, the
 * report function and a callback that closes every pin. pins_ holds guarded pointers, which read
 * null once a window has been destroyed.
 */
#include "app/PinBoard.h"

#include "app/PinWindow.h"

#include <algorithm>

PinBoard::PinBoard(CVistrelDoc& document, DragOutSource& dragOut, std::function<void(const QString&)> report)
    : document_(document), dragOut_(dragOut), report_(std::move(report)) {}

PinBoard::~PinBoard() {
    // The pins use the document and the drag-out source, which go after the board.
    for (const QPointer<PinWindow>& pin : pins_) delete pin.data();
}

PinWindow* PinBoard::PinPicture(const RgbImage& finished, std::optional<ScreenPoint> place) {
    // Entries whose windows are already destroyed are pruned before adding, so the list does not
    // keep growing with dead entries.
    pins_.erase(std::remove(pins_.begin(), pins_.end(), nullptr), pins_.end());
    // The close-all callback captures this, so a pin must not outlive the board; the destructor
    // deletes any pins left.
    auto* pin = new PinWindow(finished, {document_, dragOut_, report_, [this] { CloseAll(); }});
    pins_.emplace_back(pin);
    pin->ShowAt(place);
    return pin;
}

void PinBoard::CloseAll() {
    // Only visible windows are closed; their entries stay in pins_ until a later PinPicture prunes
    // them after destruction.
    for (PinWindow* pin : Pins()) pin->close();
}

std::vector<PinWindow*> PinBoard::Pins() const {
    std::vector<PinWindow*> open;
    for (const QPointer<PinWindow>& pin : pins_) {
        PinWindow* window = pin.data();
        // Destroyed windows and hidden ones are both left out.
        if (window && window->isVisible()) open.push_back(window);
    }
    return open;
}

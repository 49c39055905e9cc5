#pragma once
// The system clipboard as the document sees it: pictures go out as images, which Qt offers to
// other programs as image/png among other types, and come in from whatever image another
// program put there. While the program runs Qt keeps the clipboard owned on X11, and on Wayland
// either Qt or the data-control connection does (WaylandSelectionGate); the picture is encoded
// only when another program asks for it.

#include "document/DocumentPorts.h"

#include <optional>

class QtClipboardPort : public ClipboardPort {
public:
    void PutImage(const RgbImage& image, SenderWindow owner) override;
};

// The picture on the clipboard, or nothing when it holds none (text only, empty).
std::optional<RgbImage> ClipboardPicture();

#pragma once
// A document for the image view's tests: every effect off (so the processed picture is the
// raw one), the real clipboard port, messages recorded.

#include "app/QtClipboardPort.h"
#include "document/CVistrelDoc.h"
#include "settings/MemoryProfileStore.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

struct RecordingMessages : MessageSink {
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ViewTestDocument {
public:
    explicit ViewTestDocument(const std::string& folder) : document(store, folder, Ports()) {
        document.Border = document.Shadow = document.Sharpen = document.Resize = 0;
        document.PhotoFilter = document.Butonize = document.Feather = document.Clipboard = document.Disk = 0;
        document.Drag = 1;
        document.DragType = 0;
    }

    // The picture as if captured: raw and processed alike.
    void Show(const RgbImage& picture) {
        document.SetRawImage(&picture);
        document.Process(nullptr);
    }

    MemoryProfileStore store;
    RecordingMessages messages;
    QtClipboardPort clipboard;
    CVistrelDoc document;

private:
    DocumentPorts Ports() {
        DocumentPorts ports;
        ports.messages = &messages;
        ports.clipboard = &clipboard;
        return ports;
    }
};

inline RgbImage FilledPicture(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage picture = MakeRgbImage(width, height);
    for (size_t i = 0; i < picture.pixels.size(); i += 3) {
        picture.pixels[i] = r;
        picture.pixels[i + 1] = g;
        picture.pixels[i + 2] = b;
    }
    return picture;
}

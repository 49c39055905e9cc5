#pragma once
// Fakes of the document's ports that record what happened, for tests.

#include "document/DocumentPorts.h"

#include <string>
#include <vector>

class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    bool Confirm(const std::string& text) override {
        shown.push_back(text);
        return confirmAnswer;
    }
    std::vector<std::string> shown;
    bool confirmAnswer = true;  // what the person answers a message with OK and Cancel
};

class RecordingClipboard : public ClipboardPort {
public:
    void PutImage(const RgbImage& image, SenderWindow owner) override {
        images.push_back(image);
        owners.push_back(owner);
    }
    std::vector<RgbImage> images;
    std::vector<SenderWindow> owners;
};

class CountingObserver : public DocumentObserver {
public:
    void OnDocumentUpdated() override { ++updates; }
    int updates = 0;
};

class RecordingWaitCursor : public WaitCursor {
public:
    void Show() override { ++shown; }
    void Restore() override { ++restored; }
    int shown = 0;
    int restored = 0;
};

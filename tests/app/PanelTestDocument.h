#pragma once
// A document for the settings panel's and the dialogs' tests: a picture already captured,
// every effect off, Clipboard on, a clipboard that records the owner of each copy and an
// observer that counts the views' updates.

#include "document/CVistrelDoc.h"
#include "settings/MemoryProfileStore.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

struct RecordingClipboard : ClipboardPort {
    void PutImage(const RgbImage& image, SenderWindow owner) override {
        owners.push_back(owner);
        last = image;
    }
    std::vector<SenderWindow> owners;
    RgbImage last;
};

struct PanelMessages : MessageSink {
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

struct UpdateCounter : DocumentObserver {
    void OnDocumentUpdated() override { ++count; }
    int count = 0;
};

class PanelTestDocument {
public:
    explicit PanelTestDocument(const std::string& folder) : document(store, folder, Ports()) {
        document.Border = document.Shadow = document.Sharpen = document.Resize = 0;
        document.PhotoFilter = document.Butonize = document.Feather = document.Disk = 0;
        document.Clipboard = 1;
        const RgbImage picture = RandomImage(40, 30, 7);
        document.SetRawImage(&picture);
        document.Process(nullptr);
        document.AddObserver(&updates);
    }
    ~PanelTestDocument() { document.RemoveObserver(&updates); }

    // Runs of the pipeline since the last call: view updates (each run ends with one).
    int TakeRuns() {
        const int runs = updates.count;
        updates.count = 0;
        return runs;
    }

    MemoryProfileStore store;
    RecordingClipboard clipboard;
    PanelMessages messages;
    CVistrelDoc document;
    UpdateCounter updates;

private:
    DocumentPorts Ports() {
        DocumentPorts ports;
        ports.clipboard = &clipboard;
        ports.messages = &messages;
        return ports;
    }
};

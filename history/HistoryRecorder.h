#pragma once
// Keeps every capture in the history as it is taken, and keeps the entry of the capture on show
// up to date as its options and marks change. The files are written on the document's write
// queue, so a capture never waits for them and an exit waits for a write in progress; a failed
// write is told through the document's message sink. For the GUI thread.

#include "document/CVistrelDoc.h"
#include "history/CaptureHistory.h"

#include <functional>
#include <optional>
#include <string>

class PictureWriteQueue;

class HistoryRecorder : public HistoryPort, public DocumentObserver {
public:
    HistoryRecorder(std::string folder, PictureWriteQueue& queue);
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    // Watches the document (its option and mark changes) from now until destruction.
    void Attach(CVistrelDoc& document);
    const CaptureHistory& History() const { return history_; }

    // With a count limit of 0 nothing is written, and what an earlier limit kept is removed.
    // Entries beyond the limits go after each write.
    void CaptureTaken(const CVistrelDoc& document, PendingSave saved) override;
    void EntryReopened(const CVistrelDoc& document, const std::string& id) override;
    void OnDocumentUpdated() override;
    void Clear() override;
    // A count of 0 also stops the entry on show from being written to.
    void ApplyLimits(const CVistrelDoc& document) override;

private:
    // The entry whose capture the document shows: its raw picture shares its bytes with the
    // document's while it is the same capture.
    struct Shown {
        std::string id;
        RgbImage raw;
        std::string optionsText;
        std::string marksText;
    };

    void Queue(std::function<std::string()> write);
    void QueuePrune(const HistoryLimits& limits);
    std::string NextId();

    CaptureHistory history_;
    PictureWriteQueue& queue_;
    CVistrelDoc* document_ = nullptr;
    std::optional<Shown> shown_;
    std::string lastId_;
};

/*
 * Records a document's captures into the capture history. Each capture, edit, saved path, prune
 * and clear becomes a job on the shared PictureWriteQueue, so disk work runs on its thread and
 * failures come back through the document's sink. Jobs capture copies of the CaptureHistory and
 * their data, never the recorder. shown_ holds the id, picture and last-written options and marks
 * of the entry now in the document. OnDocumentUpdated compares against it to decide when to queue
 * UpdateEdits.
 */
#include "history/HistoryRecorder.h"

#include "document/PictureWriteQueue.h"
#include "history/OptionsText.h"
#include "markup/MarkupFile.h"

#include <chrono>
#include <filesystem>
#include <utility>

namespace {

int64_t NowInMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The write in turn on the queue; a failure's message is shown on the GUI thread.
void QueueWrite(PictureWriteQueue& queue, const std::string& folder, MessageSink* messages,
                std::function<std::string()> write) {
    queue.Run(
        folder,
        [write = std::move(write)] {
            PictureWriteResult result;
            if (std::string problem = write(); !problem.empty()) result.messages.push_back(std::move(problem));
            // Written means no job reported a problem; an empty returned text is success.
            result.written = result.messages.empty();
            return result;
        },
        [messages](const PictureWriteResult& result) {
            // Without a sink, failures go unshown.
            if (!messages) return;
            for (const std::string& text : result.messages) messages->ShowMessage(text);
        });
}

}  // namespace

HistoryRecorder::HistoryRecorder(std::string folder, PictureWriteQueue& queue)
    : history_(std::move(folder)), queue_(queue) {}

HistoryRecorder::~HistoryRecorder() {
    // Detaching stops the document from notifying a recorder that is gone.
    if (document_) document_->RemoveObserver(this);
}

void HistoryRecorder::Attach(CVistrelDoc& document) {
    document_ = &document;
    document.AddObserver(this);
}

void HistoryRecorder::Queue(std::function<std::string()> write) {
    QueueWrite(queue_, history_.Folder(), document_ ? document_->Ports().messages : nullptr, std::move(write));
}

// Ids follow the clock; two captures within one millisecond get a suffix.
std::string HistoryRecorder::NextId() {
    const std::string base = EntryIdAt(NowInMilliseconds());
    std::string id = base;
    std::error_code ec;
    // Example: base B equal to lastId_ gives "B-2", and if a folder "B-2" exists, "B-3". An
    // exists() error counts as absent.
    for (int n = 2; id == lastId_ || std::filesystem::exists(std::filesystem::path(history_.Folder()) / id, ec); ++n)
        id = base + "-" + std::to_string(n);
    // lastId_ catches a same-millisecond id whose Add is still queued, before its folder exists.
    lastId_ = id;
    return id;
}

void HistoryRecorder::QueuePrune(const HistoryLimits& limits) {
    // The time is taken when the job is queued, in seconds.
    Queue([history = history_, limits, now = NowInMilliseconds() / 1000] {
        history.Prune(limits, now);
        return std::string();
    });
}

void HistoryRecorder::ApplyLimits(const CVistrelDoc& document) {
    const HistoryLimits limits{document.HistoryCount, document.HistoryDays};
    // A count of 0 clears the folder, so the shown entry has nowhere left to write edits.
    if (limits.count <= 0) shown_.reset();
    QueuePrune(limits);
}

void HistoryRecorder::CaptureTaken(const CVistrelDoc& document, PendingSave saved) {
    // A new capture ends edits to the previous entry even when nothing is recorded.
    shown_.reset();
    const HistoryLimits limits{document.HistoryCount, document.HistoryDays};
    if (limits.count <= 0) {
        QueuePrune(limits);
        return;
    }
    const CaptureHistory history = history_;
    const int64_t now = NowInMilliseconds() / 1000;
    const RgbImage* raw = document.RawImage();
    if (!raw) return;
    HistoryEntry entry{NextId(), now, raw->width, raw->height, {}};
    // The stored texts are those Add writes, so the first later update compares against what is on
    // disk.
    shown_ = Shown{entry.id, *raw, OptionsText(document), MarkupText(document.Marks())};
    // Add and Prune run in one job with the same time, so the new entry counts toward the limits.
    Queue([history, limits, now, entry, shown = *shown_] {
        std::string problem = history.Add(entry, shown.raw, shown.optionsText, shown.marksText);
        history.Prune(limits, now);
        return problem;
    });
    // Told from the queue's own outcome, so the queue is still there; the recorder may not be.
    saved.Then([&queue = queue_, messages = document.Ports().messages, history,
                id = entry.id](const std::optional<std::string>& path) {
        // No path means auto-save wrote nothing, so the index gets no saved key.
        if (path)
            QueueWrite(queue, history.Folder(), messages,
                       [history, id, path = *path] { return history.SetSavedPath(id, path); });
    });
}

void HistoryRecorder::EntryReopened(const CVistrelDoc& document, const std::string& id) {
    shown_.reset();
    // The reopened entry becomes the shown one, so edits go to its folder, not a new entry.
    if (const RgbImage* raw = document.RawImage())
        shown_ = Shown{id, *raw, OptionsText(document), MarkupText(document.Marks())};
}

void HistoryRecorder::OnDocumentUpdated() {
    if (!shown_ || !document_ || document_->HistoryCount <= 0) return;
    const RgbImage* raw = document_->RawImage();
    // Another picture: the entry's copy goes, so that it holds no memory of its own.
    if (!raw || !raw->pixels.SharesBlockWith(shown_->raw.pixels)) {
        shown_.reset();
        return;
    }
    std::string optionsText = OptionsText(*document_);
    std::string marksText = MarkupText(document_->Marks());
    // Texts that match the last write queue nothing, so most updates cost only building the texts.
    if (optionsText == shown_->optionsText && marksText == shown_->marksText) return;
    shown_->optionsText = std::move(optionsText);
    // shown_ takes the new texts before queueing, so the next comparison is against what this job
    // writes.
    shown_->marksText = std::move(marksText);
    Queue([history = history_, id = shown_->id, optionsText = shown_->optionsText, marksText = shown_->marksText] {
        return history.UpdateEdits(id, optionsText, marksText);
    });
}

void HistoryRecorder::Clear() {
    // Forgetting the shown entry keeps later edits from queueing writes for a cleared folder.
    shown_.reset();
    Queue([history = history_] {
        history.Clear();
        return std::string();
    });
}

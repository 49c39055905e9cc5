#pragma once
// What the document needs from the platform, one small interface each. The Qt layer implements
// them; tests pass fakes that record what happened. A port left null does nothing.

#include "codec/OutOfMemoryText.h"
#include "document/PendingSave.h"
#include "markup/MarkupDrawing.h"
#include "picture/RgbImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CVistrelDoc;
class PictureWriteQueue;
struct StampPlacement;

// The window on whose behalf an operation runs; it becomes the clipboard owner. Opaque to the
// core, null when there is none (the filter dialog's previews).
using SenderWindow = const void*;

// Message boxes with the caption "Grabora" and an OK button.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    // A message whose text offers OK and Cancel: true for OK. Where nobody can answer, the
    // message is shown and taken as OK.
    virtual bool Confirm(const std::string& text) {
        ShowMessage(text);
        return true;
    }
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Replaces the clipboard's contents by the picture, owned by owner; nothing when the
    // clipboard cannot be had.
    virtual void PutImage(const RgbImage& image, SenderWindow owner) = 0;
};

// Redraws the annotations onto the document's processed picture (stamps, then the caption),
// with no sender: the pipeline copies to the clipboard itself afterwards.
class AnnotationPainter {
public:
    virtual ~AnnotationPainter() = default;
    virtual void DrawStamp(CVistrelDoc& document, const StampPlacement& placement) = 0;
    virtual void DrawCaption(CVistrelDoc& document) = 0;
};

// The views: told to update after the document's picture changed.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentUpdated() = 0;
};

class WaitCursor {
public:
    virtual ~WaitCursor() = default;
    virtual void Show() = 0;
    virtual void Restore() = 0;
};

// Shows the wait cursor for as long as it lives.
class WaitCursorScope {
public:
    explicit WaitCursorScope(WaitCursor* cursor) : cursor_(cursor) {
        if (cursor_) cursor_->Show();
    }
    ~WaitCursorScope() {
        if (cursor_) cursor_->Restore();
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    WaitCursor* cursor_;
};

// Tells the user how long until a capture and what it gave: the processed picture's size and,
// when auto-save wrote it, the file.
class CaptureReport {
public:
    virtual ~CaptureReport() = default;
    // A capture command waits this long before the screen is read.
    virtual void DelayStarted(int milliseconds) = 0;
    virtual void CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) = 0;
};

// Hands work from another thread to the GUI thread, which runs it when it next handles events,
// in the order it was posted.
class TaskPoster {
public:
    virtual ~TaskPoster() = default;
    virtual void Post(std::function<void()> task) = 0;
};

// Keeps every capture, with its options and marks, to be opened again later.
class HistoryPort {
public:
    virtual ~HistoryPort() = default;
    // A capture has been processed; `saved` ends once its auto-save (if any) has been written.
    virtual void CaptureTaken(const CVistrelDoc& document, PendingSave saved) = 0;
    // The document shows the kept capture `id` again: later changes of its options and marks are
    // that capture's.
    virtual void EntryReopened(const CVistrelDoc& document, const std::string& id) = 0;
    // Every kept capture removed, after the writes handed over before.
    virtual void Clear() = 0;
    // The document's history limits may have changed: what lies beyond them goes now.
    virtual void ApplyLimits(const CVistrelDoc& document) = 0;
};

// The ports a document talks to; any may be null. The document does not own them. Without a
// write queue auto-save writes its files at once, on the calling thread.
struct DocumentPorts {
    MessageSink* messages = nullptr;
    ClipboardPort* clipboard = nullptr;
    AnnotationPainter* painter = nullptr;
    WaitCursor* waitCursor = nullptr;
    CaptureReport* captureReport = nullptr;
    MarkPainter* markPainter = nullptr;  // shapes, lines, text and steps of the marks
    PictureWriteQueue* writeQueue = nullptr;
    HistoryPort* history = nullptr;
};

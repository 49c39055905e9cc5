#include "document/CaptureSequence.h"

#include "document/CVistrelDoc.h"
#include "document/DocumentFiles.h"

#include <algorithm>

namespace {
constexpr int kRegionTimer = 1;
constexpr int kWindowTimer = 2;
constexpr int kRepeatTimer = 3;
constexpr int kMagnifiedTimer = 4;
}  // namespace

std::optional<int> DelayTimerOf(int command) {
    switch (command) {
        case CaptureCommandId::Region: return kRegionTimer;
        case CaptureCommandId::Window: return kWindowTimer;
        case CaptureCommandId::Screen:
        case CaptureCommandId::Repeat: return kRepeatTimer;
        case CaptureCommandId::RegionMagnified: return kMagnifiedTimer;
        default: return std::nullopt;
    }
}

CaptureSequence::CaptureSequence(CVistrelDoc& document, CaptureHost& host, CaptureOverlayRunner& overlays,
                                 SenderWindow view)
    : document_(document), host_(host), overlays_(overlays), view_(view) {}

bool CaptureSequence::RunCommand(int command) {
    const std::optional<int> timer = DelayTimerOf(command);
    if (!timer) return false;
    if (host_.MainWindowVisible()) host_.MinimiseMainWindow();
    if (command == CaptureCommandId::Screen) document_.LastCapture = ScreenRectOf(host_.PrimaryScreenSize());
    // Full screen and repeat share one timer: the later command decides what it takes.
    if (command == CaptureCommandId::Screen || command == CaptureCommandId::Repeat)
        fullScreenNext_ = command == CaptureCommandId::Screen;
    // A negative delay is no delay; the timer cannot run backwards.
    const int delay = std::max(0, int(document_.Wait));
    host_.StartDelayTimer(*timer, delay);
    if (CaptureReport* report = document_.Ports().captureReport) report->DelayStarted(delay);
    return true;
}

void CaptureSequence::TimerFired(int id) {
    host_.StopDelayTimer(id);
    std::function<bool()> capture;
    switch (id) {
        case kRegionTimer: capture = [this] { return CaptureRegion(document_, overlays_, false); }; break;
        case kWindowTimer: capture = [this] { return CaptureWindow(document_, overlays_); }; break;
        case kRepeatTimer:
            capture = [this, fullScreen = fullScreenNext_] {
                return fullScreen ? CaptureFullScreen(document_, overlays_) : RepeatCapture(document_, overlays_);
            };
            break;
        case kMagnifiedTimer: capture = [this] { return CaptureRegion(document_, overlays_, true); }; break;
        default: return;
    }
    CaptureAndFinish(capture, true);
}

void CaptureSequence::Crop() {
    if (!document_.HasImage()) return;
    CaptureAndFinish([this] { return CropRawImage(document_, overlays_); }, false);
}

// A capture that took a picture runs the chain; a cancelled one (Escape, a failed pick, a closed
// overlay, the program ending) leaves the document, the clipboard and the folder as they were.
// Each step may change the document; the views are told once, when the picture is final, and the
// view fits it after that. The report waits for the auto-saved file to be written.
void CaptureSequence::CaptureAndFinish(const std::function<bool()>& capture, bool newCapture) {
    PendingSave saved = PendingSave::Ended(std::nullopt);
    {
        CVistrelDoc::UpdateBatch once(document_);
        const bool taken = capture();
        if (newCapture && document_.Restore) host_.ShowMainWindowNormally();
        if (!taken) return;
        document_.Process(view_);
        if (document_.Disk) saved = AutoSaveInTurn(document_);
    }
    host_.FitScrollExtent();
    // A crop is an edit of the capture it came from, not a capture of its own.
    if (HistoryPort* history = document_.Ports().history; history && newCapture && document_.HasImage())
        history->CaptureTaken(document_, saved);
    CaptureReport* report = document_.Ports().captureReport;
    if (!report || !document_.HasImage()) return;
    saved.Then([report, width = document_.ProcessedWidth(), height = document_.ProcessedHeight()](
                   const std::optional<std::string>& path) { report->CaptureFinished(width, height, path); });
}

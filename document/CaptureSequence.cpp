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
    // A negative delay is no delay; the timer cannot run backwards.
    const int delay = std::max(0, int(document_.Wait));
    host_.StartDelayTimer(*timer, delay);
    if (CaptureReport* report = document_.Ports().captureReport) report->DelayStarted(delay);
    return true;
}

void CaptureSequence::TimerFired(int id) {
    host_.StopDelayTimer(id);
    std::function<void()> capture;
    switch (id) {
        case kRegionTimer: capture = [this] { CaptureRegion(document_, overlays_, false); }; break;
        case kWindowTimer: capture = [this] { CaptureWindow(document_, overlays_); }; break;
        case kRepeatTimer: capture = [this] { RepeatCapture(document_, overlays_); }; break;
        case kMagnifiedTimer: capture = [this] { CaptureRegion(document_, overlays_, true); }; break;
        default: return;
    }
    CaptureAndFinish(capture, true);
}

void CaptureSequence::Crop() {
    if (!document_.HasImage()) return;
    CaptureAndFinish([this] { CropRawImage(document_, overlays_); }, false);
}

// The chain runs whatever the capture's outcome: a cancelled one processes (and saves) the
// previous capture again, and says so again. Each step may change the document; the views are
// told once, when the picture is final, and the view fits it after that.
void CaptureSequence::CaptureAndFinish(const std::function<void()>& capture, bool mayRestoreWindow) {
    std::optional<std::string> saved;
    {
        CVistrelDoc::UpdateBatch once(document_);
        capture();
        if (mayRestoreWindow && document_.Restore) host_.ShowMainWindowNormally();
        document_.Process(view_);
        if (document_.Disk) saved = AutoSave(document_, "");
    }
    host_.FitScrollExtent();
    CaptureReport* report = document_.Ports().captureReport;
    if (report && document_.HasImage())
        report->CaptureFinished(document_.ProcessedWidth(), document_.ProcessedHeight(), saved);
}

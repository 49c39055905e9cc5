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
    switch (id) {
        case kRegionTimer: CaptureRegion(document_, overlays_, false); break;
        case kWindowTimer: CaptureWindow(document_, overlays_); break;
        case kRepeatTimer: RepeatCapture(document_, overlays_); break;
        case kMagnifiedTimer: CaptureRegion(document_, overlays_, true); break;
        default: return;
    }
    FinishCapture(document_.Restore != 0);
}

void CaptureSequence::Crop() {
    if (!document_.HasImage()) return;
    CropRawImage(document_, overlays_);
    FinishCapture(false);
}

// Runs whatever the capture's outcome: a cancelled one processes (and saves) the previous
// capture again, and says so again.
void CaptureSequence::FinishCapture(bool restoreWindow) {
    if (restoreWindow) host_.ShowMainWindowNormally();
    document_.Process(view_);
    std::optional<std::string> saved;
    if (document_.Disk) saved = AutoSave(document_, "");
    host_.FitScrollExtent();
    CaptureReport* report = document_.Ports().captureReport;
    if (report && document_.HasImage())
        report->CaptureFinished(document_.ProcessedWidth(), document_.ProcessedHeight(), saved);
}

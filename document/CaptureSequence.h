#pragma once
// The capture commands from request to file: get the main window out of the way, wait the
// delay on the kind's own timer, run the capture, then restore, process, auto-save, fit the
// view and report the picture (and its file) to the user. Also the crop command, which runs at
// once. The platform pieces come through CaptureHost.

#include "document/CaptureRuns.h"
#include "document/DocumentPorts.h"
#include "picture/CaptureGeometry.h"

#include <functional>
#include <optional>

class CVistrelDoc;

// Command ids of the capture kinds and the crop.
namespace CaptureCommandId {
inline constexpr int Region = 32771;
inline constexpr int RegionMagnified = 32788;
inline constexpr int Window = 32772;
inline constexpr int Screen = 32775;
inline constexpr int Repeat = 32777;
inline constexpr int Crop = 32795;
}  // namespace CaptureCommandId

class CaptureHost {
public:
    virtual ~CaptureHost() = default;
    // The main window exists and is shown (a minimised one counts; one hidden in the tray not).
    virtual bool MainWindowVisible() const = 0;
    virtual void MinimiseMainWindow() = 0;      // without activating any window
    virtual void ShowMainWindowNormally() = 0;  // nothing when there is no main window
    // Timers 1 to 4: a restartable single shot; its end calls CaptureSequence::TimerFired.
    virtual void StartDelayTimer(int id, int milliseconds) = 0;
    virtual void StopDelayTimer(int id) = 0;
    virtual ScreenSize PrimaryScreenSize() const = 0;
    virtual void FitScrollExtent() = 0;  // the view's scrolled area follows the processed picture
};

// The delay timer of a capture command: 32771 -> 1, 32772 -> 2, 32775 and 32777 -> 3
// (full screen is a repeat of the whole screen), 32788 -> 4; nothing for any other command.
std::optional<int> DelayTimerOf(int command);

class CaptureSequence {
public:
    // view: the window on whose behalf Process runs (the clipboard owner).
    CaptureSequence(CVistrelDoc& document, CaptureHost& host, CaptureOverlayRunner& overlays, SenderWindow view);

    // A capture command: minimise, (full screen) store the whole screen as the last capture,
    // start the kind's delay. False for a command that is not a capture.
    bool RunCommand(int command);
    // A delay ended: stop that timer, capture, then the chain that follows every capture.
    void TimerFired(int id);
    // The crop command: no delay, no minimising; nothing without a processed picture.
    void Crop();

private:
    // capture: true when it took a picture. newCapture (not a crop): the window comes back
    // afterwards when Restore is on, and the history keeps the capture.
    void CaptureAndFinish(const std::function<bool()>& capture, bool newCapture);

    CVistrelDoc& document_;
    CaptureHost& host_;
    CaptureOverlayRunner& overlays_;
    SenderWindow view_;
    bool fullScreenNext_ = false;  // the repeat timer takes the whole screen, not the last rectangle
};

// The capture commands from request to saved file, with a recording platform and scripted
// overlays: order of the steps, timers per kind, repeat and full screen, cancelled captures,
// a capture opened while another is open, the crop, and the report of a queued write.

#include "document/CVistrelDoc.h"
#include "document/CaptureSequence.h"
#include "document/PictureWriteQueue.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Turns each overlay request into a log line, so the tests can check both the order of the steps
// and the settings each overlay got. Region records the magnifier, Window the outside mask, Crop
// the size of the picture handed over, and Repeat the stored rectangle and whether a full-screen
// command set it.
std::string Describe(const OverlaySetup& setup) {
    switch (setup.mode) {
        case OverlayMode::Region: return setup.magnifierOn ? "overlay region+magnifier" : "overlay region";
        case OverlayMode::Window: return setup.maskOutside ? "overlay window+mask" : "overlay window";
        case OverlayMode::Crop:
            return "overlay crop " + std::to_string(setup.cropImageSize.width) + "x" +
                   std::to_string(setup.cropImageSize.height);
        case OverlayMode::Repeat: {
            const ScreenRect& r = setup.storedRect;
            return std::string(setup.fullScreen ? "overlay full screen " : "overlay repeat ") + std::to_string(r.left) +
                   "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
        }
    }
    // Reached only for a mode that none of the cases above covers.
    return "";
}

// Stands in for all five ports that the capture code talks to. Window, timer, view and report
// calls are appended as text to one log, so their relative order can be compared, while history
// calls go to their own list.
class Recorder : public CaptureHost,
                 public CaptureOverlayRunner,
                 public DocumentObserver,
                 public CaptureReport,
                 public HistoryPort {
public:
    std::vector<std::string> log;
    std::vector<std::string> kept;  // what the history was told to keep
    bool mainWindowVisible = true;
    // Run pops one answer for each overlay it opens. When the queue is empty it returns a default
    // outcome, which the tests treat as a cancelled capture.
    std::deque<std::function<OverlayOutcome()>> answers;  // one per overlay run, in order

    bool MainWindowVisible() const override { return mainWindowVisible; }
    void MinimiseMainWindow() override { log.push_back("minimise"); }
    void ShowMainWindowNormally() override { log.push_back("show"); }
    void StartDelayTimer(int id, int ms) override {
        log.push_back("start " + std::to_string(id) + " " + std::to_string(ms));
    }
    void StopDelayTimer(int id) override { log.push_back("stop " + std::to_string(id)); }
    // A fixed 640x480 screen is why full screen stores {0, 0, 640, 480}.
    ScreenSize PrimaryScreenSize() const override { return {640, 480}; }
    void FitScrollExtent() override { log.push_back("fit"); }
    void OnDocumentUpdated() override { log.push_back("update"); }
    void DelayStarted(int milliseconds) override { log.push_back("delay " + std::to_string(milliseconds)); }
    void CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) override {
        log.push_back("report " + std::to_string(width) + "x" + std::to_string(height) +
                      (savedPath ? " saved " + *savedPath : ""));
    }

    // The size is taken when the capture is handed over, not when the save completes. With a write
    // queue the callback may run after the document has moved on.
    void CaptureTaken(const CVistrelDoc& document, PendingSave saved) override {
        const std::string size = std::to_string(document.RawWidth()) + "x" + std::to_string(document.RawHeight());
        saved.Then([this, size](const std::optional<std::string>& path) {
            kept.push_back(size + (path ? " saved " + *path : ""));
        });
    }
    // These history calls are accepted and ignored; no test here checks them.
    void EntryReopened(const CVistrelDoc&, const std::string&) override {}
    void Clear() override {}
    void ApplyLimits(const CVistrelDoc&) override {}

    OverlayOutcome Run(const OverlaySetup& setup, const RgbImage* cropImage) override {
        log.push_back(Describe(setup) + (cropImage ? " with picture" : ""));
        if (answers.empty()) return {};
        auto answer = std::move(answers.front());
        answers.pop_front();
        // The answer runs inside the overlay call itself, so it can fire another timer before
        // returning, as the nested-capture test does.
        return answer();
    }
};

// Builds the outcome of a confirmed pick: the rectangle plus a picture of its size filled with one
// grey value. For example, {10, 20, 30, 25} gives a 20x5 picture. A zero or negative side still
// yields at least a 1x1 picture.
OverlayOutcome Confirmed(const ScreenRect& rect, uint8_t grey) {
    OverlayOutcome outcome;
    outcome.confirmed = true;
    outcome.resultRect = rect;
    RgbImage picture = MakeRgbImage(std::max<int64_t>(1, rect.Width()), std::max<int64_t>(1, rect.Height()));
    std::fill(picture.pixels.begin(), picture.pixels.end(), grey);
    outcome.picture = std::move(picture);
    return outcome;
}

class CaptureSequenceTest : public ::testing::Test {
protected:
    // The document is built after folder and recorder because of the order the members are
    // declared in. Wait is 25 ms, Restore brings the window back after a capture, and Disk is off
    // so nothing is saved unless a test turns it on.
    CaptureSequenceTest()
        : document(MemoryProfileStore(), folder.path(), ReportingTo(recorder)),
          sequence(document, recorder, recorder, &recorder) {
        document.Wait = 25;
        document.Restore = 1;
        document.Disk = 0;
        document.AddObserver(&recorder);
    }
    // Unregisters the observer in the destructor body, before any member is destroyed.
    ~CaptureSequenceTest() override { document.RemoveObserver(&recorder); }

    static DocumentPorts ReportingTo(Recorder& report) {
        DocumentPorts ports;
        ports.captureReport = &report;
        ports.history = &report;
        return ports;
    }
    // Clears the log first so the returned steps belong to this command alone. The true return
    // means the command was recognised; command 32795 returns false.
    std::vector<std::string> Run(int command) {
        recorder.log.clear();
        EXPECT_TRUE(sequence.RunCommand(command));
        return recorder.log;
    }
    // Plays the delay timer expiring and returns only the steps that follow it.
    std::vector<std::string> Fire(int timer) {
        recorder.log.clear();
        sequence.TimerFired(timer);
        return recorder.log;
    }

    TempDir folder;
    Recorder recorder;
    CVistrelDoc document;
    CaptureSequence sequence;
};

using Steps = std::vector<std::string>;

TEST_F(CaptureSequenceTest, EachKindMinimisesAndStartsItsOwnDelayTimer) {
    // Commands 32775 and 32777 share timer 3, and the full-screen test shows both of them lead to
    // the repeat overlay.
    const std::vector<std::pair<int, std::string>> kinds = {{32771, "start 1 25"},
                                                            {32772, "start 2 25"},
                                                            {32775, "start 3 25"},
                                                            {32777, "start 3 25"},
                                                            {32788, "start 4 25"}};
    for (const auto& [command, start] : kinds)
        EXPECT_EQ(Run(command), (Steps{"minimise", start, "delay 25"})) << command;
    EXPECT_FALSE(sequence.RunCommand(32795));
    EXPECT_FALSE(DelayTimerOf(32782));
}

TEST_F(CaptureSequenceTest, AHiddenMainWindowStaysHiddenAndANegativeWaitIsNoDelay) {
    recorder.mainWindowVisible = false;
    document.Wait = -5;
    // A hidden window is not minimised, and a negative Wait becomes a delay of 0.
    EXPECT_EQ(Run(32771), (Steps{"start 1 0", "delay 0"}));
}

TEST_F(CaptureSequenceTest, EachTimerRunsItsCaptureThenRestoresProcessesAndFits) {
    // Timers 1 and 2 store {10, 20, 30, 25} as LastCapture, so the repeat opened by timer 3 covers
    // that rectangle.
    const std::vector<std::pair<int, std::string>> timers = {{1, "overlay region"},
                                                             {2, "overlay window"},
                                                             {3, "overlay repeat 10,20,30,25"},
                                                             {4, "overlay region+magnifier"}};
    for (const auto& [timer, overlay] : timers) {
        recorder.answers.push_back([] { return Confirmed({10, 20, 30, 25}, 0x40); });
        // The views are told once, with the processed picture, and the view fits it after that.
        EXPECT_EQ(Fire(timer),
                  (Steps{"stop " + std::to_string(timer), overlay, "show", "update", "fit", "report 20x5"}))
            << timer;
        EXPECT_EQ(document.LastCapture, (ScreenRect{10, 20, 30, 25}));
        ASSERT_TRUE(document.HasImage());
        EXPECT_EQ(document.RawWidth(), 20);
        EXPECT_EQ(document.RawHeight(), 5);
    }
    // Timer 5 has no capture of its own, so it is only stopped.
    EXPECT_EQ(Fire(5), (Steps{"stop 5"}));
}

TEST_F(CaptureSequenceTest, WindowCaptureMasksOutsideWhenShadeIsOn) {
    document.Shade = 1;
    // Index 1 is the overlay step, which comes right after "stop 2".
    EXPECT_EQ(Fire(2).at(1), "overlay window+mask");
}

// The screen reader may find the screen elsewhere once it has read it (another output, another
// scale): repeat then takes what full screen took.
TEST_F(CaptureSequenceTest, FullScreenStoresTheScreenBeforeItsDelayAndRepeatTakesWhatItTook) {
    // The full-screen command stores the whole 640x480 screen before its delay even starts.
    Run(32775);
    EXPECT_EQ(document.LastCapture, (ScreenRect{0, 0, 640, 480}));
    // The overlay answers with a rectangle other than the one it was given, and that rectangle
    // becomes LastCapture for the next repeat.
    recorder.answers.push_back([] { return Confirmed({640, 0, 1664, 768}, 1); });
    EXPECT_EQ(Fire(3).at(1), "overlay full screen 0,0,640,480");
    Run(32777);
    EXPECT_EQ(Fire(3).at(1), "overlay repeat 640,0,1664,768");
    // Full screen puts the screen back into LastCapture, and the repeat command issued after it
    // makes timer 3 open as a repeat over that rectangle.
    Run(32775);
    Run(32777);
    EXPECT_EQ(Fire(3).at(1), "overlay repeat 0,0,640,480") << "the later command decides";
}

TEST_F(CaptureSequenceTest, AWindowPastTheScreenEdgeIsStoredUnclampedForTheRepeat) {
    // The window reaches 8 pixels past every edge of the 640x480 screen, and the repeat must reuse
    // it exactly as it was.
    recorder.answers.push_back([] { return Confirmed({-8, -8, 648, 488}, 1); });
    Fire(2);
    EXPECT_EQ(document.LastCapture, (ScreenRect{-8, -8, 648, 488}));
    EXPECT_EQ(Fire(3).at(1), "overlay repeat -8,-8,648,488");
}

// Escape, a failed pick, a closed overlay or the program's end: nothing is processed or saved again.
TEST_F(CaptureSequenceTest, ACancelledCaptureLeavesTheDocumentAndTheFolderAsTheyWere) {
    // With Disk on, this first confirmed capture writes snap1.bmp and moves Filename on to
    // snap2.bmp.
    document.Disk = 1;
    document.Filename = folder.file("snap1.bmp");
    recorder.answers.push_back([] { return Confirmed({0, 0, 4, 3}, 0x80); });
    Fire(1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("snap1.bmp")));
    for (int timer : {1, 2, 3, 4}) {
        recorder.answers.push_back([] { return OverlayOutcome{}; });
        // A cancelled capture still brings the window back, but no update, fit or report follows.
        EXPECT_EQ(Fire(timer).back(), "show") << timer;
    }
    recorder.answers.push_back([] { return OverlayOutcome{}; });
    recorder.log.clear();
    // The cancelled crop is handed the 4x3 picture and changes nothing: LastCapture and the
    // picture stay, snap2.bmp is not written, and Filename still names it.
    sequence.Crop();
    EXPECT_EQ(recorder.log, (Steps{"overlay crop 4x3 with picture"}));
    EXPECT_EQ(document.LastCapture, (ScreenRect{0, 0, 4, 3}));
    EXPECT_EQ(document.RawWidth(), 4);
    EXPECT_FALSE(std::filesystem::exists(folder.file("snap2.bmp")));
    EXPECT_EQ(document.Filename, folder.file("snap2.bmp"));
}

// Each capture replaces the picture, processes it and (auto-saving) moves the file name on: the
// views hear of all of it once, with the window restored and the picture final.
TEST_F(CaptureSequenceTest, EveryCaptureAndCropTellsTheViewsOnce) {
    document.Disk = 1;
    document.Filename = folder.file("snap1.bmp");
    // The four timers and the crop each auto-save an 8x6 picture. Each one must tell the views
    // exactly once and move Filename from snapN to snapN+1.
    const std::function<void()> kinds[] = {[this] { sequence.TimerFired(1); }, [this] { sequence.TimerFired(2); },
                                           [this] { sequence.TimerFired(3); }, [this] { sequence.TimerFired(4); },
                                           [this] { sequence.Crop(); }};
    int kind = 0;
    for (const std::function<void()>& capture : kinds) {
        recorder.answers.push_back([] { return Confirmed({0, 0, 8, 6}, 0x30); });
        recorder.log.clear();
        capture();
        EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "update"), 1) << "kind " << kind;
        EXPECT_EQ(document.Filename, folder.file("snap" + std::to_string(kind + 2) + ".bmp")) << "kind " << kind;
        ++kind;
    }
}

TEST_F(CaptureSequenceTest, BeforeAnyCaptureACancelSavesNothingAndRestoreOffLeavesTheWindowAlone) {
    document.Disk = 1;
    document.Restore = 0;
    document.Filename = folder.file("snap1.bmp");
    // With Restore off, no "show" follows, and since no picture exists yet the cancelled capture
    // writes no file.
    EXPECT_EQ(Fire(1), (Steps{"stop 1", "overlay region"}));
    EXPECT_FALSE(std::filesystem::exists(folder.file("snap1.bmp")));
}

TEST_F(CaptureSequenceTest, AConfirmedChoiceWithoutPixelsIsRememberedButReplacesNothing) {
    recorder.answers.push_back([] { return Confirmed({0, 0, 4, 3}, 0x80); });
    Fire(1);
    recorder.answers.push_back([] {
        // The pick is confirmed but has no pixels: LastCapture takes the new rectangle while the
        // 4-wide picture stays.
        OverlayOutcome outcome = Confirmed({5, 5, 9, 9}, 0);
        outcome.picture.reset();
        return outcome;
    });
    Fire(1);
    EXPECT_EQ(document.LastCapture, (ScreenRect{5, 5, 9, 9}));
    EXPECT_EQ(document.RawWidth(), 4);
}

TEST_F(CaptureSequenceTest, ACaptureStartedDuringAnotherFinishesFirstAndEachRunsItsOwnChain) {
    Run(32771);
    Run(32772);
    recorder.log.clear();
    // From inside the region overlay, timer 2 fires and the window capture's answer is queued
    // first, so the nested overlay finds it.
    recorder.answers.push_back([this] {
        // The window capture's delay ends while the region overlay is open.
        recorder.answers.push_back([] { return Confirmed({1, 1, 3, 3}, 2); });
        sequence.TimerFired(2);
        return Confirmed({0, 0, 8, 8}, 1);
    });
    sequence.TimerFired(1);
    // The nested window capture finishes its whole chain, ending with report 2x2, before the
    // region capture's chain runs; the outer 8x8 picture is the one left.
    EXPECT_EQ(recorder.log, (Steps{"stop 1", "overlay region", "stop 2", "overlay window", "show", "update", "fit",
                                   "report 2x2", "show", "update", "fit", "report 8x8"}));
    EXPECT_EQ(document.LastCapture, (ScreenRect{0, 0, 8, 8}));
    EXPECT_EQ(document.RawWidth(), 8);
}

// Every capture that took a picture goes to the history with the file auto-save wrote; a crop is
// an edit of the capture on show, and a cancelled capture took nothing.
TEST_F(CaptureSequenceTest, TheHistoryKeepsEachCaptureButNotACropOrACancelledOne) {
    document.Disk = 1;
    document.Filename = folder.file("snap1.bmp");
    for (int timer : {1, 2, 3, 4}) {
        // Widths 9 to 12 tell the four captures apart in the history.
        recorder.answers.push_back([timer] { return Confirmed({0, 0, 8 + timer, 6}, 0x30); });
        Fire(timer);
    }
    recorder.answers.push_back([] { return Confirmed({0, 0, 4, 3}, 0x30); });
    sequence.Crop();
    recorder.answers.push_back([] { return OverlayOutcome{}; });
    Fire(1);
    // With Disk off, the last capture is kept without a path.
    document.Disk = 0;
    recorder.answers.push_back([] { return Confirmed({0, 0, 5, 5}, 0x30); });
    Fire(1);
    // The crop and the cancelled capture add nothing, and each auto-saved capture is kept with the
    // file it was written to.
    EXPECT_EQ(recorder.kept,
              (Steps{"9x6 saved " + folder.file("snap1.bmp"), "10x6 saved " + folder.file("snap2.bmp"),
                     "11x6 saved " + folder.file("snap3.bmp"), "12x6 saved " + folder.file("snap4.bmp"), "5x5"}));
}

TEST_F(CaptureSequenceTest, CropReplacesTheRawCaptureKeepsTheRepeatRectangleAndRunsTheChainWithoutRestoring) {
    recorder.log.clear();
    // Before any capture there is nothing to crop, so not even the overlay opens.
    sequence.Crop();
    EXPECT_TRUE(recorder.log.empty()) << "nothing to crop before a capture";

    recorder.answers.push_back([] { return Confirmed({100, 100, 140, 130}, 9); });
    Fire(1);
    // The stamp is there to show that a crop drops the stamps.
    document.AddStamp(1, 1, "stamp.bmp");
    recorder.answers.push_back([] { return Confirmed({300, 220, 310, 225}, 3); });
    recorder.log.clear();
    sequence.Crop();
    // The overlay gets the 40x30 raw picture (140 - 100 by 130 - 100). Crop does not restore the
    // window, and the report gives the cut of 310 - 300 by 225 - 220.
    EXPECT_EQ(recorder.log, (Steps{"overlay crop 40x30 with picture", "update", "fit", "report 10x5"}));
    EXPECT_EQ(document.RawWidth(), 10);
    EXPECT_TRUE(document.Stamps().empty());
    // LastCapture keeps the original screen rectangle, so a later repeat takes the same area
    // again, not the crop's coordinates.
    EXPECT_EQ(document.LastCapture, (ScreenRect{100, 100, 140, 130}));

    recorder.log.clear();
    sequence.Crop();  // cancelled: nothing more
    // The next crop starts from the 10x5 result of the previous one.
    EXPECT_EQ(recorder.log, (Steps{"overlay crop 10x5 with picture"}));
}
}  // namespace

// With a write queue the name moves on at once, and the report waits for the file to be written:
// it comes when the GUI thread hears so.
TEST(QueuedCaptureSequence, TheReportWaitsForTheQueuedWrite) {
    TempDir folder;
    Recorder recorder;
    // Tasks posted to gui are held until the test runs them, which lets the test look at the state
    // between the write and its notice.
    HeldTasks gui;
    PictureWriteQueue queue(gui);
    DocumentPorts ports;
    ports.captureReport = &recorder;
    ports.writeQueue = &queue;
    CVistrelDoc document(MemoryProfileStore(), folder.path(), ports);
    document.Disk = 1;
    // Restore off keeps "show" out of the log.
    document.Restore = 0;
    document.Filename = folder.file("snap1.bmp");
    document.AddObserver(&recorder);
    CaptureSequence sequence(document, recorder, recorder, &recorder);

    recorder.answers.push_back([] { return Confirmed({10, 20, 30, 25}, 0x40); });
    sequence.TimerFired(1);
    // The write is only queued, so the steps stop after fit, with no report yet.
    EXPECT_EQ(recorder.log, (Steps{"stop 1", "overlay region", "update", "fit"}));
    // The name has already moved on, even though snap1.bmp may not be written yet.
    EXPECT_EQ(document.Filename, folder.file("snap2.bmp"));
    // Running the first held task delivers the write's notice, and only then does the report
    // arrive with the saved path.
    gui.RunFirst(1);
    EXPECT_EQ(recorder.log.back(), "report 20x5 saved " + folder.file("snap1.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder.file("snap1.bmp")));
    document.RemoveObserver(&recorder);
}

// Where a capture's picture lay on the desktop: the overlay area's origin plus the chosen corner,
// cut to the area as the picture is; unknown where the backend does not say, and forgotten once
// the picture is cropped or another comes in.
TEST_F(CaptureSequenceTest, TheCapturesDesktopPlaceIsKeptUntilAnotherPictureOrACrop) {
    // Each case gives the chosen rectangle, the overlay area's origin as the backend reports it,
    // and the place CapturePlace must then return.
    struct Case {
        ScreenRect chosen;
        std::optional<ScreenPoint> origin;
        std::optional<ScreenPoint> place;
    };
    // The first case is origin (1280, 0) plus corner (10, 20), giving (1290, 20). In the second,
    // the corner (-8, -8) is cut to the area's (0, 0), so the place is the origin (0, 100). The
    // third has no origin and so no place.
    for (const Case& c : std::vector<Case>{
             {{10, 20, 30, 25}, ScreenPoint{1280, 0}, ScreenPoint{1290, 20}},
             {{-8, -8, 648, 488}, ScreenPoint{0, 100}, ScreenPoint{0, 100}},
             {{10, 20, 30, 25}, std::nullopt, std::nullopt},
         }) {
        recorder.answers.push_back([c] {
            OverlayOutcome outcome = Confirmed(c.chosen, 1);
            outcome.areaOrigin = c.origin;
            return outcome;
        });
        Fire(1);
        EXPECT_EQ(document.CapturePlace(), c.place) << c.chosen.left << "," << c.chosen.top;
    }

    recorder.answers.push_back([] {
        OverlayOutcome outcome = Confirmed({100, 100, 140, 130}, 9);
        outcome.areaOrigin = ScreenPoint{0, 0};
        return outcome;
    });
    Fire(1);
    ASSERT_TRUE(document.CapturePlace());
    recorder.answers.push_back([] { return Confirmed({300, 220, 310, 225}, 3); });
    sequence.Crop();
    // Once cropped, the picture no longer matches its desktop place, so the place is dropped.
    EXPECT_FALSE(document.CapturePlace()) << "a crop";

    recorder.answers.push_back([] {
        OverlayOutcome outcome = Confirmed({100, 100, 140, 130}, 9);
        outcome.areaOrigin = ScreenPoint{0, 0};
        return outcome;
    });
    Fire(1);
    const RgbImage pasted = MakeRgbImage(4, 4);
    // Replacing the picture from outside a capture also forgets the place, and the replacement
    // itself must be accepted.
    EXPECT_TRUE(document.ReplaceRawImage(pasted));
    EXPECT_FALSE(document.CapturePlace()) << "a paste or an opened file";
}

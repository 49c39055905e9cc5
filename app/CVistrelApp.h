#pragma once
// The application object: one running program per user, the settings store, the one document
// and the main window, started in that order and taken down in the reverse one.

#include "app/CaptureFeedback.h"
#include "app/QtAnnotationPainter.h"
#include "app/QtClipboardPort.h"
#include "app/QtMessageSink.h"
#include "app/QtTaskPoster.h"
#include "app/QtWaitCursor.h"
#include "app/SingleInstance.h"
#include "platform/QtMarkPainter.h"

#include <memory>

class CMainFrame;
class CVistrelDoc;
class EndRequests;
class HistoryRecorder;
class PictureWriteQueue;
class QtProfileStore;
class SettingsKeeper;

class CVistrelApp {
public:
    CVistrelApp();
    ~CVistrelApp();
    CVistrelApp(const CVistrelApp&) = delete;
    CVistrelApp& operator=(const CVistrelApp&) = delete;

    // Start-up, then `command` (a capture action of the command line; 0 for none) once the
    // event loop runs; `inTray` keeps the main window hidden where the tray can show it. False for
    // a second start, which has handed the command (or, with none, the restore command) to the
    // running program and shows nothing.
    bool InitInstance(int command = 0, bool inTray = false);
    // Shutdown: the writes still queued end, the main window goes (its tray icon, hotkeys and
    // drag-out files with it), then the document writes every option back to the settings store.
    void ExitInstance();
    // Start-up, the event loop until an exit command, shutdown. The process's exit status.
    int Run(int command = 0, bool inTray = false);

    CMainFrame* MainFrame() const { return frame_.get(); }
    CVistrelDoc* Document() const { return document_.get(); }
    MessageSink& Messages() { return messages_; }

private:
    // A signal, the session manager or the toolkit asks the program to end: it ends as Exit does.
    void EndAsExitDoes();

    SingleInstance instance_;
    QtMessageSink messages_;
    QtClipboardPort clipboard_;
    QtWaitCursor waitCursor_;
    QtAnnotationPainter annotationPainter_;
    QtMarkPainter markPainter_;
    CaptureFeedback captureFeedback_;
    QtTaskPoster taskPoster_;
    std::unique_ptr<PictureWriteQueue> writeQueue_;
    std::unique_ptr<HistoryRecorder> history_;
    std::unique_ptr<QtProfileStore> store_;
    std::unique_ptr<CVistrelDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<SettingsKeeper> keeper_;
    std::unique_ptr<EndRequests> endRequests_;
    bool ending_ = false;
};

#include "app/CVistrelApp.h"

#include "app/CMainFrame.h"
#include "app/CSystemTray.h"
#include "app/CommandLine.h"
#include "app/EndRequests.h"
#include "app/SettingsKeeper.h"
#include "app/ToolbarIcons.h"
#include "document/CVistrelDoc.h"
#include "document/PictureWriteQueue.h"
#include "history/HistoryFolder.h"
#include "history/HistoryRecorder.h"
#include "platform/QtProfileStore.h"
#include "platform/Translations.h"
#include "settings/PicturesFolder.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QTimer>

namespace {
// How long a program started in the tray waits for a notification area to appear.
constexpr int kTrayWaitMilliseconds = 5000;
}  // namespace

CVistrelApp::CVistrelApp() = default;

CVistrelApp::~CVistrelApp() {
    ExitInstance();
}

bool CVistrelApp::InitInstance(int command, bool inTray) {
    InstallProgramTranslations(*QCoreApplication::instance());
    QApplication::setOrganizationName("Grabora");
    QApplication::setApplicationName("Grabora");
    // The window hides into the tray, and message boxes may close while it is hidden: only an
    // exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());

    if (!instance_.Claim()) {
        instance_.HandOver(command);
        return false;
    }

    store_ = std::make_unique<QtProfileStore>();
    writeQueue_ = std::make_unique<PictureWriteQueue>(taskPoster_);
    history_ = std::make_unique<HistoryRecorder>(UserHistoryFolder(), *writeQueue_);

    DocumentPorts ports;
    ports.messages = &messages_;
    ports.clipboard = &clipboard_;
    ports.waitCursor = &waitCursor_;
    ports.painter = &annotationPainter_;
    ports.markPainter = &markPainter_;
    ports.captureReport = &captureFeedback_;
    ports.writeQueue = writeQueue_.get();
    ports.history = history_.get();
    document_ = std::make_unique<CVistrelDoc>(*store_, UserPicturesFolder(), ports);
    history_->Attach(*document_);
    // The login entry (the Autostart option) starts the program with --tray.
    const bool startInTray = document_->StartTray != 0 || inTray;

    frame_ = std::make_unique<CMainFrame>(*document_);
    messages_.SetParentWindow(frame_.get());
    captureFeedback_.Attach(frame_.get(), frame_->Tray(), *document_);
    QObject::connect(frame_.get(), &CMainFrame::exitRequested, qApp, [this] {
        ending_ = true;
        QCoreApplication::quit();
    });
    keeper_ = std::make_unique<SettingsKeeper>(*document_, *store_, messages_);
    endRequests_ = std::make_unique<EndRequests>();
    QObject::connect(endRequests_.get(), &EndRequests::requested, frame_.get(), [this] { EndAsExitDoes(); });

    // A later start asks for the window back or for a capture action; nothing else is taken.
    QObject::connect(&instance_, &SingleInstance::commandReceived, frame_.get(), [this](int id) {
        if (IsStartCommand(id)) frame_->RouteCommand(id);
    });
    instance_.Listen();

    if (!startInTray) {
        frame_->show();
    } else {
        // Started hidden but no notification area has come (a desktop without a tray): the window
        // shows itself rather than leave a program nobody can reach.
        QTimer::singleShot(kTrayWaitMilliseconds, frame_.get(), [this] {
            if (!frame_->Tray()->Shown() && frame_->isHidden()) frame_->RouteCommand(CommandId::RestoreWindow);
        });
    }
    if (command && IsStartCommand(command))
        QTimer::singleShot(0, frame_.get(), [this, command] { frame_->RouteCommand(command); });
    return true;
}

void CVistrelApp::EndAsExitDoes() {
    if (ending_ || !frame_) return;
    frame_->RouteCommand(CommandId::Exit);
}

void CVistrelApp::ExitInstance() {
    writeQueue_.reset();
    history_.reset();
    endRequests_.reset();
    frame_.reset();
    keeper_.reset();
    if (document_ && store_) document_->Save(*store_);
    document_.reset();
    // Destroying the store writes the file.
    store_.reset();
}

int CVistrelApp::Run(int command, bool inTray) {
    if (!InitInstance(command, inTray)) return 0;
    const int status = QApplication::exec();
    ExitInstance();
    return status;
}

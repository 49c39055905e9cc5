#include "app/CVistrelApp.h"

#include "app/CMainFrame.h"
#include "shell/CommandIds.h"
#include "platform/QtProfileStore.h"
#include "app/ToolbarIcons.h"
#include "document/CVistrelDoc.h"
#include "platform/Translations.h"
#include "settings/ProgramFolder.h"

#include <QApplication>

CVistrelApp::CVistrelApp() = default;

CVistrelApp::~CVistrelApp() {
    ExitInstance();
}

bool CVistrelApp::InitInstance() {
    InstallProgramTranslations(*QCoreApplication::instance());
    QApplication::setOrganizationName("Grabora");
    QApplication::setApplicationName("Grabora");
    // The window hides into the tray, and message boxes may close while it is hidden: only an
    // exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());

    if (!instance_.Claim()) {
        instance_.HandOver(CommandId::RestoreWindow);
        return false;
    }

    store_ = std::make_unique<QtProfileStore>();
    // The login entry (Settings/Autostart) starts the program with --tray.
    const bool startInTray = store_->GetInt("Settings", "StartTray", 0) != 0 ||
                             QCoreApplication::arguments().contains(QStringLiteral("--tray"));

    DocumentPorts ports;
    ports.messages = &messages_;
    ports.clipboard = &clipboard_;
    ports.waitCursor = &waitCursor_;
    ports.painter = &annotationPainter_;
    document_ = std::make_unique<CVistrelDoc>(*store_, ProgramFolder(), ports);

    frame_ = std::make_unique<CMainFrame>(*document_);
    messages_.SetParentWindow(frame_.get());
    QObject::connect(frame_.get(), &CMainFrame::exitRequested, qApp, &QCoreApplication::quit);

    // The second start only ever asks for the window back.
    QObject::connect(&instance_, &SingleInstance::commandReceived, frame_.get(), [this](int id) {
        if (id == CommandId::RestoreWindow) frame_->RouteCommand(id);
    });
    instance_.Listen();

    if (!startInTray) frame_->show();
    return true;
}

void CVistrelApp::ExitInstance() {
    frame_.reset();
    if (document_ && store_) document_->Save(*store_);
    document_.reset();
    // Destroying the store writes the file.
    store_.reset();
}

int CVistrelApp::Run() {
    if (!InitInstance()) return 0;
    const int status = QApplication::exec();
    ExitInstance();
    return status;
}

#include "app/CVistrelApp.h"
#include "app/CommandLine.h"
#include "app/Diagnosis.h"
#include "app/ProgramEntry.h"
#include "app/SingleInstance.h"
#include "codec/TextCatalogue.h"
#include "platform/DisplaySession.h"
#include "platform/Translations.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr const char* kNoDisplayText =
    QT_TRANSLATE_NOOP("Grabora", "Grabora 需要图形界面 (WAYLAND_DISPLAY 或 DISPLAY 均未设置)，无法启动。");

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int GraboraRunProgram(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before any display is opened, so they work on a machine without one.
    LoadProgramTranslations();
    const CommandLine line = ParseCommandLine(arguments);
    switch (line.action) {
        case StartAction::Help: Print(stdout, UsageText()); return 0;
        case StartAction::Version: Print(stdout, VersionText()); return 0;
        case StartAction::Mistake: Print(stderr, MistakeLine(line.mistake) + '\n'); return kCommandLineMistakeStatus;
        case StartAction::Diagnose: return RunDiagnosis(argv[0]);
        case StartAction::Run: break;
    }
    if (CurrentDisplaySession() == DisplaySession::None) {
        Print(stderr, TranslatedText(kTextContext, kNoDisplayText) + '\n');
        return 1;
    }
    // The launcher hands an action over only to a program that listens already; one that holds the
    // lock but does not listen yet takes nothing, as a second program must not start. Either way a
    // later start ends here, before the toolkit's start-up (the display connection, the platform's
    // plugins).
    if (SingleInstance::HandOverToRunning(line.command)) return 0;
    // The program ends by its exit commands; its argument list has been read above.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    CVistrelApp app;
    return app.Run(line.command, line.inTray);
}

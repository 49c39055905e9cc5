// What grabora-cli needs of Qt Core, as a module of its own that the tool loads only for a command
// or a message that needs it: the translation catalogue, the stored settings (--from-settings) and
// the desktop's screenshot portal (capture in a Wayland session). Converting files with the
// defaults and --set loads none of Qt.

#include "capture/ScreenSource.h"
#include "platform/DisplaySession.h"
#include "platform/PortalScreenshot.h"
#include "platform/QtProfileStore.h"
#include "platform/Translations.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {
// Loaded once, on the first entry that may show a text; the portal's messages come through it too.
void LoadCatalogueOnce() {
    static const bool loaded = (LoadProgramTranslations(), true);
    (void)loaded;
}
}  // namespace

// `source` of `context` in the user's language, or as written when the catalogue has none.
// Thread-safe: files are processed side by side.
extern "C" __attribute__((visibility("default"))) void GraboraTranslateText(const char* context, const char* source,
                                                                            std::string& text) {
    LoadCatalogueOnce();
    text = TranslatedText(context, source).toStdString();
}

// The user's settings store; the caller owns it.
extern "C" __attribute__((visibility("default"))) ProfileStore* GraboraCreateSettingsStore() {
    return new QtProfileStore;
}

// In a Wayland session, waits `delayMilliseconds` and reads the whole desktop through the portal
// into `result`; false, with nothing done, in any other session.
extern "C" __attribute__((visibility("default"))) bool GraboraReadWaylandDesktop(int64_t delayMilliseconds,
                                                                                 ScreenReadResult& result) {
    if (CurrentDisplaySession() != DisplaySession::Wayland) return false;
    LoadCatalogueOnce();
    // The portal's answer arrives through an event loop.
    int argc = 1;
    char name[] = "grabora-cli";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) application = std::make_unique<QCoreApplication>(argc, argv);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
    result = PortalScreenshot().ReadWholeDesktop();
    return true;
}

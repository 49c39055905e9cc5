/*
 * Hands out one application object through a weak pointer. While any engine holds it, callers get
 * the same object; after the last holder lets go, the next caller makes a new one.
 */
#include "platform/ModuleApplication.h"

namespace {

// The arguments outlive the application object, as Qt requires.
int argumentCount = 1;
char programName[] = "grabora-cli";
char* arguments[] = {programName, nullptr};

}  // namespace

std::shared_ptr<QGuiApplication> SharedModuleApplication() {
    static std::weak_ptr<QGuiApplication> shared;
    if (std::shared_ptr<QGuiApplication> existing = shared.lock()) return existing;
    // Another application already in the process, such as the tests', makes this return null.
    if (QGuiApplication::instance()) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = std::make_shared<QGuiApplication>(argumentCount, arguments);
    shared = application;
    return application;
}

// grabora: hands a capture action to the running program, or loads the program and runs it. A
// later start is what a desktop shortcut runs, so it loads nothing but the C++ runtime: reading the
// command line, the display variables and one local socket need no toolkit.

#include "app/ProgramEntry.h"
#include "platform/DisplaySession.h"
#include "platform/ToolModule.h"
#include "shell/HandOver.h"
#include "shell/StartCommandLine.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Only a start that the program would hand over anyway; help, mistakes and a missing display are
// answered by the program in the user's language.
bool HandedOver(int argc, char** argv) {
    const StartLine line = ParseStartLine(std::vector<std::string>(argv + 1, argv + argc));
    return line.action == StartAction::Run && CurrentDisplaySession() != DisplaySession::None &&
           SendHandOver(line.command);
}

int RunProgram(int argc, char** argv) {
    const ToolModule module = OpenToolModule(GRABORA_APP_MODULE_NAME);
    const auto entry =
        module.handle ? reinterpret_cast<ProgramEntry>(dlsym(module.handle, kProgramEntryName)) : nullptr;
    if (entry) return entry(argc, argv);
    // No catalogue without the program's module: the system's own words for what is wrong.
    const char* loaderReason = module.handle ? dlerror() : nullptr;
    const std::string reason = module.path.empty() ? std::string(GRABORA_APP_MODULE_NAME) + ": " + std::strerror(ENOENT)
                               : loaderReason      ? loaderReason
                                                   : module.reason;
    std::fprintf(stderr, "grabora: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (HandedOver(argc, argv)) return 0;
    return RunProgram(argc, argv);
}

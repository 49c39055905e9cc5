/*
 * Finds a module beside the executable first, then in the installed modules folder relative to the
 * executable, and opens the first file that exists with dlopen. The executable's folder comes from
 * /proc/self/exe; when that link cannot be read there are no candidates, and the result has an
 * empty path.
 */
#include "platform/ToolModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {
std::vector<std::filesystem::path> ModuleCandidates(const char* fileName) {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = executable.parent_path();
    // The installed folder is joined onto the executable's folder, so it is found relative to
    // wherever the executable lives.
    return {folder / fileName, folder / GRABORA_MODULES_INSTALLED_DIR / fileName};
}
}  // namespace

ToolModule OpenToolModule(const char* fileName) {
    ToolModule module;
    for (const std::filesystem::path& candidate : ModuleCandidates(fileName)) {
        std::error_code ec;
        // The first file that exists decides the result. If it fails to load, the second place is
        // not tried.
        if (!std::filesystem::exists(candidate, ec)) continue;
        module.path = candidate.string();
        // RTLD_NOW resolves every symbol now, so a module with a missing symbol fails here rather
        // than at its first call.
        module.handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module.handle) {
            const char* reason = dlerror();
            if (reason) module.reason = reason;
        }
        return module;
    }
    return module;
}

#include "platform/ToolModule.h"

#include <dlfcn.h>

#include <filesystem>

std::vector<std::string> ToolModulePlaces(const char* fileName) {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = executable.parent_path();
    return {(folder / fileName).string(), (folder / GRABORA_MODULES_INSTALLED_DIR / fileName).string()};
}

ToolModule OpenToolModule(const char* fileName) {
    ToolModule module;
    for (const std::string& candidate : ToolModulePlaces(fileName)) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) continue;
        module.path = candidate;
        module.handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module.handle) {
            const char* reason = dlerror();
            if (reason) module.reason = reason;
        }
        return module;
    }
    return module;
}

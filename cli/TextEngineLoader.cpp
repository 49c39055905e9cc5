#include "cli/TextEngineLoader.h"

#include "cli/CliTexts.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {
using CreateTextEngine = TextRasteriser* (*)();

std::vector<std::filesystem::path> ModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = executable.parent_path();
    return {folder / GRABORA_TEXT_MODULE_NAME, folder / GRABORA_TEXT_MODULE_INSTALLED_DIR / GRABORA_TEXT_MODULE_NAME};
}
}  // namespace

std::unique_ptr<TextRasteriser> LoadTextEngine(std::string& error) {
    error = CliText(CliTexts::tr("no text engine module found beside the program"));
    for (const std::filesystem::path& candidate : ModuleCandidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            error = reason ? reason : CliText(CliTexts::tr("the text engine module could not be loaded"));
            return nullptr;
        }
        auto create = reinterpret_cast<CreateTextEngine>(dlsym(module, "GraboraCreateTextEngine"));
        if (!create) {
            error = CliText(CliTexts::tr("%1: no text engine in the module"), {candidate.string()});
            return nullptr;
        }
        return std::unique_ptr<TextRasteriser>(create());
    }
    return nullptr;
}

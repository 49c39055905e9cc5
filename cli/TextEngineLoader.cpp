#include "cli/TextEngineLoader.h"

#include "cli/CliTexts.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace {
std::vector<std::filesystem::path> ModuleCandidates() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = executable.parent_path();
    return {folder / GRABORA_TEXT_MODULE_NAME, folder / GRABORA_TEXT_MODULE_INSTALLED_DIR / GRABORA_TEXT_MODULE_NAME};
}

// What the module's entry point `entry` makes, or null with the reason in `error`; `missing`
// says, with %1 for the module's path, that the module has no such entry. The module stays
// loaded to the end.
template <typename Made>
std::unique_ptr<Made> MadeByModule(const char* entry, const QString& missing, std::string& error) {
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
        auto create = reinterpret_cast<Made* (*)()>(dlsym(module, entry));
        if (!create) {
            error = CliText(missing, {candidate.string()});
            return nullptr;
        }
        return std::unique_ptr<Made>(create());
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<TextRasteriser> LoadTextEngine(std::string& error) {
    return MadeByModule<TextRasteriser>("GraboraCreateTextEngine", CliTexts::tr("%1: no text engine in the module"),
                                        error);
}

std::unique_ptr<MarkPainter> LoadMarkPainter(std::string& error) {
    return MadeByModule<MarkPainter>("GraboraCreateMarkPainter", CliTexts::tr("%1: no mark painter in the module"),
                                     error);
}

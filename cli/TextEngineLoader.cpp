/*
 * Builds the caption's text engine and the mark painter by opening the text module and calling a
 * factory entry it exports, then takes ownership of what the factory returns. Each of the three
 * failures ends with null and its own message in error: no module file, a failed open, or a
 * missing entry.
 */
#include "cli/TextEngineLoader.h"

#include "cli/CliTexts.h"
#include "codec/TextCatalogue.h"
#include "platform/ToolModule.h"

#include <dlfcn.h>

namespace {
// What the module's entry point `entry` makes, or null with the reason in `error`; `missing`
// says, with %1 for the module's path, that the module has no such entry.
template <typename Made>
std::unique_ptr<Made> MadeByModule(const char* entry, const char* missing, std::string& error) {
    // Opened on every call rather than kept in a static, unlike the Qt Core module.
    const ToolModule module = OpenToolModule(GRABORA_TEXT_MODULE_NAME);
    if (module.path.empty()) {
        error = CliText(CliTexts::tr("no text engine module found beside the program"));
        return nullptr;
    }
    if (!module.handle) {
        error = !module.reason.empty() ? module.reason
                                       : CliText(CliTexts::tr("the text engine module could not be loaded"));
        return nullptr;
    }
    auto create = reinterpret_cast<Made* (*)()>(dlsym(module.handle, entry));
    if (!create) {
        // The missing text is translated only here, which is why callers mark it with
        // GRABORA_TRANSLATE_NOOP instead of translating it themselves.
        error = CliText(CliTexts::tr(missing), {module.path});
        return nullptr;
    }
    return std::unique_ptr<Made>(create());
}
}  // namespace

std::unique_ptr<TextRasteriser> LoadTextEngine(std::string& error) {
    return MadeByModule<TextRasteriser>("GraboraCreateTextEngine",
                                        GRABORA_TRANSLATE_NOOP("CliTexts", "%1: no text engine in the module"), error);
}

std::unique_ptr<MarkPainter> LoadMarkPainter(std::string& error) {
    return MadeByModule<MarkPainter>("GraboraCreateMarkPainter",
                                     GRABORA_TRANSLATE_NOOP("CliTexts", "%1: no mark painter in the module"), error);
}

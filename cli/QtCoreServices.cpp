/*
 * Reaches the Qt Core module's three exported entries by name through dlsym. The module is opened
 * once, on the first lookup, and every later lookup reuses that result. When an entry is absent,
 * each service falls back in its own way: translation returns the source text as written, while
 * the settings store and the desktop read report the cause through ModuleProblem.
 */
#include "cli/QtCoreServices.h"

#include "cli/CliTexts.h"
#include "codec/TextCatalogue.h"
#include "platform/ToolModule.h"

#include <dlfcn.h>

namespace {
const ToolModule& QtCoreModule() {
    static const ToolModule module = OpenToolModule(GRABORA_QTCORE_MODULE_NAME);
    return module;
}

template <typename Entry>
Entry ModuleEntry(const char* name) {
    const ToolModule& module = QtCoreModule();
    // Null when the module did not open, so callers only need to test the entry itself.
    return module.handle ? reinterpret_cast<Entry>(dlsym(module.handle, name)) : nullptr;
}

// Why the module gives nothing: its file missing, the loader's reason, or an entry missing.
std::string ModuleProblem() {
    const ToolModule& module = QtCoreModule();
    if (module.path.empty())
        return CliText(CliTexts::tr("%1 is not installed beside the program"), {GRABORA_QTCORE_MODULE_NAME});
    // The loader's own reason is preferred; without one, a generic line names the module's path.
    if (!module.handle && !module.reason.empty()) return module.reason;
    return CliText(CliTexts::tr("%1 could not be loaded"), {module.path});
}

std::string CoreText(const char* source) {
    return CatalogueText(kTextContext, source);
}
}  // namespace

std::string CatalogueText(const char* context, const char* source) {
    using Translate = void (*)(const char*, const char*, std::string&);
    // Looked up once; later calls, including those from worker threads, reuse the same pointer.
    static const Translate translate = ModuleEntry<Translate>("GraboraTranslateText");
    if (!translate) return source;
    std::string text;
    translate(context, source, text);
    return text;
}

void TranslateCoreTextsOnDemand() {
    SetTextTranslator(&CoreText);
}

std::unique_ptr<ProfileStore> OpenStoredSettings(std::string& error) {
    const auto create = ModuleEntry<ProfileStore* (*)()>("GraboraCreateSettingsStore");
    if (!create) {
        error = ModuleProblem();
        return nullptr;
    }
    return std::unique_ptr<ProfileStore>(create());
}

std::optional<ScreenReadResult> ReadWaylandDesktop(int64_t delayMilliseconds) {
    const auto read = ModuleEntry<bool (*)(int64_t, ScreenReadResult&)>("GraboraReadWaylandDesktop");
    // A missing module still yields a result that carries the reason, which tells it apart from a
    // session that is not Wayland and so gives nothing.
    if (!read) return ScreenReadResult{std::nullopt, ModuleProblem()};
    ScreenReadResult result;
    if (!read(delayMilliseconds, result)) return std::nullopt;
    return result;
}

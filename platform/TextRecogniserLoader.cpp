/*
 * Loads the text recogniser module and creates the recogniser through the module's entry point,
 * returning either the recogniser or a translated message. Three failures are told apart: no file
 * was found (the message lists the places searched), a file was found but would not load (with the
 * loader's reason), or the file lacks the entry symbol.
 */
#include "platform/TextRecogniserLoader.h"

#include "codec/TextCatalogue.h"
#include "platform/ToolModule.h"

#include <dlfcn.h>

namespace {

std::string Joined(const std::vector<std::string>& places) {
    std::string joined;
    // Joins the places with commas: {"a", "b"} gives "a, b".
    for (const std::string& place : places) joined += (joined.empty() ? "" : ", ") + place;
    return joined;
}

}  // namespace

const char* TextRecogniserModuleFile() {
    return GRABORA_OCR_MODULE_NAME;
}

LoadedRecogniser LoadTextRecogniser(const char* fileName) {
    LoadedRecogniser loaded;
    const ToolModule module = OpenToolModule(fileName);
    if (module.path.empty()) {
        loaded.message =
            WithValues(Translated(GRABORA_TRANSLATE_NOOP("Grabora", "找不到文字识别模块 %1（查找了 %2）。")),
                       {fileName, Joined(ToolModulePlaces(fileName))});
        return loaded;
    }
    if (!module.handle) {
        loaded.message = WithValues(Translated(GRABORA_TRANSLATE_NOOP("Grabora", "无法载入文字识别模块 %1：%2")),
                                    {module.path, module.reason});
        return loaded;
    }
    // The entry point takes nothing and returns a new recogniser, which loaded.recogniser then
    // owns.
    auto create = reinterpret_cast<TextRecogniser* (*)()>(dlsym(module.handle, kTextRecogniserEntry));
    if (!create) {
        loaded.message =
            WithValues(Translated(GRABORA_TRANSLATE_NOOP("Grabora", "%1 不是文字识别模块。")), {module.path});
        return loaded;
    }
    loaded.recogniser.reset(create());
    return loaded;
}

#include "codec/TextCatalogue.h"

namespace {
TextTranslator g_translator = nullptr;
}

void SetTextTranslator(TextTranslator translator) {
    g_translator = translator;
}

std::string Translated(const char* source) {
    return g_translator ? g_translator(source) : std::string(source);
}

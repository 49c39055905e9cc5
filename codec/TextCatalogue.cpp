/*
 * Holds one process-wide translator pointer that Translated consults, falling back to the source
 * text. It also fills numbered placeholders in a single pass.
 */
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

std::string WithValues(const std::string& text, std::initializer_list<std::string> values) {
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A following digit '1' maps to index 0. A trailing '%', or a character below '1'
        // (wrapping in size_t), fails the bound check, so the '%' is copied as it is.
        const size_t number = i + 1 < text.size() ? size_t(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && number < values.size()) {
            filled += values.begin()[number];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

#include "cli/CliTexts.h"

#include "codec/TextCatalogue.h"
#include "platform/Translations.h"

QString CliTexts::tr(const char* source) {
    return TranslatedText("CliTexts", source);
}

std::string CliText(const QString& text, std::initializer_list<std::string> values) {
    return WithValues(text.toStdString(), values);
}

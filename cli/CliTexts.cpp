#include "cli/CliTexts.h"

#include "platform/Translations.h"

#include <QStringList>

QString CliTexts::tr(const char* source) {
    return TranslatedText("CliTexts", source);
}

std::string CliText(const QString& text, std::initializer_list<std::string> values) {
    // Filled in one pass, so a value that itself holds "%2" stays as it is.
    QStringList texts;
    for (const std::string& value : values) texts << QString::fromStdString(value);
    switch (texts.size()) {
        case 0: return text.toStdString();
        case 1: return text.arg(texts[0]).toStdString();
        case 2: return text.arg(texts[0], texts[1]).toStdString();
        default: return text.arg(texts[0], texts[1], texts[2]).toStdString();
    }
}

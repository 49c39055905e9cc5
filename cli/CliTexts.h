#pragma once
// The tool's own texts are English in the code and go through the catalogue context
// "CliTexts" (grabora_zh_CN.ts holds their Chinese); the core's texts, Chinese in the code,
// come through its own catalogue. No application object is needed for either.

#include <QString>

#include <initializer_list>
#include <string>

namespace CliTexts {
QString tr(const char* source);
}

// A translated text with its %1, %2, ... filled in with values (UTF-8), as UTF-8.
std::string CliText(const QString& text, std::initializer_list<std::string> values = {});

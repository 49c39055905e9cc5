#pragma once
// The tool's own texts are English in the code and go through the catalogue context
// "CliTexts" (grabora_zh_CN.ts holds their Chinese); the core's texts, Chinese in the code,
// come through its own catalogue. Both are looked up in the catalogue, loaded with Qt Core on the
// first text shown (QtCoreServices.h).

#include <initializer_list>
#include <string>

namespace CliTexts {
std::string tr(const char* source);
}

// A translated text with its %1, %2, ... filled in with values (UTF-8), as UTF-8.
std::string CliText(const std::string& text, std::initializer_list<std::string> values = {});

#pragma once
// The user-visible texts of the core are the program's Chinese texts. They are marked for the
// translation catalogue where they are written and looked up where they are shown, through a
// translator that the program installs at start-up (none: the texts stay as written).

#include <initializer_list>
#include <string>

// Marks a text for the catalogue (the tools collect it under kTextContext); it stays as written.
#define GRABORA_TRANSLATE_NOOP(context, text) text

inline constexpr const char* kTextContext = "Grabora";

// Looks a marked text up in the catalogue; returns UTF-8. Must be thread-safe: the command-line
// tool processes files side by side.
using TextTranslator = std::string (*)(const char* source);

// Installed once, before any thread starts; null uninstalls.
void SetTextTranslator(TextTranslator translator);

// The text in the user's language, or as written when no translator is installed or it has none.
std::string Translated(const char* source);

// `text` with %1 ... %9 replaced by the values, in one pass: a value that itself holds "%2" stays
// as it is. A translation may put the placeholders in another order.
std::string WithValues(const std::string& text, std::initializer_list<std::string> values);

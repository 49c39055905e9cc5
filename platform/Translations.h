#pragma once
// Loading the translation catalogue for the user's language (Qt Core only, so that the
// command-line tool can use it without Qt's GUI libraries).

#include "settings/UiLanguage.h"

#include <QString>

class QTranslator;

// The catalogue file of a language, "grabora_en.qm" or "grabora_zh_CN.qm".
QString CatalogueFileName(UiLanguage language);

// Loads the catalogue of the environment's language from `folder` (by default the shipped
// translations folder) into ProgramTranslator() and points the core's texts at it. A missing or
// damaged file leaves every text as written, silently. Returns the language.
UiLanguage LoadProgramTranslations(const QString& folder = QString());

// The program's catalogue; empty until loaded. Lives as long as the process.
QTranslator& ProgramTranslator();

// A text of `context` in the user's language through ProgramTranslator(), without needing an
// application object; the source itself when the catalogue has none.
QString TranslatedText(const char* context, const char* source);

class QCoreApplication;

// Loads the program's catalogue and installs it into the application, with Qt's own texts (its
// file, colour and print dialogs) in Chinese when the language is Chinese. Returns the language.
UiLanguage InstallProgramTranslations(QCoreApplication& application);

#pragma once
// The language of the user interface, as the environment asks for it: the program's own
// texts are Chinese, and Chinese locales keep them; every other locale gets English.

#include <functional>

enum class UiLanguage { Chinese, English };

// Looks a variable up; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The message locale is the first set, non-empty one of LC_ALL, LC_MESSAGES and LANG. The C
// and POSIX locales (also when nothing is set) give English, whatever LANGUAGE says, as gettext
// does; otherwise (C.UTF-8 included, as for gettext) LANGUAGE's first entry, when it has one,
// decides before the locale. "zh", "zh_CN.UTF-8", "zh_TW@…" and the like are Chinese; anything
// else, garbage included, English.
UiLanguage UiLanguageFrom(const EnvironmentLookup& lookup);

// The same for the process's own environment.
UiLanguage UiLanguageFromEnvironment();

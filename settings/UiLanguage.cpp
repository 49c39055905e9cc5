/*
 * Picks the interface language from locale variables fetched through an injected lookup, so tests
 * can supply their own environment; UiLanguageFromEnvironment passes getenv.
 */
#include "settings/UiLanguage.h"

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value ? value : "";
}

// The language part ends at the territory, codeset or modifier: "zh", "zh_CN", "zh.GBK", "zh@x".
bool IsChinese(const std::string& locale) {
    if (locale.compare(0, 2, "zh") != 0) return false;
    // "zh" alone counts, and so does "zh-Hans"; "zhuang" does not.
    return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-';
}

}  // namespace

UiLanguage UiLanguageFrom(const EnvironmentLookup& lookup) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(lookup, name);
        if (!locale.empty()) break;
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") return UiLanguage::English;
    const std::string languages = Variable(lookup, "LANGUAGE");
    // With no colon, find returns npos and substr keeps the whole value: "zh_CN:en" gives "zh_CN",
    // while an empty LANGUAGE gives empty and the locale decides.
    const std::string first = languages.substr(0, languages.find(':'));
    return IsChinese(first.empty() ? locale : first) ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage UiLanguageFromEnvironment() {
    return UiLanguageFrom([](const char* name) { return std::getenv(name); });
}

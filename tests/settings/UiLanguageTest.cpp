/*
 * Tests how the interface language is chosen from locale variables without touching the real
 * environment: each case's map is served through a lookup function, and the result must be Chinese
 * or English as the table says. The cases cover LC_ALL over LC_MESSAGES over LANG, empty values
 * counting as unset, LANGUAGE's first entry overriding the locale, and the C and POSIX locales
 * ignoring LANGUAGE while C.UTF-8 does not.
 */
#include "settings/UiLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Adapts a map to the name-to-string lookup that UiLanguageFrom takes; a name not in the map
// yields null, which is how an unset variable reads. The returned pointers point into the map,
// which outlives the call.
UiLanguage LanguageFor(const std::map<std::string, std::string>& variables) {
    return UiLanguageFrom([&](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    });
}

}  // namespace

TEST(UiLanguage, FollowsTheMessageLocaleAndLanguageList) {
    const UiLanguage zh = UiLanguage::Chinese, en = UiLanguage::English;
    const struct {
        std::map<std::string, std::string> variables;
        UiLanguage expected;
    } cases[] = {
        {{}, en},
        {{{"LANG", "zh_CN.UTF-8"}}, zh},
        {{{"LANG", "zh_TW.Big5"}}, zh},
        {{{"LANG", "zh"}}, zh},
        {{{"LANG", "zh_CN.GBK@stroke"}}, zh},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "de_DE.UTF-8"}}, en},
        {{{"LANG", "C"}}, en},
        {{{"LANG", "C.UTF-8"}}, en},
        {{{"LANG", "POSIX"}}, en},
        {{{"LANG", "zhx_CN"}}, en},                   // not a Chinese language tag
        {{{"LANG", "\xff\xfe garbage;rm -rf"}}, en},  // garbage is simply not Chinese
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, zh},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, en},
        {{{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, zh},  // an empty variable counts as unset
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, zh},
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "fr:zh_CN"}}, en},  // LANGUAGE's first choice wins
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", ":"}}, zh},         // no first entry: the locale decides
        {{{"LANG", "C"}, {"LANGUAGE", "zh_CN"}}, en},               // the C locale ignores LANGUAGE
        {{{"LANG", "POSIX"}, {"LANGUAGE", "zh_CN"}}, en},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "zh_CN"}}, zh},  // but C.UTF-8 does not, as for gettext
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de:zh_CN"}}, en},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Puts the case's variables into the failure message, since the table entries carry no
        // names of their own.
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(LanguageFor(c.variables), c.expected) << shown;
    }
}

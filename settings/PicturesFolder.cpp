/*
 * Finds the pictures folder by reading user-dirs.dirs line by line, unquoting and expanding each
 * XDG_PICTURES_DIR value. It falls back to Pictures under home when the file is absent or its last
 * value is unusable. AutoSavePathOf then places relative auto-save names in that folder.
 */
#include "settings/PicturesFolder.h"

#include "settings/ProgramFolder.h"

#include <fstream>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text) {
    // Carriage returns count as blanks, so a file with CRLF line ends still matches the key.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A shell-style value: double quotes dropped, a backslash keeps the character after it.
std::string Unquoted(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // The backslash is dropped only when a character other than the closing quote follows it.
        // The quoted value a\"b thus yields a"b, while a backslash just before the closing quote
        // is kept.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

// "$HOME/x" or "${HOME}/x" with the home folder put in; an absolute path as it is; anything else
// is no folder.
std::optional<std::string> Expanded(const std::string& value, const std::string& home) {
    for (const char* prefix : {"${HOME}", "$HOME"}) {
        const std::string start = prefix;
        if (value.compare(0, start.size(), start) != 0) continue;
        const std::string rest = value.substr(start.size());
        // After the prefix only nothing or a slash may follow, so "$HOMEDIR/x" is not taken as
        // home-relative.
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        return home + rest;
    }
    if (!value.empty() && value.front() == '/') return value;
    return std::nullopt;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::optional<std::string> FileText(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string PicturesFolderFromUserDirs(const std::optional<std::string>& userDirs, const std::string& home) {
    std::optional<std::string> folder;
    std::istringstream lines(userDirs.value_or(""));
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        if (line.compare(0, key.size(), key) != 0) continue;
        // The shell reads the file, so a later assignment wins, also an unusable one.
        folder = Expanded(Unquoted(line.substr(key.size())), home);
    }
    if (!folder) return home + "/Pictures";
    return WithoutTrailingSeparators(*folder);
}

std::string UserPicturesFolder() {
    return PicturesFolderFromUserDirs(FileText(UserConfigFolder() + "/user-dirs.dirs"), HomeFolder());
}

std::string AutoSavePathOf(const std::string& name, const std::string& picturesFolder) {
    // An empty name gives the pictures folder with a trailing slash.
    if (!name.empty() && name.front() == '/') return name;
    return picturesFolder + "/" + name;
}

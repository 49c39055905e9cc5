/*
 * Builds, writes and removes the login autostart desktop file, and puts kOwnMark in every file it
 * writes so that later changes touch only such files. Write and Remove both look at the path
 * without following a symlink, refuse any file lacking the mark, and report the system's reason
 * when they fail. Write also creates the parent folder and replaces the contents through
 * ReplaceFileContents.
 */
#include "settings/AutostartEntry.h"

#include "codec/TextCatalogue.h"
#include "settings/FileReplacement.h"
#include "settings/ProgramFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnMark = "X-Grabora-Autostart=true";
constexpr const char* kNotOurs = GRABORA_TRANSLATE_NOOP("Grabora", "这个项目不是 Grabora 写入的，保持原样。");

// Exec's quoting: a path with spaces or quotes is quoted, with " ` $ \ escaped.
std::string QuotedForExec(const std::string& path) {
    // Example: /opt/my app becomes "/opt/my app", and a$b becomes "a\$b"; a single quote forces
    // quoting but is not escaped.
    if (path.find_first_of(" \t\"'\\`$") == std::string::npos) return path;
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

AutostartChange Failure(std::string error) {
    return {false, std::move(error)};
}

}  // namespace

std::string AutostartEntryPath() {
    return UserConfigFolder() + "/autostart/grabora.desktop";
}

std::string AutostartEntryText(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Grabora\n"
           "Comment=Capture the screen and post-process the pictures\n"
           "Exec=" +
           QuotedForExec(executable) +
           " --tray\n"
           "Icon=grabora\n"
           "Terminal=false\n"
           "NoDisplay=true\n" +
           std::string(kOwnMark) + "\n";
}

bool IsOwnAutostartEntry(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    // Only a whole line equal to the mark counts; an unreadable file counts as not ours.
    while (std::getline(file, line))
        if (line == kOwnMark) return true;
    return false;
}

AutostartChange WriteAutostartEntry(const std::string& path, const std::string& executable) {
    std::error_code error;
    // symlink_status sees even a dangling symlink; following it then fails, so the link counts as
    // not ours and is left in place.
    if (fs::exists(fs::symlink_status(path, error)) && !IsOwnAutostartEntry(path))
        return Failure(path + ": " + Translated(kNotOurs));
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder, error);
    if (error) return Failure(folder.string() + ": " + error.message());
    if (std::string failure = ReplaceFileContents(path, AutostartEntryText(executable)); !failure.empty())
        return Failure(std::move(failure));
    return {true, ""};
}

AutostartChange RemoveAutostartEntry(const std::string& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return {true, ""};
    if (!IsOwnAutostartEntry(path)) return Failure(path + ": " + Translated(kNotOurs));
    // std::remove deletes a symlink itself, not its target.
    if (std::remove(path.c_str()) != 0) return Failure(path + ": " + std::strerror(errno));
    return {true, ""};
}

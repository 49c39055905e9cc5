/*
 * Works out folders from the environment, the password database and the /proc link of the running
 * executable. ProgramFolder tries GRABORA_HOME, then the executable's folder when it is writable,
 * then the per-user data folder, which it creates. The XDG helpers fall back to folders under
 * HomeFolder when their variable is unset or relative. A folder that cannot be found comes back
 * empty rather than as an error.
 */
#include "settings/ProgramFolder.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Strips trailing slashes but keeps a lone "/", so "/data//" becomes "/data" and "/" stays "/".
std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    // Consulted only when HOME is unset or empty; a missing entry or home field gives the empty
    // string.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string ExecutableFolder() {
    std::error_code error;
    // The /proc link names the executable itself; the error-code overload turns a failed read into
    // an empty folder instead of an exception.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : executable.parent_path().string();
}

std::string ShippedDataFolder(const std::string& name) {
    const std::string executableFolder = ExecutableFolder();
    std::string besideExecutable = executableFolder + "/" + name;
    std::error_code error;
    if (fs::is_directory(besideExecutable, error)) return besideExecutable;
    return executableFolder + "/../share/grabora/" + name;
}

std::string PerUserDataFolder() {
    // Like Qt's AppDataLocation, which ignores a relative XDG_DATA_HOME.
    std::string dataHome = Environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset and HOME /home/u, this gives /home/u/.local/share/Grabora/Grabora.
    if (dataHome.empty() || dataHome.front() != '/') dataHome = HomeFolder() + "/.local/share";
    return WithoutTrailingSeparators(dataHome) + "/Grabora/Grabora";
}

std::string UserConfigFolder() {
    // A relative XDG_CONFIG_HOME is no configuration folder.
    std::string configHome = Environment("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/') configHome = HomeFolder() + "/.config";
    return WithoutTrailingSeparators(configHome);
}

std::string ProgramFolder() {
    std::string override = Environment("GRABORA_HOME");
    if (!override.empty()) return WithoutTrailingSeparators(override);

    std::string executableFolder = ExecutableFolder();
    if (!executableFolder.empty() && access(executableFolder.c_str(), W_OK) == 0) return executableFolder;

    std::string perUser = PerUserDataFolder();
    std::error_code ignored;  // a folder that cannot be made shows up when a file in it is written
    fs::create_directories(perUser, ignored);
    return perUser;
}

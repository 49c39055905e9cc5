/*
 * Decides whether a path lies in a kernel pseudo file system: the fixed folders /proc, /sys and
 * /dev count at once, and any other path is matched against the mount list of this process.
 * MountTypeOf parses each mountinfo line for its mount point and file system type, undoes the
 * octal escapes in the mount point, and keeps the type of the longest mount point containing the
 * path. IsPseudoFileSystemType then compares that type against a fixed list of kernel interface
 * types.
 */
#include "io/PseudoFileSystems.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// mountinfo writes a space, tab, newline or backslash in a path as a three-digit octal escape.
std::string UnescapeMountPath(const std::string& text) {
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        // The first digit is limited to 0..3 so the value stays within one byte (at most
        // 3*64+7*8+7 = 255); a backslash not followed by three such digits is kept as it stands.
        const bool escape = text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' &&
                            text[i + 2] >= '0' && text[i + 2] <= '7' && text[i + 3] >= '0' && text[i + 3] <= '7';
        if (!escape) {
            path += text[i];
            continue;
        }
        // For example "\040" gives 4*8 = 32, a space.
        path += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
        i += 3;
    }
    return path;
}

// `path` is `folder` itself or lies below it.
bool IsWithin(const std::string& path, const std::string& folder) {
    // The root needs its own case: the general test would ask for a '/' right after "/".
    if (folder == "/") return !path.empty() && path[0] == '/';
    // The check on the next character keeps "/home" from containing "/homework".
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string ReadWholeFile(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that cannot be read yields empty text, so no mount matches and only the three fixed
    // folders count.
    return text.str();
}

}  // namespace

bool IsPseudoFileSystemType(const std::string& type) {
    static constexpr std::array<std::string_view, 27> kPseudoTypes = {
        "proc",       "sysfs", "devtmpfs",  "devpts",  "cgroup", "cgroup2",   "debugfs",    "tracefs",     "securityfs",
        "pstore",     "bpf",   "configfs",  "fusectl", "mqueue", "hugetlbfs", "autofs",     "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",  "selinuxfs", "devfs",   "usbfs",  "nfsd",      "fuse.lxcfs", "binder",      "smackfs"};
    for (std::string_view pseudo : kPseudoTypes)
        if (type == pseudo) return true;
    return false;
}

std::string MountTypeOf(const std::string& path, const std::string& mountinfo) {
    std::istringstream lines(mountinfo);
    std::string line;
    std::string bestPoint;
    std::string bestType;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point options [optional fields...] - type source options
        std::istringstream fields(line);
        std::string field;
        std::string mountPoint;
        // Five fields are read and the last one kept, so mountPoint ends as the fifth field; a
        // shorter line leaves a wrong value, which the "-" test below then rejects.
        for (int i = 0; i < 5 && fields >> field; ++i) mountPoint = field;
        // Skips the optional fields, whose number varies, up to the "-" separator.
        while (fields >> field && field != "-") {
        }
        std::string type;
        if (field != "-" || !(fields >> type)) continue;
        // Unescaped before comparing, since the path itself holds real spaces and tabs.
        mountPoint = UnescapeMountPath(mountPoint);
        // Using >= lets a later line with the same mount point replace an earlier one; for
        // "/proc/1" with mounts "/" and "/proc", "/proc" wins as the longer.
        if (IsWithin(path, mountPoint) && mountPoint.size() >= bestPoint.size()) {
            bestPoint = mountPoint;
            bestType = type;
        }
    }
    return bestType;
}

bool IsOnPseudoFileSystem(const std::string& path) {
    // These folders are tested first so the mount list is read only for other paths.
    for (const char* kernelFolder : {"/proc", "/sys", "/dev"})
        if (IsWithin(path, kernelFolder)) return true;
    return IsPseudoFileSystemType(MountTypeOf(path, ReadWholeFile("/proc/self/mountinfo")));
}

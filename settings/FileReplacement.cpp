/*
 * Writes the new text to path plus ".new" and renames that over path. Whenever a step fails, it
 * removes the temporary copy and reports the failure with the system's reason.
 */
#include "settings/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

std::string ReplaceFileContents(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return path + ": " + std::strerror(errno);
        file << contents;
        file.flush();
        if (!file) {
            // errno is saved before the removal, which may itself change it.
            const int reason = errno;
            std::remove(temporary.c_str());
            return path + ": " + std::strerror(reason);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        std::remove(temporary.c_str());
        return path + ": " + std::strerror(reason);
    }
    return {};
}

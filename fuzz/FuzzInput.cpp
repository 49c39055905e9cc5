/*
 * Writes fuzz bytes to a scratch file named by process id under $TMPDIR or /tmp, and returns its
 * path for the readers that take paths.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* ending) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/grabora-fuzz-" + std::to_string(getpid()) + ending;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        // Empty input still leaves an empty file.
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

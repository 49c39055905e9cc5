/*
 * Formats file error messages and finds why a file cannot be read by trying to open it.
 */
#include "io/FileErrorText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string FileErrorText(const std::string& path, const std::string& text, int systemError) {
    if (systemError == 0) return path + ": " + text;
    return path + ": " + text + " (" + std::strerror(systemError) + ")";
}

int ReadOpenError(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // errno is taken right after the failed open, before another call can change it.
    if (!file) return errno;
    std::fclose(file);
    return 0;
}

#pragma once
// A small text file written whole or not at all: written beside the file and renamed over it, so
// a failed write (disk full, no permission) never leaves half a file in its place.

#include <string>

// Empty on success; otherwise "path: the system's reason".
std::string ReplaceFileContents(const std::string& path, const std::string& contents);

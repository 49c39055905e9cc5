#pragma once
// How a file that could not be read or written is reported, by the program and grabora-cli alike.

#include <string>

// "PATH: TEXT (REASON)": the file, the design's text and, when the system gives one (errno not
// 0), its reason ("No such file or directory").
std::string FileErrorText(const std::string& path, const std::string& text, int systemError);

// Why the file cannot be opened for reading: errno of a failed open, or 0 when it opens.
int ReadOpenError(const std::string& path);

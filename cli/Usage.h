#pragma once

#include <string>

// The text printed by --help.
std::string UsageText();

// "grabora-cli 0.1" and the licence line, printed by --version.
std::string VersionText();

// Prints "grabora-cli: <problem>. Try 'grabora-cli --help'." as one line to stderr; returns
// the exit code of a wrong command line, 2.
int UsageError(const std::string& problem);

// The message for a file that could not be read or written: the file, the design's text and,
// when the system gives one, its reason ("No such file or directory").
std::string FileErrorText(const std::string& path, const std::string& text, int systemError);

// Why the file cannot be opened for reading: errno of a failed open, or 0 when it opens.
int ReadOpenError(const std::string& path);

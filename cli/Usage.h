#pragma once

#include <string>

// The text printed by --help.
std::string UsageText();

// "grabora-cli 0.1" and the licence line, printed by --version.
std::string VersionText();

// Prints "grabora-cli: <problem>. Try 'grabora-cli --help'." as one line to stderr; returns
// the exit code of a wrong command line, 2.
int UsageError(const std::string& problem);

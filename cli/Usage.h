#pragma once

#include <string>

// The usage text printed for a wrong command line (exit 2).
std::string UsageText();

// Prints "grabora-cli: <problem>" and the usage text to stderr; returns exit code 2.
int UsageError(const std::string& problem);

#pragma once
// --set NAME=VALUE: one option set from the command line, its value held to the option's range.

#include "settings/DocumentOptions.h"

#include <string>

// Sets the option as SetOptionByName does when the value lies in the option's range; otherwise
// leaves `options` alone and puts the problem, naming the option and its range, in `error`.
bool SetOptionInRange(DocumentOptions& options, const std::string& name, const std::string& value, std::string& error);

#pragma once

#include <string>
#include <vector>

// grabora-cli info FILE: prints "FORMAT WIDTHxHEIGHT" of a picture we can read.
int RunInfoCommand(const std::vector<std::string>& words);

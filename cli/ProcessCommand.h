#pragma once

#include <string>
#include <vector>

// grabora-cli process: each input through the document's pipeline into its output file.
int RunProcessCommand(const std::vector<std::string>& words);

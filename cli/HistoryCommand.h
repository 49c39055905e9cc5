#pragma once

#include <string>
#include <vector>

// grabora-cli history: the kept captures listed, or one exported through the pipeline with its
// stored options and marks as process would.
int RunHistoryCommand(const std::vector<std::string>& words);

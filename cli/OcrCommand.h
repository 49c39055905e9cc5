#pragma once

#include <string>
#include <vector>

// grabora-cli ocr FILE [--lang eng|chi_sim|eng+chi_sim]: the picture's text on stdout, read by the
// recognition module; returns the exit status.
int RunOcrCommand(const std::vector<std::string>& words);

#pragma once

#include <string>
#include <vector>

// grabora-cli next-name NAME: prints the auto-save name that follows NAME (snap9.bmp -> snap10.bmp).
int RunNextNameCommand(const std::vector<std::string>& words);

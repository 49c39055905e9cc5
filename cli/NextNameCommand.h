#pragma once

#include <string>
#include <vector>

// grabora-cli next-name NAME: prints the auto-save name that follows NAME (snap9.bmp -> snap10.bmp),
// by the program's own rule (img007.jpg -> img8.jpg). An empty NAME is a wrong command line.
int RunNextNameCommand(const std::vector<std::string>& words);

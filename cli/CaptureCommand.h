#pragma once

#include <string>
#include <vector>

// grabora-cli capture: the primary screen of the X display (all of it, or a rectangle) after an
// optional delay, through the document's pipeline into a file. No window is shown.
int RunCaptureCommand(const std::vector<std::string>& words);

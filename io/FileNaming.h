#pragma once
// Auto-save naming: the name after a saved one (snap9.bmp -> snap10.bmp) and the rule that
// turns the name chosen in the naming dialog into the stored auto-save name.

#include <string>

// The name that follows: the digit run at the end of the stem plus one, leading zeros dropped
// (img007.jpg -> img8.jpg, shot.png -> shot1.png). Only the stem's end is read, so digits in
// folder names never change. Runs of any length count up exactly.
std::string NextFileName(const std::string& name);

// The chosen path as stored: ".bmp" appended when it has no extension, the four known
// extensions (.jpg .bmp .png .gif, any case) written in lower case.
std::string AutoSaveNameFromChoice(const std::string& chosenPath);

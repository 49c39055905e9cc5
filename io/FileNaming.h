#pragma once
// Auto-save naming: the name after a saved one (snap9.bmp -> snap10.bmp) and the rule that
// turns the name chosen in the naming dialog into the stored auto-save name.

#include <functional>
#include <string>

// The name that follows: the digit run at the end of the stem plus one, leading zeros dropped
// (img007.jpg -> img8.jpg, shot.png -> shot1.png). Only the stem's end is read, so digits in
// folder names never change. Runs of any length count up exactly.
std::string NextFileName(const std::string& name);

// The first name from `name` on, counting by NextFileName, that `taken` does not claim: `name`
// itself when it is free. Auto-save goes on this way past files it must not overwrite.
std::string FirstFreeName(const std::string& name, const std::function<bool(const std::string&)>& taken);

// The chosen path as stored: ".bmp" appended when it has no extension, the four known
// extensions (.jpg .bmp .png .gif, any case) written in lower case.
std::string AutoSaveNameFromChoice(const std::string& chosenPath);

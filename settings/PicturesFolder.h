#pragma once
// Where captures go: the user's pictures folder as the desktop names it, and the auto-save name
// resolved against it. A bare name such as "snap1.bmp" never lands beside the program.

#include <optional>
#include <string>

// XDG_PICTURES_DIR of a user-dirs.dirs text (the last assignment, quoted or not, "$HOME" and
// "${HOME}" at its start replaced by `home`); `home` + "/Pictures" when the text is missing or
// names no usable folder (empty, or neither absolute nor $HOME-relative).
std::string PicturesFolderFromUserDirs(const std::optional<std::string>& userDirs, const std::string& home);

// The user's pictures folder from ($XDG_CONFIG_HOME or ~/.config)/user-dirs.dirs. Only computed,
// not created.
std::string UserPicturesFolder();

// An absolute name as it is; any other name inside the pictures folder.
std::string AutoSavePathOf(const std::string& name, const std::string& picturesFolder);

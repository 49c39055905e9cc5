#pragma once
// The stamps given with --stamp: where a bare name is found, and whether its files can be opened
// before any picture is processed, so that a missing file is named once rather than per picture.

#include <string>

// A stamp given by a bare name that is not in the current folder ("pointer.bmp") is looked for
// in the user's stamp folder, then among the stamps shipped with the program; anything else,
// or a name found nowhere, stays as given.
std::string StampPath(const std::string& given);

// One line naming the first file of the stamp entry that cannot be opened, with the system's
// reason: the entry itself when neither it nor its picture exists, else its mask, else its
// picture. Empty when all of them open.
std::string StampFileProblem(const std::string& entryPath);

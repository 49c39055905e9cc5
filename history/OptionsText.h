#pragma once
// A kept capture's options: every stored option as a `Section/Name=value` line of the option
// table, integers as the store holds them. Of these, the ones that shape the picture are what
// opening the capture again brings back.

#include "settings/DocumentOptions.h"

#include <optional>
#include <string>
#include <string_view>

std::string OptionsText(const DocumentOptions& options);

// The options such a text holds, the defaults for those it lacks; a name the table does not know
// is passed over (a later version wrote it). Nothing when a line is not `key=value` or an integer
// is no 32-bit whole number.
std::optional<DocumentOptions> ParseOptionsText(std::string_view text);

// The effect, resize and tone-filter groups and the background colour: everything the pipeline
// reads. The output switches, the auto-save name and the program's own settings stay as they are.
void TakePictureOptions(const DocumentOptions& from, DocumentOptions& to);

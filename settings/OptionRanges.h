#pragma once
// The range of an integer option by its stored section and name, for whatever checks a value
// from outside (the command line). The ranges themselves are rows of the option table.

#include "settings/DocumentOptions.h"

#include <optional>
#include <string>

// The range of the integer option stored as `name` in `section`, as the value is written
// (DGamma in hundredths, BackColor as 0x00BBGGRR, the resize sizes as unsigned numbers);
// nothing for a text option or an unknown one.
std::optional<OptionRange> RangeOf(const std::string& section, const std::string& name);

#pragma once
// The values each integer option may take: what its control offers (check boxes 0 or 1, the
// sliders' and lists' ends) and, where the control takes any number, what the pipeline can use.
// Kept apart from the option table so that anything checking a value asks one place.

#include <cstdint>
#include <optional>
#include <string>

struct OptionRange {
    int64_t low = 0;
    int64_t high = 0;
};

// The range of the integer option stored as `name` in `section`, as the value is written
// (DGamma in hundredths, BackColor as 0x00BBGGRR, the resize sizes as unsigned numbers);
// nothing for a text option or an unknown one.
std::optional<OptionRange> RangeOf(const std::string& section, const std::string& name);

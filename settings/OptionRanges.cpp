/*
 * Scans the option table for the first integer row with this section and name and returns its
 * range.
 */
#include "settings/OptionRanges.h"

std::optional<OptionRange> RangeOf(const std::string& section, const std::string& name) {
    for (const OptionSpec& spec : DocumentOptionTable())
        if (spec.type == OptionType::Integer && spec.section == section && spec.name == name) return spec.range;
    return std::nullopt;
}

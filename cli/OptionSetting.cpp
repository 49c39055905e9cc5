#include "cli/OptionSetting.h"

#include "cli/CliTexts.h"
#include "settings/DocumentOptions.h"

#include <charconv>
#include <optional>
#include <utility>

namespace {

// The row a name reaches: the first of that name, as SetOptionByName takes it.
const OptionSpec* RowNamed(const std::string& name) {
    for (const OptionSpec& spec : DocumentOptionTable())
        if (spec.name == name) return &spec;
    return nullptr;
}

// The number as typed, decimal or 0x-prefixed hexadecimal with an optional sign: "-1" and
// "4294967295" are one stored value but not one number.
std::optional<int64_t> TypedNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+')) ++first;
    int base = 10;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        first += 2;
        base = 16;
    }
    int64_t magnitude = 0;
    const auto [end, problem] = std::from_chars(first, last, magnitude, base);
    if (first == last || problem != std::errc() || end != last || magnitude < 0) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

}  // namespace

bool SetOptionInRange(DocumentOptions& options, const std::string& name, const std::string& value, std::string& error) {
    DocumentOptions changed = options;
    if (!SetOptionByName(changed, name, value, error)) return false;
    const OptionSpec* row = RowNamed(name);
    if (row && row->type == OptionType::Integer) {
        const OptionRange& range = row->range;
        // SetOptionByName took it, so it is a whole number of at most 32 bits.
        const std::optional<int64_t> number = TypedNumber(value);
        if (!number || *number < range.low || *number > range.high) {
            error = CliText(CliTexts::tr("%1 must be %2 to %3 (got %4)"),
                            {name, std::to_string(range.low), std::to_string(range.high), value});
            return false;
        }
    }
    options = std::move(changed);
    return true;
}

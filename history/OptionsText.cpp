/*
 * Writes the document's options as key=value text by walking the option table, and reads such text
 * back on top of the defaults. Integers go out as their stored 32 bits and come back through the
 * same 32-bit cast, so a written value reads back exactly as it was stored. TakePictureOptions
 * then copies just the picture-shaping groups from a parsed set into the document's options.
 */
#include "history/OptionsText.h"

#include "history/KeyValueText.h"

#include <charconv>
#include <cstdint>

namespace {

std::string KeyOf(const OptionSpec& spec) {
    return spec.section + "/" + spec.name;
}

const OptionSpec* RowWithKey(const std::string& key) {
    for (const OptionSpec& spec : DocumentOptionTable())
        if (KeyOf(spec) == key) return &spec;
    return nullptr;
}

std::optional<int64_t> DecimalNumber(const std::string& text) {
    int64_t number = 0;
    const char* last = text.data() + text.size();
    const auto [end, problem] = std::from_chars(text.data(), last, number);
    // from_chars accepts a leading minus but not a plus sign or spaces, and end != last rejects
    // trailing text, so "12px" is refused.
    if (text.empty() || problem != std::errc() || end != last) return std::nullopt;
    return number;
}

}  // namespace

std::string OptionsText(const DocumentOptions& options) {
    KeyValues values;
    for (const OptionSpec& spec : DocumentOptionTable()) {
        if (!spec.written) continue;
        if (spec.type == OptionType::Integer) {
            // The unsigned options (the resize sides) as the range states them.
            const int32_t stored = spec.storedInteger(options);
            // For example, a stored -1 in an option whose range reaches past INT32_MAX is written
            // as 4294967295.
            const int64_t value = spec.range.high > INT32_MAX ? int64_t(uint32_t(stored)) : int64_t(stored);
            values.emplace_back(KeyOf(spec), std::to_string(value));
        } else {
            values.emplace_back(KeyOf(spec), spec.storedText(options));
        }
    }
    return KeyValueText(values);
}

std::optional<DocumentOptions> ParseOptionsText(std::string_view text) {
    const std::optional<KeyValues> values = ParseKeyValueText(text);
    if (!values) return std::nullopt;
    DocumentOptions options = DefaultOptions();
    for (const auto& [key, value] : *values) {
        const OptionSpec* spec = RowWithKey(key);
        if (!spec) continue;
        if (spec->type == OptionType::Text) {
            spec->loadText(options, value);
            continue;
        }
        const std::optional<int64_t> number = DecimalNumber(value);
        // Any value the settings store could hold: the program's own settings are not held to
        // the ranges either, and a capture kept with them must open again.
        if (!number || *number < INT32_MIN || *number > int64_t(UINT32_MAX)) return std::nullopt;
        // The written forms -1 and 4294967295 both become the same 32 bits here, so either reads
        // back to the stored value.
        spec->loadInteger(options, int32_t(uint32_t(*number)));
    }
    return options;
}

void TakePictureOptions(const DocumentOptions& from, DocumentOptions& to) {
    to.Effects() = from.Effects();
    to.Resizing() = from.Resizing();
    to.ToneFilters() = from.ToneFilters();
    to.BackColor = from.BackColor;
}

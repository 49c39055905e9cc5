#pragma once
// A strict JSON reader for the markup file: one value, UTF-8 throughout, no comments or
// trailing commas, nesting limited so that no input can exhaust the stack.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;                                        // a string's UTF-8, or a number as written
    std::vector<JsonValue> elements;                         // an array's
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in file order

    // The member named `name`, or null.
    const JsonValue* Member(std::string_view name) const;
};

// Arrays and objects nest at most this deep.
inline constexpr int kJsonDepthLimit = 32;

// Where the text stopped being JSON: 1-based line, and column in bytes.
struct JsonFault {
    size_t line = 1;
    size_t column = 1;
};

// The one value the whole text holds (whitespace around it allowed), or nothing with the place
// of the first fault in `fault`.
std::optional<JsonValue> ParseJson(std::string_view text, JsonFault& fault);

// `text` (UTF-8) as a JSON string, quotes included.
std::string JsonQuoted(std::string_view text);

#pragma once
// The history's small text files: one `key=value` a line, the value with backslash, line feed
// and carriage return written as \\, \n and \r so that any text fits on its line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The lines in order, each ending with a line feed.
std::string KeyValueText(const KeyValues& values);

// The pairs in file order; nothing when a line has no '=' or an escape that is none of the three.
std::optional<KeyValues> ParseKeyValueText(std::string_view text);

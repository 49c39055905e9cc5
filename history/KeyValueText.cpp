/*
 * Turns a list of key/value pairs into the history's line-per-pair text and parses such text back
 * into pairs. Escaped and Unescaped undo each other, so any value written here parses back
 * unchanged. The parser is strict: a single bad line gives nothing at all rather than a partial
 * list.
 */
#include "history/KeyValueText.h"

namespace {

std::string Escaped(const std::string& value) {
    std::string text;
    text.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
        }
    }
    return text;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            value += text[i];
            continue;
        }
        // A backslash as the very last character has nothing left to escape, so the whole text is
        // refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': value += '\\'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            default: return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::string KeyValueText(const KeyValues& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + Escaped(value) + "\n";
    return text;
}

std::optional<KeyValues> ParseKeyValueText(std::string_view text) {
    KeyValues values;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack its line feed, so "a=b" and "a=b\n" both give one pair; an empty
        // line in the middle has no '=' and fails the parse.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t equals = line.find('=');
        // Only the first '=' splits the line, so a value may itself contain '='; an empty key such
        // as "=x" is refused.
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        std::optional<std::string> value = Unescaped(line.substr(equals + 1));
        if (!value) return std::nullopt;
        values.emplace_back(std::string(line.substr(0, equals)), std::move(*value));
    }
    return values;
}

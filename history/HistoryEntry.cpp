/*
 * Converts a history entry to and from its key-value index text, and formats entry ids and
 * displayed times. Parsing requires time, width and height, each read strictly. Ids are made from
 * UTC time; displayed times use local time.
 */
#include "history/HistoryEntry.h"

#include "history/KeyValueText.h"

#include <charconv>
#include <ctime>

namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& number) {
    const char* last = text.data() + text.size();
    const auto [end, problem] = std::from_chars(text.data(), last, number);
    // The whole text must be the number: "" and "12x" fail, and a leading '+' or space is refused.
    return !text.empty() && problem == std::errc() && end == last;
}

std::string TwoDigits(int value) {
    // Example: 7 becomes "107", and dropping the first character leaves "07".
    return std::to_string(100 + value).substr(1);
}

}  // namespace

std::string EntryInfoText(const HistoryEntry& entry) {
    KeyValues values = {{"time", std::to_string(entry.time)},
                        {"width", std::to_string(entry.width)},
                        {"height", std::to_string(entry.height)}};
    if (!entry.savedPath.empty()) values.emplace_back("saved", entry.savedPath);
    return KeyValueText(values);
}

std::optional<HistoryEntry> ParseEntryInfo(std::string_view text, const std::string& id) {
    const std::optional<KeyValues> values = ParseKeyValueText(text);
    if (!values) return std::nullopt;
    HistoryEntry entry;
    entry.id = id;
    bool time = false, width = false, height = false;
    // Unknown keys are ignored, and a repeated key takes its last value.
    for (const auto& [key, value] : *values) {
        if (key == "time") {
            time = ParseNumber(value, entry.time);
            if (!time) return std::nullopt;
        } else if (key == "width") {
            // A width of 0 or below is malformed.
            width = ParseNumber(value, entry.width) && entry.width > 0;
            if (!width) return std::nullopt;
        } else if (key == "height") {
            height = ParseNumber(value, entry.height) && entry.height > 0;
            if (!height) return std::nullopt;
        } else if (key == "saved") {
            entry.savedPath = value;
        }
    }
    // A text that lacks any one of the three required keys is refused.
    if (!time || !width || !height) return std::nullopt;
    return entry;
}

std::string EntryIdAt(int64_t milliseconds) {
    const std::time_t seconds = std::time_t(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Example: 5007 ms gives 5 seconds and the suffix "007", from "1007" with its first digit
    // dropped.
    const int millis = int(milliseconds % 1000);
    return std::to_string(parts.tm_year + 1900) + TwoDigits(parts.tm_mon + 1) + TwoDigits(parts.tm_mday) + "-" +
           TwoDigits(parts.tm_hour) + TwoDigits(parts.tm_min) + TwoDigits(parts.tm_sec) + "-" +
           std::to_string(1000 + millis).substr(1);
}

bool IsEntryId(std::string_view id) {
    // '.' and '/' never pass, so an id cannot name ".." or a subpath.
    if (id.empty() || id.front() == '-') return false;
    for (const char c : id)
        if ((c < '0' || c > '9') && c != '-') return false;
    return true;
}

std::string EntryTimeText(int64_t time) {
    const std::time_t seconds = std::time_t(time);
    std::tm parts{};
    // Local time shows the user's clock, while the ids stay in UTC.
    localtime_r(&seconds, &parts);
    return std::to_string(parts.tm_year + 1900) + "-" + TwoDigits(parts.tm_mon + 1) + "-" + TwoDigits(parts.tm_mday) +
           " " + TwoDigits(parts.tm_hour) + ":" + TwoDigits(parts.tm_min) + ":" + TwoDigits(parts.tm_sec);
}

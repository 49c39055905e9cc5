#pragma once
// One kept capture as the history lists it, and its small index file (entry.txt): the time of
// the capture, its size and where auto-save wrote it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct HistoryEntry {
    std::string id;     // the entry's folder name, from the capture's time (UTC)
    int64_t time = 0;   // seconds since 1970, UTC
    int32_t width = 0;  // the raw capture's size in pixels
    int32_t height = 0;
    std::string savedPath;  // the file auto-save wrote; empty when it wrote none
};

std::string EntryInfoText(const HistoryEntry& entry);
// The entry the index text describes, named `id`; nothing when a field is missing or malformed.
std::optional<HistoryEntry> ParseEntryInfo(std::string_view text, const std::string& id);

// yyyymmdd-hhmmss-mmm of the time in milliseconds since 1970, UTC: ids sort as the captures came.
std::string EntryIdAt(int64_t milliseconds);
// What an id may be: digits and dashes, as EntryIdAt makes them (a suffix "-n" included); never a
// name that leads out of the history's folder.
bool IsEntryId(std::string_view id);

// The time as the lists show it, in local time: yyyy-mm-dd hh:mm:ss.
std::string EntryTimeText(int64_t time);

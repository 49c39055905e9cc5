#pragma once
// The capture history's folder: one folder per kept capture, named by its id, holding the
// untouched picture (picture.png, lossless), a small copy for lists (thumbnail.png), the options
// (options.txt), the marks (marks.json, the markup file) and the index (entry.txt).
//
// A new entry is written whole into a hidden folder beside the others and renamed into place,
// and each later change replaces its file through a temporary name: a write cut short never shows
// as an entry or as half a file. One writer at a time (the write queue's thread); any thread may
// list and open entries meanwhile.

#include "history/HistoryEntry.h"
#include "markup/MarkupItems.h"
#include "picture/RgbImage.h"
#include "settings/DocumentOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HistoryLimits {
    int32_t count = 0;  // entries kept, newest first; 0 keeps none
    int32_t days = 0;   // entries older than this many days go; 0 for no limit
};

struct HistoryListing {
    std::vector<HistoryEntry> entries;  // newest first
    std::vector<std::string> problems;  // one line for each damaged entry passed over
};

struct OpenedEntry {
    HistoryEntry entry;
    RgbImage raw;
    DocumentOptions options;
    Markup marks;
};

struct HistoryOpenResult {
    std::optional<OpenedEntry> opened;
    std::string message;  // what is wrong, when nothing was opened
};

class CaptureHistory {
public:
    explicit CaptureHistory(std::string folder) : folder_(std::move(folder)) {}
    const std::string& Folder() const { return folder_; }

    // Each returns what went wrong, empty on success.
    std::string Add(const HistoryEntry& entry, const RgbImage& raw, const std::string& optionsText,
                    const std::string& marksText) const;
    // An entry no longer there (pruned, cleared) is left gone.
    std::string UpdateEdits(const std::string& id, const std::string& optionsText, const std::string& marksText) const;
    std::string SetSavedPath(const std::string& id, const std::string& path) const;

    // Removes the entries beyond the limits (`now` in seconds since 1970) and whatever an
    // interrupted write left behind; damaged entries stay for the user to see. A count of 0
    // clears the history, folder and all.
    void Prune(const HistoryLimits& limits, int64_t now) const;
    // Removes every entry and the folder itself.
    void Clear() const;

    HistoryListing List() const;
    HistoryOpenResult Open(const std::string& id) const;
    std::string ThumbnailPath(const std::string& id) const;

private:
    std::string EntryFolder(const std::string& id) const;
    std::optional<HistoryEntry> ReadEntry(const std::string& id, std::string& problem) const;

    std::string folder_;
};

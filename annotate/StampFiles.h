#pragma once
// Where stamps live and how the files of one stamp are named: the picker lists name.bmp,
// name.bmm is its mask and name.bmc, when present, its picture.

#include <string>
#include <vector>

// The stamp folder inside the program's folder.
std::string StampFolder(const std::string& programFolder);

// Every name.bmp entry of the folder (ending matched in any case; folders skipped), full
// paths, sorted without regard to case as the picker lists them. Empty when the folder is
// missing or unreadable.
std::vector<std::string> ListStampEntries(const std::string& folder);

struct StampFileNames {
    std::string mask;      // base + "bmm"
    std::string picture;   // base + "bmc" when that file exists, else the entry itself
    std::string fallback;  // base + "bmp": read when the picture cannot be
};

// The entry's path with its last three characters replaced; an empty path gives "bmm".
StampFileNames StampFilesFor(const std::string& entryPath);

// The name shown under a preview: after the last separator, up to the last dot.
std::string StampDisplayName(const std::string& entryPath);

// An installed program keeps its shipped stamps in a read-only folder: they are copied into the
// program's folder the first time it has no stamp folder at all. Errors leave it without.
void CopyShippedStamps(const std::string& programFolder, const std::string& shippedFolder);

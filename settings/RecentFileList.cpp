/*
 * Keeps the recent-file list as four string values in a ProfileStore. Each change reads the whole
 * list, edits it in memory and writes every place back.
 */
#include "settings/RecentFileList.h"

#include "settings/ProfileStore.h"

#include <algorithm>

namespace {

std::string ValueName(size_t index) {
    return "File" + std::to_string(index + 1);
}

void WriteRecentFiles(ProfileStore& store, const std::vector<std::string>& files) {
    // Writes all kRecentFileCount places and blanks those past the list's end, so a shortened list
    // leaves no stale paths behind.
    for (size_t i = 0; i < kRecentFileCount; ++i)
        store.WriteString(kRecentFileSection, ValueName(i), i < files.size() ? files[i] : std::string());
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const ProfileStore& store) {
    std::vector<std::string> files;
    for (size_t i = 0; i < kRecentFileCount; ++i) {
        std::string path = store.GetString(kRecentFileSection, ValueName(i), "");
        // Blank places are skipped, so stored values "", "a", "", "b" read as ["a", "b"], and the
        // next write packs them to the top.
        if (!path.empty()) files.push_back(std::move(path));
    }
    return files;
}

void NoteRecentFile(ProfileStore& store, const std::string& path) {
    if (path.empty()) return;
    std::vector<std::string> files = ReadRecentFiles(store);
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
    WriteRecentFiles(store, files);
}

void ForgetRecentFile(ProfileStore& store, const std::string& path) {
    std::vector<std::string> files = ReadRecentFiles(store);
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    WriteRecentFiles(store, files);
}

/*
 * Finds the stamp entries of a folder and works out each entry's companion file names and shown
 * name. ListStampEntries gives the picker sorted full paths, and StampFilesFor maps one of them to
 * its mask, picture and fallback files. CopyShippedStamps fills the folder that StampFolder names,
 * but only when that folder does not exist yet.
 */
#include "annotate/StampFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EndsWithBmp(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ending == ".bmp";
}

// A strict order for std::sort: "b.bmp" sorts before "C.bmp" because 'b' < 'c' once lowered.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    return less || (!greater && a < b);  // names equal but for case keep one fixed order
}

}  // namespace

std::string StampFolder(const std::string& programFolder) {
    // A trailing slash is not doubled: "/opt/g/" and "/opt/g" both give "/opt/g/Accents", and an
    // empty folder gives "/Accents".
    if (!programFolder.empty() && programFolder.back() == '/') return programFolder + "Accents";
    return programFolder + "/Accents";
}

std::vector<std::string> ListStampEntries(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The error_code overloads stop on a missing or unreadable folder instead of throwing, and the
    // entries gathered so far are kept.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // A failed type check reads as not a folder, so that entry is still listed.
        if (EndsWithBmp(name) && !it->is_directory(typeError)) entries.push_back(it->path().string());
    }
    std::sort(entries.begin(), entries.end(), LessIgnoringCase);
    return entries;
}

StampFileNames StampFilesFor(const std::string& entryPath) {
    // For "s/star.bmp" the base is "s/star.", which gives "s/star.bmm" and "s/star.bmc"; std::min
    // keeps a path under three characters from underflowing.
    const std::string base = entryPath.substr(0, entryPath.size() - std::min<size_t>(3, entryPath.size()));
    StampFileNames names;
    names.mask = base + "bmm";
    names.fallback = base + "bmp";
    std::error_code error;
    names.picture = fs::exists(base + "bmc", error) ? base + "bmc" : entryPath;
    return names;
}

std::string StampDisplayName(const std::string& entryPath) {
    const size_t slash = entryPath.rfind('/');
    // Only '/' counts as a separator: "s/a.b.bmp" shows as "a.b".
    std::string name = slash == std::string::npos ? entryPath : entryPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void CopyShippedStamps(const std::string& programFolder, const std::string& shippedFolder) {
    std::error_code error;
    const std::string folder = StampFolder(programFolder);
    // An existing stamp folder, even an empty one, is never refilled; copy errors stay in the
    // error code.
    if (fs::exists(folder, error) || !fs::is_directory(shippedFolder, error)) return;
    fs::copy(shippedFolder, folder, fs::copy_options::recursive, error);
}

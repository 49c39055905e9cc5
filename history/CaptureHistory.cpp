/*
 * Keeps the capture history on disk. Add builds each entry in a hidden ".id.part" folder and
 * renames it into place. UpdateEdits and SetSavedPath rewrite single files of an existing entry.
 * ReadEntry, List and Open read entries back, and treat a folder as whole only when all five files
 * exist and its index parses. Prune walks List's newest-first order to drop entries past the
 * limits, and sweeps out dot-named leftovers. Filesystem calls take an error_code, so failures
 * become returned or collected messages, not exceptions.
 */
#include "history/CaptureHistory.h"

#include "codec/ImgKit.h"
#include "history/HistoryTexts.h"
#include "history/OptionsText.h"
#include "image/Resample.h"
#include "markup/MarkupFile.h"
#include "settings/FileReplacement.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureFile = "picture.png";
constexpr const char* kThumbnailFile = "thumbnail.png";
constexpr const char* kOptionsFile = "options.txt";
constexpr const char* kMarksFile = "marks.json";
constexpr const char* kInfoFile = "entry.txt";
// ReadEntry checks the files in this order and reports the first one missing.
constexpr const char* kEntryFiles[] = {kInfoFile, kPictureFile, kThumbnailFile, kOptionsFile, kMarksFile};
// The thumbnail fits this box; a smaller capture is its own thumbnail.
constexpr int64_t kThumbnailWidth = 160;
// Example: 1920 × 1080 scales by min(160/1920, 120/1080) = 1/12, giving 160 × 90.
constexpr int64_t kThumbnailHeight = 120;
// The index and options files are a few kilobytes; anything much larger is not ours.
constexpr size_t kTextFileLimit = size_t(64) << 10;
// Example: Prune with days = 7 sets the cutoff 604800 seconds before now.
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

std::string Damaged(const std::string& id, const std::string& problem) {
    return WithValues(Translated(kHistoryEntryDamaged), {id, problem});
}

std::string WriteFailed(const std::string& problem) {
    return WithValues(Translated(kHistoryWriteFailed), {problem});
}

// Nothing is returned for a file that cannot be opened, that fails mid-read, or that holds more
// than kTextFileLimit bytes. A file of exactly the limit is read whole.
std::optional<std::string> ReadSmallFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // One byte over the limit is enough to know the file is too large.
    std::string text(kTextFileLimit + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    // A short read sets eof and fail, which is expected here. Only bad() counts as a read error,
    // and only a count past the limit counts as too large.
    if (file.bad() || size_t(file.gcount()) > kTextFileLimit) return std::nullopt;
    text.resize(size_t(file.gcount()));
    return text;
}

RgbImage Thumbnail(const RgbImage& raw) {
    if (raw.width <= kThumbnailWidth && raw.height <= kThumbnailHeight) return raw;
    const double scale =
        std::min(double(kThumbnailWidth) / double(raw.width), double(kThumbnailHeight) / double(raw.height));
    // The floor of 1 keeps a thin capture from a zero side. For 10000 × 1 the scale is 0.016, so
    // the height truncates to 0 and becomes 1.
    RgbImage thumbnail = MakeRgbImage(std::max<int64_t>(1, int64_t(raw.width * scale)),
                                      std::max<int64_t>(1, int64_t(raw.height * scale)));
    Resample(raw, thumbnail, ResampleFilter::Box);
    return thumbnail;
}

std::string SavePng(const fs::path& path, const RgbImage& image) {
    // Empty means written, the convention every step of Add tests.
    if (ImgSavePng24(path.string(), image)) return {};
    return path.string() + ": " + ImgErrorText(ImgGetLastError());
}

}  // namespace

std::string CaptureHistory::EntryFolder(const std::string& id) const {
    return (fs::path(folder_) / id).string();
}

std::string CaptureHistory::ThumbnailPath(const std::string& id) const {
    return (fs::path(EntryFolder(id)) / kThumbnailFile).string();
}

std::string CaptureHistory::Add(const HistoryEntry& entry, const RgbImage& raw, const std::string& optionsText,
                                const std::string& marksText) const {
    // The leading dot makes IsEntryId reject this folder in List and makes Prune sweep it up as a
    // leftover.
    const fs::path part = fs::path(folder_) / ("." + entry.id + ".part");
    std::error_code ec;
    // Clears what an earlier cut-short write of the same id may have left.
    fs::remove_all(part, ec);
    fs::create_directories(part, ec);
    // Only create_directories' outcome counts here. On success it clears any code that remove_all
    // set.
    if (ec) return WriteFailed(part.string() + ": " + ec.message());
    std::string problem = SavePng(part / kPictureFile, raw);
    // Each step runs only while nothing has failed, so the first failure's message is the one
    // returned.
    if (problem.empty()) problem = SavePng(part / kThumbnailFile, Thumbnail(raw));
    if (problem.empty()) problem = ReplaceFileContents((part / kOptionsFile).string(), optionsText);
    if (problem.empty()) problem = ReplaceFileContents((part / kMarksFile).string(), marksText);
    // The index last: a folder with it is a whole entry.
    if (problem.empty()) problem = ReplaceFileContents((part / kInfoFile).string(), EntryInfoText(entry));
    if (problem.empty()) {
        // The rename makes the entry appear with all its files at once.
        fs::rename(part, EntryFolder(entry.id), ec);
        if (ec) problem = EntryFolder(entry.id) + ": " + ec.message();
    }
    if (problem.empty()) return {};
    // On any failure the partly written folder goes, so no half entry remains.
    fs::remove_all(part, ec);
    return WriteFailed(problem);
}

std::string CaptureHistory::UpdateEdits(const std::string& id, const std::string& optionsText,
                                        const std::string& marksText) const {
    const fs::path folder = EntryFolder(id);
    std::error_code ec;
    // A folder that has been pruned or cleared gets no write and no message.
    if (!fs::is_directory(folder, ec)) return {};
    std::string problem = ReplaceFileContents((folder / kOptionsFile).string(), optionsText);
    if (problem.empty()) problem = ReplaceFileContents((folder / kMarksFile).string(), marksText);
    return problem.empty() ? std::string() : WriteFailed(problem);
}

std::string CaptureHistory::SetSavedPath(const std::string& id, const std::string& path) const {
    std::string problem;
    std::optional<HistoryEntry> entry = ReadEntry(id, problem);
    if (!entry) return {};  // gone, or damaged: nothing to add to
    entry->savedPath = path;
    // The whole index is rewritten, with the other fields as ReadEntry parsed them.
    problem = ReplaceFileContents((fs::path(EntryFolder(id)) / kInfoFile).string(), EntryInfoText(*entry));
    return problem.empty() ? std::string() : WriteFailed(problem);
}

std::optional<HistoryEntry> CaptureHistory::ReadEntry(const std::string& id, std::string& problem) const {
    const fs::path folder = EntryFolder(id);
    for (const char* name : kEntryFiles) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / name, ec)) {
            problem = Damaged(id, WithValues(Translated(kHistoryFileMissing), {name}));
            return std::nullopt;
        }
    }
    const std::optional<std::string> text = ReadSmallFile(folder / kInfoFile);
    // An index that is unreadable, over the size limit or malformed gets the same message.
    std::optional<HistoryEntry> entry = text ? ParseEntryInfo(*text, id) : std::nullopt;
    if (!entry) problem = Damaged(id, WithValues(Translated(kHistoryFileUnreadable), {kInfoFile}));
    return entry;
}

HistoryListing CaptureHistory::List() const {
    HistoryListing listing;
    std::error_code ec;
    // An error ends the walk instead of throwing; a missing folder gives an empty listing.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string id = it->path().filename().string();
        // Hidden folders are writes in progress or cut short.
        if (!IsEntryId(id) || !it->is_directory(ec)) continue;
        std::string problem;
        if (std::optional<HistoryEntry> entry = ReadEntry(id, problem)) {
            listing.entries.push_back(std::move(*entry));
        } else {
            listing.problems.push_back(problem);
        }
    }
    std::sort(listing.entries.begin(), listing.entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
        // Equal times fall back to id, descending. Of an id and the same id with "-2" appended,
        // the suffixed one comes first.
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    // Sorting makes the problem lines independent of the directory's iteration order.
    std::sort(listing.problems.begin(), listing.problems.end());
    return listing;
}

HistoryOpenResult CaptureHistory::Open(const std::string& id) const {
    std::error_code ec;
    // The id check comes before any path is built from it.
    if (!IsEntryId(id) || !fs::is_directory(EntryFolder(id), ec))
        return {std::nullopt, WithValues(Translated(kHistoryNoSuchEntry), {id})};
    std::string problem;
    std::optional<HistoryEntry> entry = ReadEntry(id, problem);
    if (!entry) return {std::nullopt, problem};
    const fs::path folder = EntryFolder(id);
    const auto unreadable = [&id](const char* name) {
        return HistoryOpenResult{std::nullopt, Damaged(id, WithValues(Translated(kHistoryFileUnreadable), {name}))};
    };
    std::optional<RgbImage> raw = ImgLoadPng((folder / kPictureFile).string());
    // A picture whose size differs from the index counts as unreadable.
    if (!raw || raw->width != entry->width || raw->height != entry->height) return unreadable(kPictureFile);
    const std::optional<std::string> optionsText = ReadSmallFile(folder / kOptionsFile);
    std::optional<DocumentOptions> options = optionsText ? ParseOptionsText(*optionsText) : std::nullopt;
    if (!options) return unreadable(kOptionsFile);
    MarkupReadResult marks = ReadMarkupFile((folder / kMarksFile).string());
    // The markup reader's own message is carried inside the damaged-entry text.
    if (!marks.markup) return {std::nullopt, Damaged(id, marks.message)};
    return {OpenedEntry{std::move(*entry), std::move(*raw), std::move(*options), std::move(*marks.markup)}, {}};
}

void CaptureHistory::Prune(const HistoryLimits& limits, int64_t now) const {
    // A count of 0 or below removes the folder itself, not only the entries.
    if (limits.count <= 0) {
        Clear();
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    std::vector<fs::path> removed;
    const HistoryListing listing = List();
    for (size_t i = 0; i < listing.entries.size(); ++i) {
        const HistoryEntry& entry = listing.entries[i];
        // An entry exactly at the cutoff stays. A days value of 0 or below skips the age test.
        const bool tooOld = limits.days > 0 && entry.time < now - int64_t(limits.days) * kSecondsPerDay;
        // The list is newest first, so with count 3 the entries at index 3 and after go.
        if (i >= size_t(limits.count) || tooOld) removed.push_back(EntryFolder(entry.id));
    }
    // What a write cut short left: the writer is this thread, so none is in progress.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Any dot-named item goes, file or folder, in particular the ".id.part" folders.
        if (name.size() > 1 && name[0] == '.') removed.push_back(it->path());
    }
    // A removal that fails leaves that path for a later prune.
    for (const fs::path& path : removed) fs::remove_all(path, ec);
}

void CaptureHistory::Clear() const {
    std::error_code ec;
    // A folder that is already missing is not an error here.
    fs::remove_all(folder_, ec);
}

/*
 * Parses and writes the two binary preset libraries. A filter library holds a count and named
 * tone-filter sets; a settings library holds a version marker, a count and named effect, resize
 * and filter values. Numbers are little-endian 32-bit integers, except the gamma value, which is
 * an 8-byte double. Parsing walks a ByteCursor through ReadEntries. The Load functions add file
 * reading, and the Save functions serialize and replace the file through a temporary copy.
 */
#include "settings/PresetLibrary.h"

#include "codec/FileIo.h"
#include "settings/LibraryString.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int32_t kWrittenVersion = 12;

bool ReadInt(ByteCursor& cursor, int32_t& value) {
    uint32_t raw;
    if (!cursor.le32(raw)) return false;
    value = int32_t(raw);
    return true;
}

bool ReadDouble(ByteCursor& cursor, double& value) {
    uint8_t bytes[8];
    if (!cursor.bytes(bytes, 8)) return false;
    uint64_t bits = 0;
    // Builds the bits from the last byte to the first, so the double is read little-endian
    // whatever the host's byte order. memcpy then reinterprets the bits as a double.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    std::memcpy(&value, &bits, 8);
    return true;
}

void AppendInt(std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

void AppendDouble(std::vector<uint8_t>& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

// The ten filter fields, in the order both files keep them.
bool ReadFilterValues(ByteCursor& cursor, ToneFilterOptions& v) {
    return ReadInt(cursor, v.Contrast) && ReadInt(cursor, v.Bright) && ReadInt(cursor, v.Boost) &&
           ReadInt(cursor, v.Gamma) && ReadDouble(cursor, v.DGamma) && ReadInt(cursor, v.AutoLevel) &&
           ReadInt(cursor, v.BW) && ReadInt(cursor, v.IContrast) && ReadInt(cursor, v.IBright) &&
           ReadInt(cursor, v.IBoost);
}

void AppendFilterValues(std::vector<uint8_t>& out, const ToneFilterOptions& v) {
    for (int32_t value : {v.Contrast, v.Bright, v.Boost, v.Gamma}) AppendInt(out, uint32_t(value));
    AppendDouble(out, v.DGamma);
    for (int32_t value : {v.AutoLevel, v.BW, v.IContrast, v.IBright, v.IBoost}) AppendInt(out, uint32_t(value));
}

bool ReadSettingsPreset(ByteCursor& cursor, int32_t version, SettingsPreset& p) {
    if (!(ReadLibraryString(cursor, p.name) && ReadInt(cursor, p.Border) && ReadInt(cursor, p.Shadow) &&
          ReadInt(cursor, p.Sharpen) && ReadInt(cursor, p.Value) && ReadInt(cursor, p.Resize) &&
          ReadInt(cursor, p.Type) && ReadInt(cursor, p.Percent) && ReadInt(cursor, p.Width) &&
          ReadInt(cursor, p.Height) && ReadInt(cursor, p.Filter) && ReadInt(cursor, p.PhotoFilter) &&
          ReadFilterValues(cursor, p.filters)))
        return false;
    // Older versions lack these fields, so they are cleared first. A version 10 entry ends after
    // the filter values and loads with Butonize and Feather off; version 11 adds Butonize only.
    p.Butonize = 0;
    p.Feather = 0;
    if (version >= 11 && !ReadInt(cursor, p.Butonize)) return false;
    if (version >= 12 && !ReadInt(cursor, p.Feather)) return false;
    return true;
}

// Reads entries one by one until the count is reached or the bytes give out; a count that is
// negative or larger than the file could hold simply ends at the damage.
template <typename Entry, typename ReadEntry>
LibraryContents<Entry> ReadEntries(ByteCursor& cursor, int32_t count, ReadEntry readEntry) {
    LibraryContents<Entry> contents;
    for (int32_t i = 0; i < count; ++i) {
        Entry entry;
        if (!readEntry(cursor, entry)) {
            // The failed entry is dropped but those before it are kept, so a truncated file still
            // yields its complete presets.
            contents.damaged = true;
            break;
        }
        contents.entries.push_back(std::move(entry));
    }
    return contents;
}

template <typename Contents>
std::optional<Contents> LoadWith(const std::string& path, Contents (*parse)(const std::vector<uint8_t>&)) {
    int error = 0;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path, error);
    // The read error is dropped. An unreadable file gives nothing, while a readable but short one
    // gives contents marked damaged.
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}
}  // namespace

LibraryContents<FilterPreset> ParseFilterLibrary(const std::vector<uint8_t>& bytes) {
    ByteCursor cursor(bytes.data(), bytes.size());
    int32_t count;
    // Too short for even the count: empty and damaged.
    if (!ReadInt(cursor, count)) return {{}, true};
    return ReadEntries<FilterPreset>(cursor, count, [](ByteCursor& c, FilterPreset& p) {
        return ReadLibraryString(c, p.name) && ReadFilterValues(c, p.values);
    });
}

LibraryContents<SettingsPreset> ParseSettingsLibrary(const std::vector<uint8_t>& bytes) {
    ByteCursor cursor(bytes.data(), bytes.size());
    int32_t first;
    if (!ReadInt(cursor, first)) return {{}, true};
    // Files from before the version marker start with their count.
    int32_t version = 10, count = first;
    // A first value under -10 is a negated version: -12 means version 12, with the count
    // following. Negating INT32_MIN would overflow, hence its special case. A first value from -10
    // up is taken as the count, and a negative one yields no entries without damage.
    if (first < -10) {
        version = first == INT32_MIN ? INT32_MAX : -first;
        if (!ReadInt(cursor, count)) return {{}, true};
    }
    return ReadEntries<SettingsPreset>(
        cursor, count, [version](ByteCursor& c, SettingsPreset& p) { return ReadSettingsPreset(c, version, p); });
}

std::vector<uint8_t> SerializeFilterLibrary(const std::vector<FilterPreset>& entries) {
    std::vector<uint8_t> out;
    AppendInt(out, uint32_t(entries.size()));
    for (const FilterPreset& p : entries) {
        AppendLibraryString(out, p.name);
        AppendFilterValues(out, p.values);
    }
    return out;
}

std::vector<uint8_t> SerializeSettingsLibrary(const std::vector<SettingsPreset>& entries) {
    std::vector<uint8_t> out;
    // Always writes the current version with Butonize and Feather, so an older library that is
    // loaded and saved comes back as version 12.
    AppendInt(out, uint32_t(-kWrittenVersion));
    AppendInt(out, uint32_t(entries.size()));
    for (const SettingsPreset& p : entries) {
        AppendLibraryString(out, p.name);
        // This order must match ReadSettingsPreset field for field, with the filter values between
        // PhotoFilter and Butonize.
        for (int32_t value : {p.Border, p.Shadow, p.Sharpen, p.Value, p.Resize, p.Type, p.Percent, p.Width, p.Height,
                              p.Filter, p.PhotoFilter})
            AppendInt(out, uint32_t(value));
        AppendFilterValues(out, p.filters);
        for (int32_t value : {p.Butonize, p.Feather}) AppendInt(out, uint32_t(value));
    }
    return out;
}

std::optional<LibraryContents<FilterPreset>> LoadFilterLibrary(const std::string& path) {
    return LoadWith(path, &ParseFilterLibrary);
}

std::optional<LibraryContents<SettingsPreset>> LoadSettingsLibrary(const std::string& path) {
    return LoadWith(path, &ParseSettingsLibrary);
}

namespace {
// Writes beside the file and renames over it, so a failed write never destroys the old library.
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".new";
    int error = 0;
    // The rename happens only after a complete write. On any failure the temporary copy is removed
    // and the old library stays as it was.
    if (WriteWholeFile(temporary, bytes, error) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}
}  // namespace

bool SaveFilterLibrary(const std::string& path, const std::vector<FilterPreset>& entries) {
    return ReplaceFile(path, SerializeFilterLibrary(entries));
}

bool SaveSettingsLibrary(const std::string& path, const std::vector<SettingsPreset>& entries) {
    return ReplaceFile(path, SerializeSettingsLibrary(entries));
}

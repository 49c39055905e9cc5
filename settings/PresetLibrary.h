#pragma once
// The two preset library files beside the program: filters.lib (the ten image-filter values)
// and presets.lib (effects, resize and filters together; versions 10, 11 and 12 read, 12
// written). A damaged file yields the entries complete before the damage.

#include "settings/OptionGroups.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FilterPreset {
    std::string name;
    ToneFilterOptions values;
};

// The effect, resize and tone-filter groups under a name. The file keeps their values in an
// order of its own, buttonize and feather (the later versions' additions) last.
struct SettingsPreset : EffectOptions, ResizeOptions {
    std::string name;
    ToneFilterOptions filters;
};

template <typename Entry>
struct LibraryContents {
    std::vector<Entry> entries;
    bool damaged = false;  // the file ended or broke before its count of entries was read
};

inline constexpr const char* kFilterLibraryName = "filters.lib";
inline constexpr const char* kSettingsLibraryName = "presets.lib";

LibraryContents<FilterPreset> ParseFilterLibrary(const std::vector<uint8_t>& bytes);
LibraryContents<SettingsPreset> ParseSettingsLibrary(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> SerializeFilterLibrary(const std::vector<FilterPreset>& entries);
std::vector<uint8_t> SerializeSettingsLibrary(const std::vector<SettingsPreset>& entries);

// Nothing when the file cannot be opened (not an error: the list stays empty).
std::optional<LibraryContents<FilterPreset>> LoadFilterLibrary(const std::string& path);
std::optional<LibraryContents<SettingsPreset>> LoadSettingsLibrary(const std::string& path);
// False when the file cannot be created or written.
bool SaveFilterLibrary(const std::string& path, const std::vector<FilterPreset>& entries);
bool SaveSettingsLibrary(const std::string& path, const std::vector<SettingsPreset>& entries);

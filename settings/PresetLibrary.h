#pragma once
// The two preset library files beside the program: filters.lib (the ten image-filter values)
// and presets.lib (effects, resize and filters together; versions 10, 11 and 12 read, 12
// written). A damaged file yields the entries complete before the damage.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The ten image-filter values, in file order; fields bear their options' names.
struct FilterValues {
    int32_t Contrast = 0;
    int32_t Bright = 0;
    int32_t Boost = 0;
    int32_t Gamma = 0;
    double gamma = 0;  // the gamma value itself (stored as DGamma in hundredths elsewhere)
    int32_t AutoLevel = 0;
    int32_t BW = 0;
    int32_t IContrast = 0;
    int32_t IBright = 0;
    int32_t IBoost = 0;
};

struct FilterPreset {
    std::string name;
    FilterValues values;
};

struct SettingsPreset {
    std::string name;
    int32_t Border = 0;
    int32_t Shadow = 0;
    int32_t Sharpen = 0;
    int32_t Value = 0;  // sharpen amount
    int32_t Resize = 0;
    int32_t Type = 0;
    uint32_t Percent = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    int32_t Filter = 0;
    int32_t PhotoFilter = 0;
    FilterValues filters;
    int32_t Butonize = 0;
    int32_t Feather = 0;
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

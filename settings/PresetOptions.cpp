#include "settings/PresetOptions.h"

FilterValues FilterValuesFromOptions(const DocumentOptions& options) {
    FilterValues values;
    values.Contrast = options.Contrast;
    values.Bright = options.Bright;
    values.Boost = options.Boost;
    values.Gamma = options.Gamma;
    values.gamma = options.DGamma;
    values.AutoLevel = options.AutoLevel;
    values.BW = options.BW;
    values.IContrast = options.IContrast;
    values.IBright = options.IBright;
    values.IBoost = options.IBoost;
    return values;
}

void RecallFilterValues(const FilterValues& values, DocumentOptions& options) {
    options.Contrast = values.Contrast;
    options.Bright = values.Bright;
    options.Boost = values.Boost;
    options.Gamma = values.Gamma;
    options.DGamma = values.gamma;
    options.AutoLevel = values.AutoLevel;
    options.BW = values.BW;
    options.IContrast = values.IContrast;
    options.IBright = values.IBright;
    options.IBoost = values.IBoost;
}

SettingsPreset SettingsPresetFromOptions(const DocumentOptions& options, const std::string& name) {
    SettingsPreset preset;
    preset.name = name;
    preset.Border = options.Border;
    preset.Shadow = options.Shadow;
    preset.Sharpen = options.Sharpen;
    preset.Value = options.Value;
    preset.Resize = options.Resize;
    preset.Type = options.Type;
    // The resize values are unsigned in the file; the bits travel unchanged both ways.
    preset.Percent = uint32_t(options.Percent);
    preset.Width = uint32_t(options.Width);
    preset.Height = uint32_t(options.Height);
    preset.Filter = options.Filter;
    preset.PhotoFilter = options.PhotoFilter;
    preset.filters = FilterValuesFromOptions(options);
    preset.Butonize = options.Butonize;
    preset.Feather = options.Feather;
    return preset;
}

void RecallSettingsPreset(const SettingsPreset& preset, DocumentOptions& options) {
    options.Border = preset.Border;
    options.Shadow = preset.Shadow;
    options.Sharpen = preset.Sharpen;
    options.Value = preset.Value;
    options.Resize = preset.Resize;
    options.Type = preset.Type;
    options.Percent = int32_t(preset.Percent);
    options.Width = int32_t(preset.Width);
    options.Height = int32_t(preset.Height);
    options.Filter = preset.Filter;
    options.PhotoFilter = preset.PhotoFilter;
    RecallFilterValues(preset.filters, options);
    options.Butonize = preset.Butonize;
    options.Feather = preset.Feather;
}

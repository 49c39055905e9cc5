/*
 * Copies the effect, resize and tone-filter groups whole between a DocumentOptions and a
 * SettingsPreset, whose two base classes hold the first two groups.
 */
#include "settings/PresetOptions.h"

SettingsPreset SettingsPresetFromOptions(const DocumentOptions& options, const std::string& name) {
    SettingsPreset preset;
    preset.name = name;
    static_cast<EffectOptions&>(preset) = options.Effects();
    static_cast<ResizeOptions&>(preset) = options.Resizing();
    preset.filters = options.ToneFilters();
    return preset;
}

void RecallSettingsPreset(const SettingsPreset& preset, DocumentOptions& options) {
    // Assigns through the preset's EffectOptions base only, so the name and filters are not copied
    // by this line.
    options.Effects() = preset;
    options.Resizing() = preset;
    options.ToneFilters() = preset.filters;
}

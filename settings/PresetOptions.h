#pragma once
// Moving values between the document's options and the preset records: a settings preset holds
// the effect, resize and filter options; a filter preset the ten image-filter values. The
// output switches (Restore, Clipboard, Disk, Drag, ...), the file name and the advanced and
// caption options are never part of a preset, so recalling one leaves them as they are.

#include "settings/DocumentOptions.h"
#include "settings/PresetLibrary.h"

#include <string>

FilterValues FilterValuesFromOptions(const DocumentOptions& options);
void RecallFilterValues(const FilterValues& values, DocumentOptions& options);

SettingsPreset SettingsPresetFromOptions(const DocumentOptions& options, const std::string& name);
void RecallSettingsPreset(const SettingsPreset& preset, DocumentOptions& options);

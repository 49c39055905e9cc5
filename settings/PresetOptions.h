#pragma once
// Moving values between the document's options and a settings preset: the effect, resize and
// tone-filter groups, each whole. The output switches (Restore, Clipboard, Disk, Drag, ...), the
// file name and the advanced and caption options are never part of a preset, so recalling one
// leaves them as they are. A filter preset is the tone-filter group itself.

#include "settings/DocumentOptions.h"
#include "settings/PresetLibrary.h"

#include <string>

SettingsPreset SettingsPresetFromOptions(const DocumentOptions& options, const std::string& name);
void RecallSettingsPreset(const SettingsPreset& preset, DocumentOptions& options);

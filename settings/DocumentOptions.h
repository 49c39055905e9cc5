#pragma once
// The document's option set and the one table that says how each option is persisted:
// section, value name, type, default and the member it maps to. Load, save, reset to
// defaults and lookup by name (the command-line tool's --set NAME=VALUE) all walk that table.

#include "settings/OptionGroups.h"
#include "settings/ProfileStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The caption font as the platform's logical-font record describes it.
struct LogicalFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // UTF-8, at most kMaxFaceNameLength characters
};

inline constexpr size_t kMaxFaceNameLength = 31;

// Every option the document holds and the store keeps, in the groups that are copied whole
// (settings/OptionGroups.h) and the caption's own. A value-initialised set is all zero; the
// defaults of a first run live in the table alone and come from DefaultOptions.
struct DocumentOptions : SendOptions, AutoSaveOptions, EffectOptions, ResizeOptions, ToneFilterOptions, ProgramOptions {
    LogicalFont CaptionFont;
    int32_t Bold = 0;
    int32_t Italic = 0;
    double Size = 0;
    int32_t Align = 0;

    EffectOptions& Effects() { return *this; }
    const EffectOptions& Effects() const { return *this; }
    ResizeOptions& Resizing() { return *this; }
    const ResizeOptions& Resizing() const { return *this; }
    ToneFilterOptions& ToneFilters() { return *this; }
    const ToneFilterOptions& ToneFilters() const { return *this; }
    ProgramOptions& Program() { return *this; }
    const ProgramOptions& Program() const { return *this; }
};

enum class OptionType { Integer, Text };

// One row of the table. The four functions convert between the member and what the store
// holds; only the pair matching the type is set.
// The values an integer option may take, as stored.
struct OptionRange {
    int64_t low = 0;
    int64_t high = 0;
};

struct OptionSpec {
    std::string section;
    std::string name;
    OptionType type = OptionType::Integer;
    int32_t defaultInteger = 0;
    OptionRange range;  // integer options only
    std::string defaultText;
    bool written = true;          // false: read at load, never written back
    bool resetToDefault = false;  // one of the options "reset to defaults" restores
    std::function<int32_t(const DocumentOptions&)> storedInteger;
    std::function<void(DocumentOptions&, int32_t)> loadInteger;
    std::function<std::string(const DocumentOptions&)> storedText;
    std::function<void(DocumentOptions&, const std::string&)> loadText;
};

// Every persisted option, "Resize" Width and Height before the font's.
const std::vector<OptionSpec>& DocumentOptionTable();

// The options of a first run (an empty store).
DocumentOptions DefaultOptions();
DocumentOptions LoadOptions(const ProfileStore& store);
// Writes every option except the font record's read-only values.
void SaveOptions(const DocumentOptions& options, ProfileStore& store);
// The settings panel's "reset to defaults": the nine effect and output switches only.
void ResetToDefaults(DocumentOptions& options);

// Sets one option from text as the store would hold it (DGamma in hundredths, BackColor
// 0x00BBGGRR, decimal or 0x-prefixed hexadecimal integers). A name found in two sections
// means the first in the table ("Resize" Width and Height). False with a message naming the
// option for an unknown name or a value that is no 32-bit whole number.
bool SetOptionByName(DocumentOptions& options, const std::string& name, const std::string& value, std::string& error);

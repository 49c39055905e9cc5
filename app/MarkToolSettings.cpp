/*
 * Reads and writes the mark tool bar's remembered choices under the profile store's "Marks"
 * section. Load starts from the struct's defaults and replaces a field only when its stored value
 * passes that field's own check, so one bad entry leaves the others intact. Save writes every
 * field back as it stands. ColourName and ReadColour are the two directions of the "#rrggbb" form.
 */
#include "app/MarkToolSettings.h"

#include "markup/MarkupFile.h"
#include "settings/ProfileStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSection = "Marks";

// A value out of range gives the fallback, not the nearest limit: with low 1 and high 400, a
// stored 500 gives the fallback rather than 400.
int32_t InRange(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

// Accepts exactly '#' and six hex digits in either case; anything else returns false and leaves
// colour untouched. For example, "#1E90ff" parses to 0x1E90FF, which the shifts and uint8_t casts
// split into r 0x1E, g 0x90 and b 0xFF.
bool ReadColour(const std::string& name, MarkColour& colour) {
    const auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (name.size() != 7 || name[0] != '#' || !std::all_of(name.begin() + 1, name.end(), hexDigit)) return false;
    const unsigned long value = std::strtoul(name.c_str() + 1, nullptr, 16);
    colour = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

}  // namespace

std::string ColourName(MarkColour colour) {
    // Eight bytes hold '#', six hex digits and the terminating null; each channel is a uint8_t, so
    // %02x never writes more than two digits.
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return name;
}

MarkToolSettings MarkToolSettings::Load(const ProfileStore& store) {
    MarkToolSettings settings;
    const std::string tool = store.GetString(kSection, "Tool", "");
    // An empty or unknown name matches no entry, so the tool stays Select.
    for (const MarkToolEntry& entry : MarkToolTable())
        if (tool == entry.storedName) settings.tool = entry.tool;
    ReadColour(store.GetString(kSection, "Color", ""), settings.colour);
    // The current default is also the store's fallback, so a missing key keeps the default too.
    settings.line = InRange(store.GetInt(kSection, "Line", settings.line), 1, kMarkupLineLimit, settings.line);
    // Only exactly 1 means filled; 0, a missing key or any other number gives outlined.
    settings.fill = store.GetInt(kSection, "Fill", 0) == 1;
    // A longer name is cut to kMarkupFontNameLimit bytes rather than rejected.
    settings.font = store.GetString(kSection, "Font", "").substr(0, kMarkupFontNameLimit);
    settings.textSize =
        InRange(store.GetInt(kSection, "TextSize", settings.textSize), 1, kMarkTextSizeLimit, settings.textSize);
    return settings;
}

void MarkToolSettings::Save(ProfileStore& store) const {
    // MarkToolEntryOf expects a table row for the tool, so the name written is one Load's loop can
    // match.
    store.WriteString(kSection, "Tool", MarkToolEntryOf(tool).storedName);
    store.WriteString(kSection, "Color", ColourName(colour));
    store.WriteInt(kSection, "Line", line);
    store.WriteInt(kSection, "Fill", fill ? 1 : 0);
    store.WriteString(kSection, "Font", font);
    store.WriteInt(kSection, "TextSize", textSize);
}

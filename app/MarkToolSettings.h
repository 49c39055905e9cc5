#pragma once
// What the mark tool bar remembers between runs, in the settings store's section "Marks": the
// tool, the colour, the line width, filled or outlined shapes and the text tool's font and size.
// A first start finds red, 3 pixels, outlined and the select tool.

#include "app/MarkTools.h"
#include "markup/MarkupItems.h"

#include <cstdint>
#include <string>

class ProfileStore;

inline constexpr int32_t kMarkTextSizeLimit = 400;  // the tool bar's largest text size

struct MarkToolSettings {
    MarkTool tool = MarkTool::Select;
    MarkColour colour{255, 0, 0};
    int32_t line = 3;
    bool fill = false;
    std::string font;  // empty: the default family
    int32_t textSize = 24;

    // Values out of range or unknown fall back to the defaults one by one.
    static MarkToolSettings Load(const ProfileStore& store);
    void Save(ProfileStore& store) const;
};

// "#rrggbb", as the markup file writes colours.
std::string ColourName(MarkColour colour);

// The mark tool bar's remembered choices: a first start's defaults, a round trip through the
// store, and each stored value that cannot be used falling back to its default on its own.

#include "app/MarkToolSettings.h"
#include "settings/MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

// Puts every compared member in a tuple, the colour split into r, g and b, so EXPECT_EQ compares
// field by field and prints both tuples on a mismatch.
auto Fields(const MarkToolSettings& s) {
    return std::make_tuple(s.tool, s.colour.r, s.colour.g, s.colour.b, s.line, s.fill, s.font, s.textSize);
}

TEST(MarkToolSettings, FirstStartIsRedThreePixelsOutlinedWithTheSelectTool) {
    // An empty store yields the defaults, including an empty font name and text size 24.
    const MarkToolSettings settings = MarkToolSettings::Load(MemoryProfileStore());
    EXPECT_EQ(Fields(settings), Fields(MarkToolSettings{MarkTool::Select, {255, 0, 0}, 3, false, "", 24}));
}

TEST(MarkToolSettings, WhatIsSavedLoadsBackUnderTheMarksSection) {
    const MarkToolSettings chosen{MarkTool::Pixelate, {0x12, 0xab, 0xef}, 17, true, "DejaVu Serif", 60};
    MemoryProfileStore store;
    chosen.Save(store);
    // The tool is stored under its lowercase name.
    EXPECT_EQ(store.GetString("Marks", "Tool", ""), "pixelate");
    // The colour is stored as # followed by two lowercase hex digits per channel: {0x12, 0xab,
    // 0xef} gives #12abef.
    EXPECT_EQ(store.GetString("Marks", "Color", ""), "#12abef");
    EXPECT_EQ(Fields(MarkToolSettings::Load(store)), Fields(chosen));
}

// Load rejects a tool name it does not know, a colour that is not # with six hex digits, a line
// width of 0 or 201, and a text size of 0 or 401.
TEST(MarkToolSettings, AnUnusableValueFallsBackAloneToItsDefault) {
    const MarkToolSettings chosen{MarkTool::Arrow, {1, 2, 3}, 5, true, "Sans", 30};
    const MarkToolSettings defaults;
    const struct {
        const char* name;
        std::function<void(MemoryProfileStore&)> spoil;
        std::function<void(MarkToolSettings&)> fallBack;
    } cases[] = {
        {"unknown tool", [](auto& s) { s.WriteString("Marks", "Tool", "lasso"); },
         [&](auto& e) { e.tool = defaults.tool; }},
        {"short colour", [](auto& s) { s.WriteString("Marks", "Color", "#12345"); },
         [&](auto& e) { e.colour = defaults.colour; }},
        {"colour not hex", [](auto& s) { s.WriteString("Marks", "Color", "#12345g"); },
         [&](auto& e) { e.colour = defaults.colour; }},
        {"colour by name", [](auto& s) { s.WriteString("Marks", "Color", "red"); },
         [&](auto& e) { e.colour = defaults.colour; }},
        {"no width", [](auto& s) { s.WriteInt("Marks", "Line", 0); }, [&](auto& e) { e.line = defaults.line; }},
        {"width over the file's limit", [](auto& s) { s.WriteInt("Marks", "Line", 201); },
         [&](auto& e) { e.line = defaults.line; }},
        {"no text size", [](auto& s) { s.WriteInt("Marks", "TextSize", 0); },
         [&](auto& e) { e.textSize = defaults.textSize; }},
        {"text size too large", [](auto& s) { s.WriteInt("Marks", "TextSize", 401); },
         [&](auto& e) { e.textSize = defaults.textSize; }},
    };
    for (const auto& c : cases) {
        MemoryProfileStore store;
        chosen.Save(store);
        c.spoil(store);
        MarkToolSettings expected = chosen;
        c.fallBack(expected);
        EXPECT_EQ(Fields(MarkToolSettings::Load(store)), Fields(expected)) << c.name;
    }
}

}  // namespace

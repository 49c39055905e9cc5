/*
 * Tests moving values between DocumentOptions and presets: SettingsPresetFromOptions and
 * RecallSettingsPreset for the settings library, and the ToneFilters view for the filter library.
 * Each test fills two option sets with distinct values and passes one of them through a preset,
 * mostly by serializing and parsing a library. It recalls the preset into the other set and checks
 * that the fields the preset holds changed while every other field kept its previous value.
 */
#include "settings/PresetOptions.h"

#include <gtest/gtest.h>

namespace {

// Every option a distinct value, so a field copied into the wrong option shows.
DocumentOptions DistinctOptions(int32_t base) {
    // Each field gets a different offset from base, so equal values in two fields cannot hide a
    // swap. IContrast and IBright are negated to carry negative values, and DGamma gets a
    // fraction.
    DocumentOptions o;
    o.Restore = base + 1;
    o.Clipboard = base + 2;
    o.Disk = base + 3;
    o.Border = base + 4;
    o.Shadow = base + 5;
    o.Sharpen = base + 6;
    o.Resize = base + 7;
    o.Drag = base + 8;
    o.PhotoFilter = base + 9;
    o.Butonize = base + 10;
    o.Feather = base + 11;
    o.Filename = "/home/u/shot" + std::to_string(base) + ".png";
    o.JPG = base + 12;
    o.DragType = base + 13;
    o.Type = base + 14;
    o.Value = base + 15;
    o.Percent = base + 16;
    o.Width = base + 17;
    o.Height = base + 18;
    o.Filter = base + 19;
    o.BackColor = base + 20;
    o.Contrast = base + 21;
    o.Bright = base + 22;
    o.Boost = base + 23;
    o.Gamma = base + 24;
    o.DGamma = base + 0.29;
    o.AutoLevel = base + 25;
    o.BW = base + 26;
    o.IContrast = -(base + 27);
    o.IBright = -(base + 28);
    o.IBoost = base + 29;
    o.Wait = base + 30;
    o.Shade = base + 31;
    o.StartTray = base + 36;
    o.AllScreens = base + 37;
    o.Autostart = base + 38;
    o.Bold = base + 32;
    o.Italic = base + 33;
    o.Size = base + 34;
    o.Align = base + 35;
    o.CaptionFont.faceName = "Face" + std::to_string(base);
    return o;
}

void ExpectFiltersEqual(const DocumentOptions& a, const DocumentOptions& b) {
    EXPECT_EQ(a.Contrast, b.Contrast);
    EXPECT_EQ(a.Bright, b.Bright);
    EXPECT_EQ(a.Boost, b.Boost);
    EXPECT_EQ(a.Gamma, b.Gamma);
    EXPECT_EQ(a.DGamma, b.DGamma);
    EXPECT_EQ(a.AutoLevel, b.AutoLevel);
    EXPECT_EQ(a.BW, b.BW);
    EXPECT_EQ(a.IContrast, b.IContrast);
    EXPECT_EQ(a.IBright, b.IBright);
    EXPECT_EQ(a.IBoost, b.IBoost);
}

void ExpectEffectsEqual(const DocumentOptions& a, const DocumentOptions& b) {
    EXPECT_EQ(a.Border, b.Border);
    EXPECT_EQ(a.Shadow, b.Shadow);
    EXPECT_EQ(a.Sharpen, b.Sharpen);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_EQ(a.Resize, b.Resize);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.Percent, b.Percent);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Filter, b.Filter);
    EXPECT_EQ(a.PhotoFilter, b.PhotoFilter);
    EXPECT_EQ(a.Butonize, b.Butonize);
    EXPECT_EQ(a.Feather, b.Feather);
    ExpectFiltersEqual(a, b);
}

// The options no preset holds.
void ExpectOutsidePresetsEqual(const DocumentOptions& a, const DocumentOptions& b) {
    EXPECT_EQ(a.Restore, b.Restore);
    EXPECT_EQ(a.Clipboard, b.Clipboard);
    EXPECT_EQ(a.Disk, b.Disk);
    EXPECT_EQ(a.Drag, b.Drag);
    EXPECT_EQ(a.Filename, b.Filename);
    EXPECT_EQ(a.JPG, b.JPG);
    EXPECT_EQ(a.DragType, b.DragType);
    EXPECT_EQ(a.BackColor, b.BackColor);
    EXPECT_EQ(a.Wait, b.Wait);
    EXPECT_EQ(a.Shade, b.Shade);
    EXPECT_EQ(a.StartTray, b.StartTray);
    EXPECT_EQ(a.AllScreens, b.AllScreens);
    EXPECT_EQ(a.Autostart, b.Autostart);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Align, b.Align);
    EXPECT_EQ(a.CaptionFont.faceName, b.CaptionFont.faceName);
}

TEST(SettingsPreset, RecallThroughTheLibraryFileRestoresEveryHeldOptionAndNothingElse) {
    const DocumentOptions saved = DistinctOptions(100);
    // Going through the library bytes makes the field order of the file part of what is checked,
    // not only the copy in memory.
    const auto parsed = ParseSettingsLibrary(SerializeSettingsLibrary({SettingsPresetFromOptions(saved, "名字")}));
    ASSERT_EQ(parsed.entries.size(), 1u);
    EXPECT_EQ(parsed.entries[0].name, "名字");

    const DocumentOptions before = DistinctOptions(500);
    // Recall starts from a set built with another base, so any field the recall leaves alone keeps
    // a value that is told apart from the saved one.
    DocumentOptions recalled = before;
    RecallSettingsPreset(parsed.entries[0], recalled);

    ExpectEffectsEqual(recalled, saved);
    ExpectOutsidePresetsEqual(recalled, before);
}

TEST(SettingsPreset, ResizeValuesTravelBitForBitThroughTheUnsignedFields) {
    DocumentOptions saved = DistinctOptions(1);
    // These values are written to the preset's unsigned fields and must come back with the same
    // bits, so -1 and INT32_MIN are not clamped or widened.
    saved.Percent = -1;
    saved.Width = INT32_MIN;
    DocumentOptions recalled = DistinctOptions(2);
    RecallSettingsPreset(SettingsPresetFromOptions(saved, ""), recalled);
    EXPECT_EQ(recalled.Percent, -1);
    EXPECT_EQ(recalled.Width, INT32_MIN);
}

TEST(FilterPreset, RecallThroughTheLibraryFileSetsTheTenFilterValuesOnly) {
    const DocumentOptions saved = DistinctOptions(100);
    // ToneFilters gives the ten filter values as one group; writing to it at the assignment below
    // changes the options it came from.
    const auto parsed = ParseFilterLibrary(SerializeFilterLibrary({{"f", saved.ToneFilters()}}));
    ASSERT_EQ(parsed.entries.size(), 1u);

    const DocumentOptions before = DistinctOptions(500);
    DocumentOptions recalled = before;
    recalled.ToneFilters() = parsed.entries[0].values;

    ExpectFiltersEqual(recalled, saved);
    // PhotoFilter, Border and Value belong to settings presets, so recalling a filter preset must
    // leave them as they were.
    EXPECT_EQ(recalled.PhotoFilter, before.PhotoFilter);
    EXPECT_EQ(recalled.Border, before.Border);
    EXPECT_EQ(recalled.Value, before.Value);
    ExpectOutsidePresetsEqual(recalled, before);
}

}  // namespace

/*
 * Tests the binary preset libraries: a filter library of named tone-filter values and a settings
 * library of named effect settings. A filter file starts with a 32-bit entry count. A settings
 * file puts its negative version before the count, -12 for the current one, and a version 10 file
 * starts straight with the count. Each entry is a length-prefixed name followed by fixed-size
 * little-endian fields. Serialize and parse are checked against hand-built bytes, round trips,
 * older versions and truncated input, where parsing keeps the complete entries and sets damaged.
 * The disk functions save and load whole files.
 */
#include "settings/PresetLibrary.h"

#include "support/LittleEndian.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Each int is cut to its low byte, so negative values and values above 255 can be written without
// casts.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(uint8_t(v));
    return bytes;
}

SettingsPreset SampleSettings(const std::string& name) {
    SettingsPreset p;
    p.name = name;
    p.Border = 1, p.Shadow = 1, p.Sharpen = 1, p.Value = 40, p.Resize = 1, p.Type = 3;
    // Percent -1 checks that a negative value survives the unsigned field it is written to.
    p.Percent = -1, p.Width = 640, p.Height = 480, p.Filter = 1, p.PhotoFilter = 1;
    p.filters = {1, 0, 1, 1, 2.25, 1, 0, -20, 127, 255};
    p.Butonize = 1, p.Feather = 1;
    return p;
}

void ExpectSame(const ToneFilterOptions& a, const ToneFilterOptions& b) {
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

void ExpectSame(const SettingsPreset& a, const SettingsPreset& b) {
    EXPECT_EQ(a.name, b.name);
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
    ExpectSame(a.filters, b.filters);
    EXPECT_EQ(a.Butonize, b.Butonize);
    EXPECT_EQ(a.Feather, b.Feather);
}
}  // namespace

TEST(PresetLibrary, EmptyListsWriteOnlyTheirHeaders) {
    EXPECT_EQ(SerializeFilterLibrary({}), Bytes({0, 0, 0, 0}));
    // The settings header is the four-byte version marker and then the count 0.
    EXPECT_EQ(SerializeSettingsLibrary({}), Bytes({0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(PresetLibrary, FilterEntryIsTheNameInGbkAndFortyFourBytes) {
    FilterPreset preset{"新增预设", {1, 0, 1, 1, 1.8, 0, 1, -20, 5, 255}};
    std::vector<uint8_t> file = SerializeFilterLibrary({preset});
    // Count 1, then a one-byte name length of 8 for the four characters, then the name bytes.
    std::vector<uint8_t> expectedStart = Bytes({1, 0, 0, 0, 8, 0xD0, 0xC2, 0xD4, 0xF6, 0xD4, 0xA4, 0xC9, 0xE8});
    // 44 value bytes: four 32-bit fields (16), one 8-byte double and five more 32-bit fields (20).
    ASSERT_EQ(file.size(), expectedStart.size() + 44);
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), file.begin()));
    LibraryContents<FilterPreset> back = ParseFilterLibrary(file);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.entries[0].name, "新增预设");
    ExpectSame(back.entries[0].values, preset.values);
}

TEST(PresetLibrary, SettingsEntriesRoundTripAtVersion12WithDuplicateNames) {
    std::vector<SettingsPreset> presets = {SampleSettings("网页"), SampleSettings("网页"), SampleSettings("")};
    std::vector<uint8_t> file = SerializeSettingsLibrary(presets);
    // Per entry: a one-byte length, the name (4 bytes for each two-character name, none for the
    // empty one), and 96 value bytes, which are 11 fields of 4 bytes, the 44-byte filter group and
    // 2 more fields of 4 bytes.
    EXPECT_EQ(file.size(), size_t(8 + (1 + 4 + 96) * 2 + (1 + 96)));
    LibraryContents<SettingsPreset> back = ParseSettingsLibrary(file);
    ASSERT_EQ(back.entries.size(), 3u);
    for (size_t i = 0; i < presets.size(); ++i) ExpectSame(back.entries[i], presets[i]);
}

// Every field at its place in both files, so a reordered group or field shows here.
TEST(PresetLibrary, EntriesKeepEveryFieldInFileOrder) {
    const SettingsPreset preset = SampleSettings("a");
    const auto appendFilters = [](std::vector<uint8_t>& bytes) {
        for (uint32_t value : {1u, 0u, 1u, 1u}) AppendLe32(bytes, value);
        // The eight bytes of the DGamma double sit between the first four and last five filter
        // fields.
        for (int value : {0, 0, 0, 0, 0, 0, 0x02, 0x40}) bytes.push_back(uint8_t(value));  // 2.25
        for (uint32_t value : {1u, 0u, uint32_t(-20), 127u, 255u}) AppendLe32(bytes, value);
    };
    // Version marker, count 1, then a name length of 1 and the name a.
    std::vector<uint8_t> settings = Bytes({0xF4, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 'a'});
    // 4294967295 is the Percent of -1 written as unsigned.
    for (uint32_t value : {1u, 1u, 1u, 40u, 1u, 3u, 4294967295u, 640u, 480u, 1u, 1u}) AppendLe32(settings, value);
    appendFilters(settings);
    // Butonize and Feather come last, after the filter group.
    for (uint32_t value : {1u, 1u}) AppendLe32(settings, value);
    EXPECT_EQ(SerializeSettingsLibrary({preset}), settings);

    std::vector<uint8_t> filters = Bytes({1, 0, 0, 0, 1, 'a'});
    appendFilters(filters);
    EXPECT_EQ(SerializeFilterLibrary({FilterPreset{"a", preset.filters}}), filters);
}

TEST(PresetLibrary, NamesUseTheShortestLengthPrefix) {
    const std::pair<size_t, std::vector<uint8_t>> cases[] = {
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0x2C, 0x01})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const auto& [length, prefix] : cases) {
        std::vector<uint8_t> file = SerializeFilterLibrary({FilterPreset{std::string(length, 'a'), {}}});
        // The name prefix starts right after the four-byte count.
        EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), file.begin() + 4)) << length;
        LibraryContents<FilterPreset> back = ParseFilterLibrary(file);
        ASSERT_EQ(back.entries.size(), 1u) << length;
        EXPECT_EQ(back.entries[0].name.size(), length);
    }
}

TEST(PresetLibrary, NameGbkCannotHoldIsWrittenAndReadInTheUtf16Form) {
    const std::string name = "Été ✓ 😀";
    std::vector<uint8_t> file = SerializeFilterLibrary({FilterPreset{name, {}}});
    // 0xFF followed by the 16-bit value 0xFFFE, stored low byte first, marks a name in the UTF-16
    // form.
    EXPECT_EQ(file[4], 0xFF);
    EXPECT_EQ(file[5], 0xFE);
    EXPECT_EQ(file[6], 0xFF);
    LibraryContents<FilterPreset> back = ParseFilterLibrary(file);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].name, name);
}

TEST(PresetLibrary, OlderSettingsFilesLackButtonizeAndFeather) {
    for (int version : {10, 11}) {
        std::vector<uint8_t> file;
        if (version == 11) AppendLe32(file, uint32_t(-11));
        // Version 11 adds the marker; version 10 has none.
        AppendLe32(file, uint32_t(3));  // before the version marker a file starts with its count
        for (int entry = 0; entry < 3; ++entry) {
            file.push_back(1);
            file.push_back(uint8_t('a' + entry));
            // Eleven settings fields and the first four filter fields, as in version 12.
            for (int i = 0; i < 15; ++i) AppendLe32(file, uint32_t(1));
            for (int i = 0; i < 8; ++i) file.push_back(0);
            // Version 10 ends with the last five filter fields; version 11 adds Butonize. Neither
            // version has Feather.
            for (int i = 0; i < (version == 10 ? 5 : 6); ++i) AppendLe32(file, uint32_t(1));
        }
        LibraryContents<SettingsPreset> back = ParseSettingsLibrary(file);
        ASSERT_EQ(back.entries.size(), 3u) << version;
        EXPECT_FALSE(back.damaged);
        for (const SettingsPreset& p : back.entries) {
            // IBoost equal to 1 shows that the last filter field was still read at its place.
            EXPECT_EQ(p.filters.IBoost, 1);
            EXPECT_EQ(p.Butonize, version == 11 ? 1 : 0);
            EXPECT_EQ(p.Feather, 0);
        }
    }
}

TEST(PresetLibrary, DamagedFilesKeepTheEntriesCompleteBeforeTheDamage) {
    std::vector<uint8_t> whole = SerializeSettingsLibrary({SampleSettings("一"), SampleSettings("二")});
    // Header 8, then a length byte, a two-byte name and 96 value bytes, so the first entry ends at
    // byte 107.
    size_t firstEntryEnd = 8 + 1 + 2 + 96;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        std::vector<uint8_t> truncated(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        LibraryContents<SettingsPreset> back = ParseSettingsLibrary(truncated);
        EXPECT_TRUE(back.damaged) << cut;
        // Every shorter prefix is damaged, and the first entry is kept once all of its bytes are
        // present.
        EXPECT_EQ(back.entries.size(), cut >= firstEntryEnd ? 1u : 0u) << cut;
    }
    // Counts the bytes cannot back: negative reads nothing, huge stops at the end of the file.
    std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(ParseFilterLibrary(negative).entries.empty());
    std::vector<uint8_t> huge = SerializeFilterLibrary({FilterPreset{"a", {}}});
    // The count becomes 0x7FFFFFFF: the parser reads the one real entry, reaches the end of the
    // file and marks the result damaged.
    huge[0] = huge[1] = huge[2] = 0xFF, huge[3] = 0x7F;
    LibraryContents<FilterPreset> back = ParseFilterLibrary(huge);
    EXPECT_EQ(back.entries.size(), 1u);
    EXPECT_TRUE(back.damaged);
    // A name whose length runs past the end of the file.
    std::vector<uint8_t> longName = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    EXPECT_TRUE(ParseFilterLibrary(longName).entries.empty());
}

TEST(PresetLibrary, FilesOnDisk) {
    TempDir dir;
    std::string path = dir.file(kSettingsLibraryName);
    EXPECT_FALSE(LoadSettingsLibrary(path).has_value()) << "a missing file is not an error, just nothing";
    ASSERT_TRUE(SaveSettingsLibrary(path, {SampleSettings("网页")}));
    std::optional<LibraryContents<SettingsPreset>> loaded = LoadSettingsLibrary(path);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->entries.size(), 1u);
    ExpectSame(loaded->entries[0], SampleSettings("网页"));
    // A folder that cannot be written: the save fails and the old file is kept whole.
    EXPECT_FALSE(SaveSettingsLibrary(dir.file("missing-folder/presets.lib"), {}));
    // A path that is an existing folder cannot be written as a file.
    EXPECT_FALSE(SaveFilterLibrary(dir.path(), {}));
    // The failed saves leave the file written earlier readable, with its one entry.
    EXPECT_EQ(LoadSettingsLibrary(path)->entries.size(), 1u);
}

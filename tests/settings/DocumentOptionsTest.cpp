/*
 * Pins how DocumentOptions maps onto the profile store: the option table's names, sections, types
 * and defaults, first-run loading from an empty MemoryProfileStore, saving, resetting, and setting
 * one option from text by its name. Most tests round trip through LoadOptions and SaveOptions, so
 * a change in either shows up as a mismatch in the stored integers or strings. The kPersisted rows
 * must stay in the same order as DocumentOptionTable, because the first test compares the two
 * index by index.
 */
#include "settings/DocumentOptions.h"
#include "settings/MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the store holds under each name. A rename, a moved section or a changed default breaks
// every user's settings, so each is pinned here.
struct PersistedRow {
    // Section and name together form the key in the store; the same name, such as Height or Width,
    // occurs in more than one section.
    const char* section;
    const char* name;
    OptionType type;
    // Compared only for Integer rows; defaultText is compared only for Text rows, so the unused
    // one is left 0 or empty.
    int32_t defaultInteger;
    const char* defaultText;
    // False for the five font-record rows, which are loaded but never saved.
    bool written;
    // True for the nine switches that ResetToDefaults puts back to their defaults.
    bool reset;
};

// DGamma's 180 is in hundredths and loads as 1.8; BackColor's 16777215 is 0xFFFFFF.
const PersistedRow kPersisted[] = {
    {"Auto", "Restore", OptionType::Integer, 1, "", true, false},
    {"Send", "Clipboard", OptionType::Integer, 1, "", true, true},
    {"Send", "Disk", OptionType::Integer, 0, "", true, false},
    {"Disk", "Filename", OptionType::Text, 0, "snap1.bmp", true, false},
    {"Settings", "JPG", OptionType::Integer, 80, "", true, false},
    {"Settings", "Border", OptionType::Integer, 0, "", true, true},
    {"Settings", "Butonize", OptionType::Integer, 0, "", true, true},
    {"Settings", "Feather", OptionType::Integer, 0, "", true, true},
    {"Settings", "Shadow", OptionType::Integer, 0, "", true, true},
    {"Settings", "Sharpen", OptionType::Integer, 0, "", true, true},
    {"Settings", "Resize", OptionType::Integer, 0, "", true, true},
    {"Settings", "Drag", OptionType::Integer, 1, "", true, true},
    {"Settings", "DragType", OptionType::Integer, 0, "", true, false},
    {"Resize", "Type", OptionType::Integer, 0, "", true, false},
    {"Resize", "Percent", OptionType::Integer, 50, "", true, false},
    {"Resize", "Width", OptionType::Integer, 320, "", true, false},
    {"Resize", "Height", OptionType::Integer, 200, "", true, false},
    {"Sharpen", "Value", OptionType::Integer, 25, "", true, false},
    {"Resize", "Filter", OptionType::Integer, 0, "", true, false},
    {"Settings", "BackColor", OptionType::Integer, 16777215, "", true, false},
    {"Settings", "PhotoFilter", OptionType::Integer, 0, "", true, true},
    {"Settings", "Contrast", OptionType::Integer, 1, "", true, false},
    {"Settings", "IContrast", OptionType::Integer, 20, "", true, false},
    {"Settings", "Bright", OptionType::Integer, 0, "", true, false},
    {"Settings", "IBright", OptionType::Integer, 0, "", true, false},
    {"Settings", "Boost", OptionType::Integer, 0, "", true, false},
    {"Settings", "IBoost", OptionType::Integer, 0, "", true, false},
    {"Settings", "Gamma", OptionType::Integer, 0, "", true, false},
    {"Settings", "AutoLevel", OptionType::Integer, 0, "", true, false},
    {"Settings", "DGamma", OptionType::Integer, 180, "", true, false},
    {"Settings", "BW", OptionType::Integer, 0, "", true, false},
    {"Settings", "Wait", OptionType::Integer, 500, "", true, false},
    {"Settings", "Shade", OptionType::Integer, 0, "", true, false},
    {"Settings", "StartTray", OptionType::Integer, 0, "", true, false},
    {"Settings", "AllScreens", OptionType::Integer, 0, "", true, false},
    {"Settings", "CloseQuits", OptionType::Integer, 0, "", true, false},
    {"Settings", "Autostart", OptionType::Integer, 0, "", true, false},
    {"Settings", "Notify", OptionType::Integer, 1, "", true, false},
    {"Settings", "DragSelect", OptionType::Integer, 0, "", true, false},
    {"History", "HistoryCount", OptionType::Integer, 50, "", true, false},
    {"History", "HistoryDays", OptionType::Integer, 30, "", true, false},
    {"Font", "Height", OptionType::Integer, 20, "", false, false},
    {"Font", "Width", OptionType::Integer, 0, "", false, false},
    {"Font", "Escape", OptionType::Integer, 0, "", false, false},
    {"Font", "Orient", OptionType::Integer, 0, "", false, false},
    {"Font", "Weight", OptionType::Integer, 400, "", false, false},
    {"Font", "Italic", OptionType::Integer, 0, "", true, false},
    {"Font", "Name", OptionType::Text, 0, "Arial", true, false},
    {"Font", "Bold", OptionType::Integer, 0, "", true, false},
    {"Font", "Size", OptionType::Integer, 11, "", true, false},
    {"Font", "Align", OptionType::Integer, 0, "", true, false},
};

TEST(DocumentOptionTable, PinsEveryPersistedNameSectionTypeAndDefault) {
    const std::vector<OptionSpec>& table = DocumentOptionTable();
    // The size check comes first so the indexed loop cannot run past the end of kPersisted.
    ASSERT_EQ(table.size(), std::size(kPersisted));
    for (size_t i = 0; i < table.size(); ++i) {
        const OptionSpec& spec = table[i];
        const PersistedRow& row = kPersisted[i];
        // Names repeat across sections, so a failure shows both the traced name and the
        // mismatching section.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(spec.section, row.section);
        EXPECT_EQ(spec.name, row.name);
        EXPECT_EQ(spec.type, row.type);
        if (row.type == OptionType::Integer) {
            EXPECT_EQ(spec.defaultInteger, row.defaultInteger);
        } else {
            EXPECT_EQ(spec.defaultText, row.defaultText);
        }
        EXPECT_EQ(spec.written, row.written);
        EXPECT_EQ(spec.resetToDefault, row.reset);
    }
}

TEST(DocumentOptions, FirstRunTakesEveryDefault) {
    // An empty store holds no values, so every option takes its table default.
    const DocumentOptions options = LoadOptions(MemoryProfileStore());
    const int32_t switchesOn[] = {options.Restore, options.Clipboard, options.Drag, options.Contrast, options.Notify};
    for (int32_t on : switchesOn) EXPECT_EQ(on, 1);
    const int32_t switchesOff[] = {options.Disk,      options.Border,      options.Shadow,   options.Sharpen,
                                   options.Resize,    options.PhotoFilter, options.Butonize, options.Feather,
                                   options.Bright,    options.Boost,       options.Gamma,    options.AutoLevel,
                                   options.BW,        options.Shade,       options.Bold,     options.Italic,
                                   options.StartTray, options.AllScreens,  options.Autostart};
    for (int32_t off : switchesOff) EXPECT_EQ(off, 0);
    // A bare name: it lands in the user's pictures folder, never beside the program.
    EXPECT_EQ(options.Filename, "snap1.bmp");
    EXPECT_EQ(options.Value, 25);
    EXPECT_EQ(options.Wait, 500);
    // The stored default 180 divided by 100.
    EXPECT_DOUBLE_EQ(options.DGamma, 1.8);
    EXPECT_EQ(options.IContrast, 20);
    EXPECT_EQ(options.BackColor, 0x00FFFFFF);
    EXPECT_EQ(options.Size, 11.0);

    const LogicalFont& font = options.CaptionFont;
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.faceName, "Arial");
    // These fields of the font record have no row in the table, so their values come from the
    // loading code and not from the store.
    EXPECT_EQ(font.pitchAndFamily, 0x20);
    const uint8_t fixedZero[] = {font.italic,       font.underline,     font.strikeOut, font.charSet,
                                 font.outPrecision, font.clipPrecision, font.quality};
    for (uint8_t field : fixedZero) EXPECT_EQ(field, 0);
}

TEST(DocumentOptions, DefaultOptionsEqualAFirstRun) {
    MemoryProfileStore fromLoad, fromDefaults;
    // Both option sets are compared through their saved form, one stored value per table row,
    // rather than field by field.
    SaveOptions(LoadOptions(MemoryProfileStore()), fromLoad);
    SaveOptions(DefaultOptions(), fromDefaults);
    for (const OptionSpec& spec : DocumentOptionTable()) {
        EXPECT_EQ(fromLoad.StoredInt(spec.section, spec.name), fromDefaults.StoredInt(spec.section, spec.name));
        EXPECT_EQ(fromLoad.StoredString(spec.section, spec.name), fromDefaults.StoredString(spec.section, spec.name));
    }
}

TEST(DocumentOptions, GammaIsStoredInHundredthsRoundedToNearest) {
    DocumentOptions options = DefaultOptions();
    MemoryProfileStore store;
    // 0.29 times 100 is slightly below 29 in double arithmetic, so cutting toward zero would store
    // 28; rounding to nearest gives 29 and loads back as exactly 0.29.
    options.DGamma = 0.29;
    SaveOptions(options, store);
    EXPECT_EQ(store.StoredInt("Settings", "DGamma"), 29);
    EXPECT_DOUBLE_EQ(LoadOptions(store).DGamma, 0.29);

    options.DGamma = 2.346;  // cut toward zero would give 234
    SaveOptions(options, store);
    EXPECT_EQ(store.StoredInt("Settings", "DGamma"), 235);
}

TEST(DocumentOptions, NegativeAmountsReadBackUnchanged) {
    DocumentOptions options = DefaultOptions();
    // Signed amounts are stored as signed integers, so negative values must survive the save and
    // load without wrapping.
    options.IContrast = -20;
    options.IBright = -127;
    MemoryProfileStore store;
    SaveOptions(options, store);
    const DocumentOptions loaded = LoadOptions(store);
    EXPECT_EQ(loaded.IContrast, -20);
    EXPECT_EQ(loaded.IBright, -127);
}

TEST(DocumentOptions, LongFaceNameIsCutTo31CharactersWithoutSplittingOne) {
    MemoryProfileStore store;
    // Forty one-byte characters are cut to 31.
    store.WriteString("Font", "Name", std::string(40, 'x'));
    EXPECT_EQ(LoadOptions(store).CaptionFont.faceName, std::string(31, 'x'));

    std::string wide;
    // Each of these characters is three bytes in UTF-8, so 33 of them make 99 bytes; the cut keeps
    // 31 whole characters (93 bytes), whereas 31 bytes would end in the middle of the eleventh
    // character.
    for (int i = 0; i < 33; ++i) wide += "宋";
    store.WriteString("Font", "Name", wide);
    EXPECT_EQ(LoadOptions(store).CaptionFont.faceName, wide.substr(0, 31 * 3));
}

TEST(DocumentOptions, FontRecordValuesAreReadButNeverWritten) {
    MemoryProfileStore store;
    store.WriteInt("Font", "Height", -30);
    store.WriteInt("Font", "Weight", 700);
    // Only the low byte, 1, reaches the one-byte italic field of the record, while the Italic
    // option keeps the full 0x101.
    store.WriteInt("Font", "Italic", 0x101);
    store.WriteInt("Font", "Size", 14);
    DocumentOptions options = LoadOptions(store);
    EXPECT_EQ(options.CaptionFont.height, -30);
    EXPECT_EQ(options.CaptionFont.weight, 700);
    EXPECT_EQ(options.CaptionFont.italic, 1);  // the record keeps the low byte
    EXPECT_EQ(options.Italic, 0x101);
    EXPECT_EQ(options.Size, 14.0);

    options.CaptionFont.italic = 0;  // the member, not the record, is written
    options.Size = 11.9;
    MemoryProfileStore saved;
    SaveOptions(options, saved);
    // These five rows are not marked written, so SaveOptions stores no value for them even after a
    // load that read them.
    for (const char* readOnly : {"Height", "Width", "Escape", "Orient", "Weight"}) {
        EXPECT_FALSE(saved.StoredInt("Font", readOnly)) << readOnly;
    }
    EXPECT_EQ(saved.StoredInt("Font", "Italic"), 0x101);
    // Size is truncated toward zero when saved, so 11.9 becomes 11 and -3.9 becomes -3, unlike
    // DGamma, which rounds.
    EXPECT_EQ(saved.StoredInt("Font", "Size"), 11);
    options.Size = -3.9;
    SaveOptions(options, saved);
    EXPECT_EQ(saved.StoredInt("Font", "Size"), -3);
}

TEST(DocumentOptions, SaveWritesEveryWritableValue) {
    MemoryProfileStore store;
    SaveOptions(DefaultOptions(), store);
    size_t writable = 0;
    for (const OptionSpec& spec : DocumentOptionTable()) writable += spec.written;
    // The count of stored values equals the count of written rows, so SaveOptions writes nothing
    // outside the table and no key twice.
    EXPECT_EQ(store.ValueCount(), writable);
    EXPECT_EQ(store.StoredString("Disk", "Filename"), "snap1.bmp");
    EXPECT_EQ(store.StoredString("Font", "Name"), "Arial");
}

TEST(DocumentOptions, ResetTouchesOnlyTheNineSwitchesAndReachesTheStoreOnSave) {
    MemoryProfileStore store;
    for (const OptionSpec& spec : DocumentOptionTable()) {
        // Every integer option starts at 7 so that a value put back by the reset is told apart
        // from one that was kept.
        if (spec.type == OptionType::Integer) store.WriteInt(spec.section, spec.name, 7);
    }
    DocumentOptions options = LoadOptions(store);
    ResetToDefaults(options);
    SaveOptions(options, store);

    const std::pair<const char*, int32_t> reset[] = {{"Clipboard", 1}, {"Border", 0}, {"Butonize", 0},
                                                     {"Feather", 0},   {"Shadow", 0}, {"Sharpen", 0},
                                                     {"Resize", 0},    {"Drag", 1},   {"PhotoFilter", 0}};
    for (const auto& [name, value] : reset) {
        // Clipboard is the only reset switch in the Send section; the other eight are in Settings.
        const char* section = std::string(name) == "Clipboard" ? "Send" : "Settings";
        EXPECT_EQ(store.StoredInt(section, name), value) << name;
    }
    // Options not marked reset must still read 7 after saving; DGamma loads 7 as 0.07 and saves it
    // back as 7, and Size saves 7.0 as 7.
    for (const auto& [section, name] : {std::pair{"Auto", "Restore"},
                                        {"Send", "Disk"},
                                        {"Settings", "JPG"},
                                        {"Resize", "Type"},
                                        {"Sharpen", "Value"},
                                        {"Settings", "DGamma"},
                                        {"Settings", "Contrast"},
                                        {"Font", "Size"}}) {
        EXPECT_EQ(store.StoredInt(section, name), 7) << name;
    }
}

// One case: the option name, its text value, and a function that checks the options after the set
// succeeds.
struct SetByNameCase {
    const char* name;
    const char* value;
    void (*check)(const DocumentOptions&);
};

TEST(SetOptionByName, AcceptsStoredForms) {
    const SetByNameCase cases[] = {
        {"Width", "640",
         [](const DocumentOptions& o) {
             EXPECT_EQ(o.Width, 640);
             EXPECT_EQ(o.CaptionFont.width, 0);
         }},
        {"Height", "48",
         [](const DocumentOptions& o) {
             EXPECT_EQ(o.Height, 48);
             EXPECT_EQ(o.CaptionFont.height, 20);
         }},
        {"DGamma", "29", [](const DocumentOptions& o) { EXPECT_DOUBLE_EQ(o.DGamma, 0.29); }},
        {"BackColor", "0x000000FF", [](const DocumentOptions& o) { EXPECT_EQ(o.BackColor, 0xFF); }},
        {"IContrast", "-20", [](const DocumentOptions& o) { EXPECT_EQ(o.IContrast, -20); }},
        {"Percent", "4294967295", [](const DocumentOptions& o) { EXPECT_EQ(o.Percent, -1); }},
        {"Value", "+100", [](const DocumentOptions& o) { EXPECT_EQ(o.Value, 100); }},
        {"Size", "30", [](const DocumentOptions& o) { EXPECT_EQ(o.Size, 30.0); }},
        {"Filename", "/tmp/shot 1.png", [](const DocumentOptions& o) { EXPECT_EQ(o.Filename, "/tmp/shot 1.png"); }},
        {"Name", "0123456789012345678901234567890123",
         [](const DocumentOptions& o) { EXPECT_EQ(o.CaptionFont.faceName.size(), 31u); }},
    };
    for (const SetByNameCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Each case starts from fresh defaults so an earlier case cannot affect it.
        DocumentOptions options = DefaultOptions();
        std::string error;
        ASSERT_TRUE(SetOptionByName(options, c.name, c.value, error)) << error;
        c.check(options);
    }
}

TEST(SetOptionByName, RefusesUnknownNamesAndMalformedNumbersNamingThem) {
    // Refused: no such name, letters, a fraction, empty text, one past 4294967295, one below
    // INT32_MIN, a bare hex prefix, two signs, a trailing space, and a name in the wrong case,
    // since names must match exactly.
    const std::pair<const char*, const char*> refused[] = {
        {"Bogus", "1"},      {"Width", "abc"},        {"Width", "1.5"},
        {"Width", ""},       {"Width", "4294967296"}, {"IBright", "-2147483649"},
        {"BackColor", "0x"}, {"Value", "--1"},        {"Value", "12 "},
        {"width", "3"},
    };
    for (const auto& [name, value] : refused) {
        DocumentOptions options = DefaultOptions();
        std::string error;
        EXPECT_FALSE(SetOptionByName(options, name, value, error)) << name << "=" << value;
        // The error text must contain the name it refused.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        // Width keeping its default 320 shows that a refused call does not change the options,
        // even when the rejected name was Width.
        EXPECT_EQ(options.Width, 320);
    }
}

}  // namespace

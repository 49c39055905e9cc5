// Key names, key symbols, modifiers, the stored values with both sets of defaults, the labels
// and the refusal texts.

#include "capture/HotkeyKeys.h"
#include "capture/Hotkeys.h"
#include "settings/MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyNames, TheNamedKeysAndTheFirstByteOfAnythingElse) {
    struct Case {
        std::string name;
        int32_t code;
    };
    // Names match in any case, and Print Screen matches with or without its space. Any other name
    // gives its first byte upper-cased: "Print" gives 'P', "Esc" gives 'E', " R" gives the space,
    // and "F13" or "F0" give 'F'.
    std::vector<Case> cases = {
        {"PRINT SCREEN", 0x2C},
        {"printscreen", 0x2C},
        {"Print Screen", 0x2C},
        {"Print", 0x50},
        {"SPACE", 0x20},
        {"space", 0x20},
        {"TAB", 0x09},
        {"tab", 0x09},
        {"r", 0x52},
        {"R", 0x52},
        {"7", 0x37},
        {"Esc", 0x45},
        {" R", 0x20},
        {"F13", 0x46},
        {"F0", 0x46},
        {"", 0x20},
        {"\xE4\xB8\xAD", -0x1C},  // a UTF-8 lead byte: negative, no key
    };
    // F1 to F12, in either case, take consecutive codes from 0x70.
    for (int n = 1; n <= 12; ++n) {
        cases.push_back({"F" + std::to_string(n), 0x70 + n - 1});
        cases.push_back({"f" + std::to_string(n), 0x70 + n - 1});
    }
    for (const Case& c : cases) EXPECT_EQ(KeyNameToVirtualKey(c.name), c.code) << c.name;
}

TEST(KeySymbols, EveryMappedKeyCodeAndTheRefusedOnes) {
    struct Case {
        int32_t code;
        uint32_t keysym;
    };
    // Named codes map to fixed symbols. The loops check letters against lower-case symbols, digits
    // against themselves, and the ranges at 0x60 and 0x70 against consecutive symbols.
    std::vector<Case> cases = {
        {0x08, 0xFF08}, {0x09, 0xFF09}, {0x0D, 0xFF0D}, {0x1B, 0xFF1B}, {0x20, 0x20},   {0x21, 0xFF55},
        {0x22, 0xFF56}, {0x23, 0xFF57}, {0x24, 0xFF50}, {0x25, 0xFF51}, {0x26, 0xFF52}, {0x27, 0xFF53},
        {0x28, 0xFF54}, {0x2C, 0xFF61}, {0x2D, 0xFF63}, {0x2E, 0xFFFF}, {0x6A, 0xFFAA}, {0x6B, 0xFFAB},
        {0x6C, 0xFFAC}, {0x6D, 0xFFAD}, {0x6E, 0xFFAE}, {0x6F, 0xFFAF},
    };
    for (int32_t i = 0; i < 26; ++i) cases.push_back({'A' + i, uint32_t('a' + i)});
    for (int32_t i = 0; i < 10; ++i) cases.push_back({'0' + i, uint32_t('0' + i)});
    for (int32_t i = 0; i < 10; ++i) cases.push_back({0x60 + i, 0xFFB0u + uint32_t(i)});
    for (int32_t i = 0; i < 24; ++i) cases.push_back({0x70 + i, 0xFFBEu + uint32_t(i)});
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyToKeysym(c.code), c.keysym) << std::hex << c.code;
    // Codes in the gaps, zero, and negative codes such as -28, the value the UTF-8 case above
    // yields, all give no symbol.
    for (int32_t code : {-28, 0, 0x01, 0x2A, 0x2F, 0x3A, 0x40, 0x5B, 0x88, 0xFF}) {
        EXPECT_FALSE(VirtualKeyToKeysym(code)) << std::hex << code;
    }
}

TEST(HotkeyModifiers, FlagsAndTheirXMasks) {
    HotkeyCombination all{true, true, true, true, "R"};
    // Each of the four flags is its own bit, so all four give 15. XModifierMask turns a set of
    // bits into the union of their X masks, and no bits give 0.
    EXPECT_EQ(ModifierFlags(all), 15u);
    EXPECT_EQ(ModifierFlags({true, false, false, false, "R"}), kModAlt);
    EXPECT_EQ(ModifierFlags({false, true, false, false, "R"}), kModControl);
    EXPECT_EQ(ModifierFlags({false, false, true, false, "R"}), kModShift);
    EXPECT_EQ(ModifierFlags({false, false, false, true, "R"}), kModWindows);
    EXPECT_EQ(XModifierMask(kModAlt), kXMod1Mask);
    EXPECT_EQ(XModifierMask(kModControl), kXControlMask);
    EXPECT_EQ(XModifierMask(kModShift), kXShiftMask);
    EXPECT_EQ(XModifierMask(kModWindows), kXMod4Mask);
    EXPECT_EQ(XModifierMask(kModAlt | kModControl), kXMod1Mask | kXControlMask);
    EXPECT_EQ(XModifierMask(0), 0);
}

TEST(HotkeyValues, MissingValuesReadWithEitherSetOfDefaults) {
    const MemoryProfileStore empty;
    const HotkeySet registration = ReadHotkeys(empty, HotkeyDefaults::Registration);
    const HotkeySet dialog = ReadHotkeys(empty, HotkeyDefaults::Dialog);
    const char* keys[] = {"R", "W", "S", "L"};
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        // With nothing stored, Registration defaults to Alt and Ctrl, and Dialog to Ctrl and
        // Shift. The four rows take R, W, S and L as their keys.
        EXPECT_EQ(registration[size_t(row)], (HotkeyCombination{true, true, false, false, keys[row]}));
        EXPECT_EQ(dialog[size_t(row)], (HotkeyCombination{false, true, true, false, keys[row]}));
    }
}

TEST(HotkeyValues, StoredValuesWinOverBothDefaults) {
    MemoryProfileStore store;
    // Stored names number rows from 1, so values ending in 2 belong to index 1. The key text is
    // kept as written.
    store.WriteInt("HotKeys", "ALT2", 0);
    store.WriteInt("HotKeys", "CTR2", 0);
    store.WriteInt("HotKeys", "SHT2", 0);
    store.WriteInt("HotKeys", "WIN2", 1);
    store.WriteString("HotKeys", "CHAR2", "f5");
    for (HotkeyDefaults defaults : {HotkeyDefaults::Registration, HotkeyDefaults::Dialog}) {
        EXPECT_EQ(ReadHotkeys(store, defaults)[1], (HotkeyCombination{false, false, false, true, "f5"}));
    }
}

// Records the order of writes.
class RecordingStore : public MemoryProfileStore {
public:
    // Each write is logged as section/name=value and then passed to the base store, so later reads
    // see it.
    std::vector<std::string> written;
    void WriteInt(const std::string& section, const std::string& name, int32_t value) override {
        written.push_back(section + "/" + name + "=" + std::to_string(value));
        MemoryProfileStore::WriteInt(section, name, value);
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override {
        written.push_back(section + "/" + name + "=" + value);
        MemoryProfileStore::WriteString(section, name, value);
    }
};

TEST(HotkeyValues, TheDialogWritesAllTwentyValuesRowByRow) {
    RecordingStore store;
    HotkeySet hotkeys = ReadHotkeys(store, HotkeyDefaults::Dialog);
    hotkeys[2] = {true, false, true, true, "Print Screen"};
    WriteHotkeys(store, hotkeys);
    // From the Dialog defaults with index 2 changed, all twenty values are written, unchanged ones
    // included. Each row goes Alt, Ctrl, Shift, Windows, then the key, with booleans as 0 or 1.
    const std::vector<std::string> expected = {
        "HotKeys/ALT1=0", "HotKeys/CTR1=1", "HotKeys/SHT1=1", "HotKeys/WIN1=0", "HotKeys/CHAR1=R",
        "HotKeys/ALT2=0", "HotKeys/CTR2=1", "HotKeys/SHT2=1", "HotKeys/WIN2=0", "HotKeys/CHAR2=W",
        "HotKeys/ALT3=1", "HotKeys/CTR3=0", "HotKeys/SHT3=1", "HotKeys/WIN3=1", "HotKeys/CHAR3=Print Screen",
        "HotKeys/ALT4=0", "HotKeys/CTR4=1", "HotKeys/SHT4=1", "HotKeys/WIN4=0", "HotKeys/CHAR4=L",
    };
    EXPECT_EQ(store.written, expected);
    // Reading back with the other defaults returns the same set, since every value is now stored.
    EXPECT_EQ(ReadHotkeys(store, HotkeyDefaults::Registration), hotkeys);
}

TEST(HotkeyTexts, LabelsKeepTheModifierOrderAndTheKeyAsTyped) {
    struct Case {
        HotkeyCombination combination;
        std::string label;
    };
    // Modifiers are listed in the order Alt, Ctrl, Shift, Windows, joined by " + ", and the key is
    // appended as typed. An empty key leaves the trailing "Ctrl + ".
    for (const Case& c : std::vector<Case>{{{true, true, false, false, "R"}, "Alt + Ctrl + R"},
                                           {{true, true, true, true, "f5"}, "Alt + Ctrl + Shift + Windows + f5"},
                                           {{false, false, true, true, "x"}, "Shift + Windows + x"},
                                           {{false, false, false, false, "F9"}, "F9"},
                                           {{false, true, false, false, ""}, "Ctrl + "}}) {
        EXPECT_EQ(HotkeyLabel(c.combination), c.label);
    }
}

TEST(HotkeyTexts, MenuItemsAndRefusalMessagesPerRow) {
    const HotkeySet hotkeys = ReadHotkeys(MemoryProfileStore(), HotkeyDefaults::Registration);
    const char* menu[] = {"选定区\tAlt + Ctrl + R", "窗口\tAlt + Ctrl + W", "全屏幕\tAlt + Ctrl + S",
                          "重复上次捕捉\tAlt + Ctrl + L"};
    const char* what[] = {"捕捉选定区域", "捕捉窗口", "捕捉屏幕", "重复上次捕捉"};
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        // The menu text is the row's name, a tab and the label. The refusal message names the
        // row's action and embeds the same label.
        EXPECT_EQ(HotkeyMenuText(row, hotkeys[size_t(row)]), menu[row]);
        EXPECT_EQ(HotkeyRefusalMessage(row, hotkeys[size_t(row)]),
                  std::string("Grabora 不能指定“") + what[row] + "”的快捷键，\n因为该快捷键已被使用。\n" +
                      HotkeyLabel(hotkeys[size_t(row)]) + "\n转到菜单「设置 - 快捷键」设置其他组合键。");
    }
}

}  // namespace

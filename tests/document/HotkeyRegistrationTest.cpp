// Registration order, menu labels and refusal reporting, with recording fakes.

#include "capture/HotkeyKeys.h"
#include "document/HotkeyRegistration.h"
#include "settings/MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Refuses a combination another program holds, or a key without a key symbol, like the X11 one.
class FakeRegistrar : public HotkeyRegistrar {
public:
    // Combinations refused as though another program held them; held collects those this registrar
    // has already granted, so asking for the same combination twice is refused.
    std::set<std::pair<uint32_t, int32_t>> heldElsewhere;
    std::vector<std::string> calls;
    std::set<std::pair<uint32_t, int32_t>> held;

    // Every call is recorded before the decision is made, so refused attempts also show up in
    // calls.
    bool Register(int32_t id, uint32_t modifiers, int32_t key) override {
        calls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " + std::to_string(key));
        if (heldElsewhere.count({modifiers, key}) || held.count({modifiers, key}) || !VirtualKeyToKeysym(key))
            return false;
        held.insert({modifiers, key});
        return true;
    }
    // Only records the id; held is not emptied, so releasing does not free a combination here.
    void Unregister(int32_t id) override { calls.push_back("unregister " + std::to_string(id)); }
};

class FakeMenu : public CaptureMenu {
public:
    std::vector<std::tuple<int32_t, int32_t, std::string>> items;
    void ReplaceItem(int32_t position, int32_t command, const std::string& text) override {
        items.emplace_back(position, command, text);
    }
};

class FakeMessages : public MessageSink {
public:
    std::vector<std::string> shown;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
};

// With an empty store, defaults are used: ids 1001 to 1004 are registered in order, and the menu
// labels land at positions 0, 2, 3 and 4, with position 1 left untouched.
TEST(HotkeyRegistration, WithNothingStoredRegistersCtrlAltRWSLAndLabelsTheMenu) {
    MemoryProfileStore store;
    FakeRegistrar registrar;
    FakeMenu menu;
    FakeMessages messages;
    EXPECT_TRUE(RegisterHotKeys(store, registrar, &menu, &messages));
    EXPECT_EQ(registrar.calls, (std::vector<std::string>{"register 1001 3 82", "register 1002 3 87",
                                                         "register 1003 3 83", "register 1004 3 76"}));
    EXPECT_EQ(menu.items,
              (std::vector<std::tuple<int32_t, int32_t, std::string>>{{0, 32771, "选定区\tAlt + Ctrl + R"},
                                                                      {2, 32772, "窗口\tAlt + Ctrl + W"},
                                                                      {3, 32775, "全屏幕\tAlt + Ctrl + S"},
                                                                      {4, 32777, "重复上次捕捉\tAlt + Ctrl + L"}}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(store.ValueCount(), 0u);  // registration never writes
}

TEST(HotkeyRegistration, RefusedRowsAreReportedInOrderAndStillLabelled) {
    MemoryProfileStore store;
    // Row 2 takes row 1's combination; row 4 names a key without a key symbol; row 3 is held.
    store.WriteString("HotKeys", "CHAR2", "r");
    store.WriteString("HotKeys", "CHAR4", "\xE4\xB8\xAD");
    FakeRegistrar registrar;
    registrar.heldElsewhere.insert({3, 'S'});
    FakeMenu menu;
    FakeMessages messages;
    EXPECT_FALSE(RegisterHotKeys(store, registrar, &menu, &messages));
    ASSERT_EQ(messages.shown.size(), 3u);
    // Expected messages are built with the same function from the same stored values, so the test
    // does not depend on their wording.
    const HotkeySet hotkeys = ReadHotkeys(store, HotkeyDefaults::Registration);
    EXPECT_EQ(messages.shown[0], HotkeyRefusalMessage(1, hotkeys[1]));
    EXPECT_EQ(messages.shown[1], HotkeyRefusalMessage(2, hotkeys[2]));
    EXPECT_EQ(messages.shown[2], HotkeyRefusalMessage(3, hotkeys[3]));
    // All four labels are still written even though three registrations fail, and row 2's label
    // shows the stored character exactly as it was written.
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(std::get<2>(menu.items[1]), "窗口\tAlt + Ctrl + r");
}

TEST(HotkeyRegistration, WithoutMenuOrMessagesRegistrationStillHappens) {
    MemoryProfileStore store;
    // Zero for both modifier entries leaves the modifier mask at 0.
    store.WriteInt("HotKeys", "ALT1", 0);
    store.WriteInt("HotKeys", "CTR1", 0);
    store.WriteString("HotKeys", "CHAR1", "PrintScreen");
    FakeRegistrar registrar;
    EXPECT_TRUE(RegisterHotKeys(store, registrar, nullptr, nullptr));
    EXPECT_EQ(registrar.calls.front(), "register 1001 0 44");  // the bare key
}

TEST(HotkeyRegistration, UnregisterReleasesAllFourIdsInOrder) {
    FakeRegistrar registrar;
    // No store is needed to unregister: all four ids are released in order without regard to what
    // was registered.
    UnregisterHotKeys(registrar);
    EXPECT_EQ(registrar.calls,
              (std::vector<std::string>{"unregister 1001", "unregister 1002", "unregister 1003", "unregister 1004"}));
}

TEST(HotkeyRegistration, ReportedIdsStartTheirCaptureCommands) {
    // Each id maps to the same command number that its menu item carries in the registration test
    // above.
    EXPECT_EQ(CommandForHotkey(1001), 32771);
    EXPECT_EQ(CommandForHotkey(1002), 32772);
    EXPECT_EQ(CommandForHotkey(1003), 32775);
    EXPECT_EQ(CommandForHotkey(1004), 32777);
    // Ids just outside the range 1001 to 1004 map to no command.
    EXPECT_FALSE(CommandForHotkey(1000));
    EXPECT_FALSE(CommandForHotkey(1005));
}

}  // namespace

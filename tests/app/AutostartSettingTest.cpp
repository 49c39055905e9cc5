/*
 * Checks the autostart option against a login entry written under a temporary XDG_CONFIG_HOME.
 * Turning the option on writes an entry whose command runs the test binary with --tray and sets
 * the option to 1. Turning it off removes the entry and sets the option to 0. A failure is
 * reported through PanelMessages and leaves the option at 0, and an entry the program did not
 * write is left exactly as it was.
 */
#include "PanelTestDocument.h"
#include "app/AutostartSetting.h"
#include "settings/AutostartEntry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>

namespace {

std::string TextOf(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class AutostartSettingTest : public testing::Test {
protected:
    // Each test points XDG_CONFIG_HOME at a fresh folder so the entry lands there; the old value
    // is kept for TearDown, and an unset variable comes back as an empty one.
    void SetUp() override {
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        savedConfig = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1); }

    std::string entry() const { return config.path() + "/autostart/grabora.desktop"; }

    std::string savedConfig;
    TempDir config;
    int32_t setting = 0;  // the Autostart option
    PanelMessages messages;
};

}  // namespace

TEST_F(AutostartSettingTest, TurningItOnAndOffWritesAndRemovesTheLoginEntry) {
    ApplyAutostartSetting(true, setting, messages);
    EXPECT_EQ(setting, 1);
    ASSERT_TRUE(std::filesystem::exists(entry()));
    EXPECT_TRUE(IsOwnAutostartEntry(entry()));
    const std::string text = TextOf(entry());
    EXPECT_NE(text.find(QCoreApplication::applicationFilePath().toStdString() + " --tray"), std::string::npos);

    ApplyAutostartSetting(false, setting, messages);
    EXPECT_EQ(setting, 0);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(AutostartSettingTest, AnUnwritableFolderIsReportedAndTheSettingStaysOff) {
    // A plain file named autostart stops the folder from being created, so writing fails; the one
    // message must name both the option and that path.
    std::ofstream(config.path() + "/autostart") << "a file where the folder belongs";
    ApplyAutostartSetting(true, setting, messages);
    EXPECT_EQ(setting, 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("登录时启动"), std::string::npos) << messages.texts[0];
    EXPECT_NE(messages.texts[0].find(config.path() + "/autostart"), std::string::npos) << messages.texts[0];
}

TEST_F(AutostartSettingTest, AnEntryItDidNotWriteIsNeverTouched) {
    std::filesystem::create_directories(config.path() + "/autostart");
    const std::string mine = "[Desktop Entry]\nType=Application\nName=My Grabora\nExec=grabora\n";
    std::ofstream(entry()) << mine;
    ApplyAutostartSetting(true, setting, messages);
    EXPECT_EQ(setting, 0);
    EXPECT_EQ(messages.texts.size(), 1u);
    // The option is forced on so that turning it off is tried as well; the foreign entry must
    // still match byte for byte.
    setting = 1;
    ApplyAutostartSetting(false, setting, messages);
    EXPECT_EQ(TextOf(entry()), mine);
}

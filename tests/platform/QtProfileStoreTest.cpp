/*
 * Tests QtProfileStore against a real settings file in a temporary configuration home. Values
 * written by one store are read back by a fresh one, and the file's text shows how integers are
 * stored. Values that are absent or unreadable fall back to the default, and DocumentOptions pass
 * through SaveOptions and LoadOptions.
 */
#include "platform/QtProfileStore.h"

#include "settings/DocumentOptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <memory>

namespace {

// QSettings settles its folder on first use, so the whole suite shares one configuration home.
class QtProfileStoreTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        configHome = std::make_unique<TempDir>();
        // Set before any store exists; the 1 replaces any value the environment already holds.
        setenv("XDG_CONFIG_HOME", configHome->path().c_str(), 1);
    }
    static void TearDownTestSuite() { configHome.reset(); }

    static std::string SettingsFile() { return configHome->path() + "/Grabora/Grabora.conf"; }

    static std::unique_ptr<TempDir> configHome;
};

std::unique_ptr<TempDir> QtProfileStoreTest::configHome;

TEST_F(QtProfileStoreTest, IntegersAndTextSurviveANewStore) {
    {
        // Written inside a scope, so this store is gone before the file is checked and a second
        // store reads it back.
        QtProfileStore store;
        store.WriteInt("Settings", "IContrast", -20);
        store.WriteInt("Settings", "BackColor", 0x00FFFFFF);
        store.WriteInt("Resize", "Width", -1);
        store.WriteString("Font", "Name", "文泉驿微米黑");
        store.WriteString("Disk", "Filename", "/home/用户/截图 1.bmp");
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(SettingsFile())));
    const QtProfileStore store;
    EXPECT_EQ(store.GetInt("Settings", "IContrast", 0), -20);
    EXPECT_EQ(store.GetInt("Settings", "BackColor", 0), 0x00FFFFFF);
    EXPECT_EQ(store.GetInt("Resize", "Width", 0), -1);
    EXPECT_EQ(store.GetString("Font", "Name", ""), "文泉驿微米黑");
    EXPECT_EQ(store.GetString("Disk", "Filename", ""), "/home/用户/截图 1.bmp");
}

TEST_F(QtProfileStoreTest, IntegersAreWrittenAsSignedDecimal) {
    {
        QtProfileStore store;
        store.WriteInt("Decimal", "Amount", -20);
    }
    // Searches the raw file, so a hexadecimal or unsigned form of -20 would fail.
    const std::vector<uint8_t> bytes = ReadBytes(SettingsFile());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("[Decimal]\nAmount=-20\n"), std::string::npos) << text;
}

TEST_F(QtProfileStoreTest, AbsentOrUnreadableValuesGiveTheDefault) {
    QtProfileStore store;
    EXPECT_EQ(store.GetInt("Nowhere", "Nothing", 42), 42);
    EXPECT_EQ(store.GetString("Nowhere", "Nothing", "fallback"), "fallback");
    store.WriteString("Broken", "Number", "twelve");
    EXPECT_EQ(store.GetInt("Broken", "Number", 7), 7);
    store.WriteString("Broken", "Number", "4294967295");  // a double word written by hand
    // 4294967295 is 2^32 - 1, so taken as a 32-bit signed value it reads as -1 and not as the
    // default.
    EXPECT_EQ(store.GetInt("Broken", "Number", 7), -1);
}

TEST_F(QtProfileStoreTest, DocumentOptionsRoundTrip) {
    DocumentOptions options = DefaultOptions();
    options.Filename = "/opt/grabora/snap1.bmp";
    options.IContrast = -20;
    options.DGamma = 0.29;
    options.CaptionFont.faceName = "宋体";
    {
        QtProfileStore store;
        SaveOptions(options, store);
    }
    // A temporary store reads what the scoped one left on disk.
    const DocumentOptions loaded = LoadOptions(QtProfileStore());
    EXPECT_EQ(loaded.IContrast, -20);
    EXPECT_DOUBLE_EQ(loaded.DGamma, 0.29);
    EXPECT_EQ(loaded.CaptionFont.faceName, "宋体");
    EXPECT_EQ(loaded.Filename, "/opt/grabora/snap1.bmp");
}

}  // namespace

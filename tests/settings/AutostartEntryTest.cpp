/*
 * Tests the autostart desktop entry: where its path resolves from XDG_CONFIG_HOME or HOME, what
 * text it holds, and how writing and removing it behave on disk. The write and remove helpers are
 * run against a temporary folder. They replace or delete only a file whose text matches what the
 * program itself writes. They report the outcome through the done flag of AutostartChange, with an
 * error string that carries the path or the system's reason when they refuse or fail.
 */
#include "settings/AutostartEntry.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened inserts nothing into the string stream, so the result is then an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

TEST(AutostartEntry, LivesInTheConfigFolderOfXdg) {
    // The previous value is kept and restored at the end so later tests see the same environment;
    // a variable that was unset is unset again rather than set to an empty string.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/config-here", 1);
    EXPECT_EQ(AutostartEntryPath(), "/tmp/config-here/autostart/grabora.desktop");
    // A relative XDG_CONFIG_HOME is not used: the path falls back to HOME plus /.config, as the
    // XDG rules ask.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(AutostartEntryPath(), std::string(std::getenv("HOME")) + "/.config/autostart/grabora.desktop");
    if (saved) setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST(AutostartEntry, StartsTheExecutableHiddenInTheTray) {
    const std::string text = AutostartEntryText("/opt/my apps/grabora");
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    // A path with a space is wrapped in double quotes on the Exec line, while a plain path,
    // checked next, is written bare; both end in the --tray argument.
    EXPECT_NE(text.find("\nExec=\"/opt/my apps/grabora\" --tray\n"), std::string::npos);
    EXPECT_NE(AutostartEntryText("/usr/bin/grabora").find("\nExec=/usr/bin/grabora --tray\n"), std::string::npos);
}

TEST(AutostartEntry, WritesAndRemovesOnlyItsOwnEntry) {
    TempDir home;
    const std::string path = home.path() + "/autostart/grabora.desktop";
    ASSERT_TRUE(WriteAutostartEntry(path, "/usr/bin/grabora").done);  // the folder is created
    EXPECT_EQ(ReadFile(path), AutostartEntryText("/usr/bin/grabora"));
    EXPECT_TRUE(IsOwnAutostartEntry(path));
    EXPECT_TRUE(WriteAutostartEntry(path, "/usr/local/bin/grabora").done);  // ours: replaced
    EXPECT_EQ(ReadFile(path), AutostartEntryText("/usr/local/bin/grabora"));
    // A successful replace must leave no path.new file behind in the folder.
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_TRUE(RemoveAutostartEntry(path).done);
    EXPECT_FALSE(fs::exists(path));
    // Removing an entry that is already gone still counts as done.
    EXPECT_TRUE(RemoveAutostartEntry(path).done);  // nothing there: nothing to do

    // Same file name but text the program did not write: it counts as someone else's entry, so
    // write and remove both refuse, the write error names the path, and the file keeps its exact
    // bytes.
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Mine\nExec=grabora\n";
    WriteFile(path, foreign);
    const AutostartChange write = WriteAutostartEntry(path, "/usr/bin/grabora");
    EXPECT_FALSE(write.done);
    EXPECT_NE(write.error.find(path), std::string::npos);
    EXPECT_FALSE(RemoveAutostartEntry(path).done);
    EXPECT_EQ(ReadFile(path), foreign);
}

TEST(AutostartEntry, AnUnwritableFolderIsReportedWithTheSystemsReason) {
    // Root ignores directory permission bits, so the write would succeed and the test could not
    // fail as intended.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir home;
    const std::string folder = home.path() + "/autostart";
    fs::create_directories(folder);
    chmod(folder.c_str(), 0555);
    const AutostartChange write = WriteAutostartEntry(folder + "/grabora.desktop", "/usr/bin/grabora");
    // Write permission is given back before the checks so TempDir can still delete the folder
    // afterwards.
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(write.done);
    EXPECT_NE(write.error.find("Permission denied"), std::string::npos) << write.error;
    EXPECT_FALSE(fs::exists(folder + "/grabora.desktop"));
}

TEST(AutostartEntry, AFileWhereTheFolderShouldBeIsReported) {
    TempDir home;
    // A plain file named autostart sits where the folder has to be created, so the write must fail
    // with some error text.
    WriteFile(home.path() + "/autostart", "not a folder");
    const AutostartChange write = WriteAutostartEntry(home.path() + "/autostart/grabora.desktop", "/usr/bin/grabora");
    EXPECT_FALSE(write.done);
    EXPECT_FALSE(write.error.empty());
}

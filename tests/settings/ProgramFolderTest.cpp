/*
 * Checks where the program keeps its files: GRABORA_HOME wins when set, otherwise the test
 * binary's own folder is used, and per-user data goes under XDG_DATA_HOME or else HOME's
 * .local/share, with Grabora appended twice.
 */
#include "settings/ProgramFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramFolder, GraboraHomeWinsWithoutTrailingSeparator) {
    // Two trailing slashes are given, so the expected value shows that every trailing separator is
    // dropped, not just the last one.
    ScopedEnvironment home("GRABORA_HOME", "/srv/grabora//");
    EXPECT_EQ(ProgramFolder(), "/srv/grabora");
}

TEST(ProgramFolder, IsTheExecutablesFolderWhenItIsWritable) {
    ScopedEnvironment home("GRABORA_HOME", nullptr);
    // The test binary sits in the build folder, which the build itself writes.
    EXPECT_EQ(ProgramFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(PerUserDataFolder, FollowsXdgDataHomeOrTheHomeFolder) {
    ScopedEnvironment userHome("HOME", "/home/someone");
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/data/");
        EXPECT_EQ(PerUserDataFolder(), "/data/Grabora/Grabora");
    }
    {
        // A relative XDG_DATA_HOME is passed over as if unset, so the folder falls back to the one
        // under HOME.
        ScopedEnvironment data("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(PerUserDataFolder(), "/home/someone/.local/share/Grabora/Grabora");
    }
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PerUserDataFolder(), "/home/someone/.local/share/Grabora/Grabora");
}

}  // namespace

/*
 * Tests how the user's pictures folder is found and how auto-save names resolve against it.
 * PicturesFolderFromUserDirs takes the text of the XDG user-dirs file, if there is one, together
 * with the home path, and returns home/Pictures whenever no usable XDG_PICTURES_DIR assignment is
 * found. UserPicturesFolder reads that file from XDG_CONFIG_HOME or, when that is unset or
 * relative, from HOME/.config. AutoSavePathOf joins a relative name to the folder and keeps an
 * absolute one as it is.
 */
#include "settings/PicturesFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

TEST(PicturesFolder, ReadsXdgPicturesDirFromTheUserDirsText) {
    const std::string home = "/home/someone";
    const struct {
        const char* what;
        // nullopt means there is no file to read; an empty string is a file with no text. Both
        // give home/Pictures.
        std::optional<std::string> userDirs;
        std::string folder;
    } cases[] = {
        {"no file", std::nullopt, "/home/someone/Pictures"},
        {"empty file", "", "/home/someone/Pictures"},
        {"no pictures entry", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/someone/Pictures"},
        {"$HOME form", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/someone/Bilder"},
        {"${HOME} form", "XDG_PICTURES_DIR=\"${HOME}/Images\"", "/home/someone/Images"},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Shots\n", "/home/someone/Shots"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pictures/\"\n", "/srv/pictures"},
        {"home itself", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/someone"},
        {"escaped quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", "/home/someone/My \"Shots\""},
        {"spaces and CR", "  XDG_PICTURES_DIR=\"$HOME/Fotos\"  \r\n", "/home/someone/Fotos"},
        {"last assignment wins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/someone/B"},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/A\"\n", "/home/someone/Pictures"},
        {"relative value", "XDG_PICTURES_DIR=\"Pictures2\"\n", "/home/someone/Pictures"},
        {"$HOMEWARD is no $HOME", "XDG_PICTURES_DIR=\"$HOMEWARD/x\"\n", "/home/someone/Pictures"},
        {"empty value", "XDG_PICTURES_DIR=\"\"\n", "/home/someone/Pictures"},
    };
    for (const auto& c : cases) EXPECT_EQ(PicturesFolderFromUserDirs(c.userDirs, home), c.folder) << c.what;
}

TEST(PicturesFolder, AutoSaveNamesResolveAgainstIt) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"snap1.bmp", "/home/u/Pictures/snap1.bmp"},
        {"shots/snap1.bmp", "/home/u/Pictures/shots/snap1.bmp"},
        {"/usr/bin/snap1.bmp", "/usr/bin/snap1.bmp"},
        {"/home/u/shots2024/img7.png", "/home/u/shots2024/img7.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(AutoSavePathOf(c.name, "/home/u/Pictures"), c.path) << c.name;
}

TEST(PicturesFolder, UserFolderComesFromTheConfigFolderOrHome) {
    TempDir home, config;
    // ScopedEnvironment sets the variable for the rest of its scope and restores it when the scope
    // ends.
    ScopedEnvironment homeVariable("HOME", home.path().c_str());
    {
        // A null value unsets the variable, so the file is looked for in HOME/.config.
        ScopedEnvironment configVariable("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(UserPicturesFolder(), home.file("Pictures")) << "no user-dirs.dirs at all";
        std::filesystem::create_directories(home.file(".config"));
        std::ofstream(home.file(".config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        EXPECT_EQ(UserPicturesFolder(), home.file("Bilder"));
    }
    {
        ScopedEnvironment configVariable("XDG_CONFIG_HOME", config.path().c_str());
        // Once XDG_CONFIG_HOME is set, HOME/.config is not read, so the Bilder entry written
        // earlier is not found.
        EXPECT_EQ(UserPicturesFolder(), home.file("Pictures")) << "the configured folder has no file";
        std::ofstream(config.file("user-dirs.dirs")) << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
        EXPECT_EQ(UserPicturesFolder(), "/srv/shots");
    }
    // A relative XDG_CONFIG_HOME is ignored, so the lookup falls back to HOME/.config and finds
    // Bilder again.
    ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(UserPicturesFolder(), home.file("Bilder"));
}

}  // namespace

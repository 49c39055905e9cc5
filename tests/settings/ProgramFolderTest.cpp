#include "settings/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolder, GraboraHomeWinsWithoutTrailingSeparator) {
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
        ScopedEnvironment data("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(PerUserDataFolder(), "/home/someone/.local/share/Grabora/Grabora");
    }
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PerUserDataFolder(), "/home/someone/.local/share/Grabora/Grabora");
}

}  // namespace

// The widget tests run in one QApplication on the offscreen platform, with the settings file
// and the single-instance lock in a temporary home: QSettings settles its folder on first use.
// The language is Chinese, the program's own.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <sys/stat.h>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TempDir home;
    const std::string runtime = home.file("runtime");
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("GRABORA_HOME", home.path().c_str(), 1);
    // The program's own (Chinese) texts, as the tests name them; the text-fit test switches.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    unsetenv("LANGUAGE");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

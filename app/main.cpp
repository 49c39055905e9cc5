#include "app/CVistrelApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Captures, window picking and hotkeys all go through X11; a session without it would only
    // ever capture black pictures, so say so plainly instead of starting.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fputs("Grabora 需要 X11 显示 (DISPLAY 未设置)：纯 Wayland 会话或无图形界面时无法捕捉屏幕。\n"
                   "Grabora needs an X11 display (DISPLAY is not set); it cannot capture a Wayland-only session.\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    CVistrelApp app;
    return app.Run();
}

/*
 * Checks which rectangle a capture covers: the primary monitor if it has a size, else the first
 * monitor, else the whole screen. CaptureAreaRect gives that rectangle, or the whole screen when
 * asked for everything.
 */
#include "capture/MonitorLayout.h"

#include <gtest/gtest.h>

TEST(MonitorLayout, CapturesCoverThePrimaryMonitorWhereverItLies) {
    const ScreenSize screen{2560, 800};
    const ScreenRect left{0, 0, 1280, 800}, right{1280, 0, 2560, 800}, lowLeft{0, 100, 1280, 800};
    const ScreenRect negative{-1280, -200, 0, 600};
    struct Case {
        const char* what;
        std::vector<MonitorInfo> monitors;
        ScreenRect primary;
    };
    const Case cases[] = {
        {"primary on the right", {{left, false}, {right, true}}, right},
        {"primary on the left, lower down", {{lowLeft, true}, {right, false}}, lowLeft},
        {"primary at negative offsets", {{right, false}, {negative, true}}, negative},
        {"no primary: the first monitor", {{right, false}, {left, false}}, right},
        {"a primary without size does not count", {{ScreenRect{5, 5, 5, 5}, true}, {left, false}}, left},
        {"no monitors: the whole screen", {}, ScreenRect{0, 0, 2560, 800}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrimaryMonitorRect(c.monitors, screen), c.primary) << c.what;
        EXPECT_EQ(CaptureAreaRect(c.monitors, screen, false), c.primary) << c.what;
        EXPECT_EQ(CaptureAreaRect(c.monitors, screen, true), (ScreenRect{0, 0, 2560, 800})) << c.what;
    }
}

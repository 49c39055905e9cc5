#include "platform/SwayWindowTree.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A get_tree reply in sway's shape: outputs (with the scratchpad's "__i3"), workspaces, windows.
QByteArray Tree(const QString& windows, double scale = 1, const QString& outputRect = "0,0,1280,800") {
    const QStringList r = outputRect.split(',');
    return QString(R"({"id":1,"type":"root","rect":{"x":0,"y":0,"width":3200,"height":800},"nodes":[
        {"id":2,"type":"output","name":"__i3","rect":{"x":0,"y":0,"width":0,"height":0},"nodes":[]},
        {"id":3,"type":"output","name":"HDMI-A-1","scale":1,"rect":{"x":1280,"y":0,"width":1920,"height":800},
         "nodes":[{"id":30,"type":"workspace","nodes":[{"id":31,"type":"con","visible":true,"pid":5,
                   "rect":{"x":1300,"y":10,"width":100,"height":100},"nodes":[],"floating_nodes":[]}],
                   "floating_nodes":[]}]},
        {"id":4,"type":"output","name":"HEADLESS-1","scale":%1,
         "rect":{"x":%2,"y":%3,"width":%4,"height":%5},
         "nodes":[{"id":40,"type":"workspace","nodes":[%6],"floating_nodes":[]}]}]})")
        .arg(scale)
        .arg(r[0], r[1], r[2], r[3], windows)
        .toUtf8();
}

QString Window(int id, int x, int y, int width, int height, bool visible = true, const QString& extra = "") {
    return QString(R"({"id":%1,"type":"con","visible":%2,"pid":100,"rect":{"x":%3,"y":%4,"width":%5,"height":%6},
                       "nodes":[],"floating_nodes":[]%7})")
        .arg(id)
        .arg(visible ? "true" : "false")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(extra);
}

std::vector<ScreenRect> Rects(const std::vector<WindowInfo>& windows) {
    std::vector<ScreenRect> rects;
    for (const WindowInfo& window : windows) {
        EXPECT_NE(window.id, kNoWindow);
        EXPECT_TRUE(window.visible);
        rects.push_back(window.rect);
    }
    return rects;
}

TEST(SwayWindowTreeTest, VisibleWindowsOfThePrimaryOutputTopDown) {
    const QString split = QString(R"({"id":50,"type":"con","nodes":[%1,%2],"floating_nodes":[%3,%4]})")
                              .arg(Window(51, 0, 0, 640, 800), Window(52, 640, 0, 640, 800),
                                   Window(53, 100, 100, 200, 100), Window(54, 150, 150, 200, 100));
    const QByteArray tree = Tree(split + "," + Window(55, 0, 0, 10, 10, false));
    const std::vector<ScreenRect> expected = {
        {150, 150, 350, 250},
        {100, 100, 300, 200},  // floating, the later one on top
        {0, 0, 640, 800},
        {640, 0, 1280, 800},  // then the tiled ones; the hidden one is left out
    };
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, "HEADLESS-1", 1)), expected);
    const std::vector<ScreenRect> second = {{20, 10, 120, 110}};
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, "HDMI-A-1", 1)), second);
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, "no such output", 1)), second) << "the first output but the scratchpad";
}

TEST(SwayWindowTreeTest, ScaledAndMovedOutputsGiveDevicePixelsFromTheOutputsCorner) {
    const QByteArray tree = Tree(Window(60, 1050, 60, 100, 50), 2, "1000,50,640,400");
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, "HEADLESS-1", 1)), (std::vector<ScreenRect>{{100, 20, 300, 120}}));
}

TEST(SwayWindowTreeTest, OurOwnFullScreenOverlayIsSkippedAndOtherFullScreenWindowsComeFirst) {
    const QString own = QString(R"({"id":70,"type":"con","visible":true,"pid":4242,"fullscreen_mode":1,
                                    "rect":{"x":0,"y":0,"width":1280,"height":800},"nodes":[]})");
    const QString other = Window(71, 0, 0, 1280, 800, true, R"(,"fullscreen_mode":1)");
    const QByteArray tree = Tree(Window(72, 0, 0, 640, 800) + "," + own + "," + other);
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, "HEADLESS-1", 4242)),
              (std::vector<ScreenRect>{{0, 0, 1280, 800}, {0, 0, 640, 800}}));
}

TEST(SwayWindowTreeTest, MalformedRepliesAndAbsurdRectanglesAreIgnored) {
    for (const char* reply : {"", "{", "[]", "null", "{\"nodes\":5}", "{\"nodes\":[{\"type\":\"output\"}]}"}) {
        SCOPED_TRACE(reply);
        EXPECT_TRUE(SwayWindowsFromTree(reply, "HEADLESS-1", 1).empty());
    }
    EXPECT_TRUE(SwayWindowsFromTree(Tree(Window(80, 0, 0, 10, 10), 0), "HEADLESS-1", 1).empty()) << "scale 0";
    EXPECT_TRUE(SwayWindowsFromTree(Tree(Window(80, 0, 0, 10, 10), 1, "0,0,-5,800"), "HEADLESS-1", 1).empty());
    const QString absurd = Window(81, 0, 0, 0, 100) + "," + Window(82, 0, 0, 100, -3) + "," +
                           Window(83, 2000000000, 0, 100, 100) + "," + Window(84, 0, 0, 100000000, 100) + "," +
                           R"({"id":85,"type":"con","visible":true,"rect":{"x":"0","y":0,"width":5,"height":5}})" +
                           "," +
                           R"({"id":"86","type":"con","visible":true,"rect":{"x":0,"y":0,"width":5,"height":5}})" +
                           "," + Window(87, 5, 5, 20, 20);
    EXPECT_EQ(Rects(SwayWindowsFromTree(Tree(absurd), "HEADLESS-1", 1)), (std::vector<ScreenRect>{{5, 5, 25, 25}}));
}

}  // namespace

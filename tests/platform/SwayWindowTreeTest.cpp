/*
 * Tests the parsing of sway's IPC replies. SwayWindowsFromTree turns a get_tree reply into visible
 * windows placed in the desktop picture, and SwayOutputsFromReply turns a get_outputs reply into
 * outputs. Tree builds a reply whose HEADLESS-1 takes each test's windows, scale and rectangle,
 * and Window builds one container. Desktop maps the two real outputs onto a picture for the code
 * under test to place windows in. Results are compared as lists of rectangles in left, top, right,
 * bottom order.
 */
#include "platform/SwayWindowTree.h"

#include "platform/SwayIpc.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A get_tree reply in sway's shape: outputs (with the scratchpad's "__i3"), workspaces, windows.
QByteArray Tree(const QString& windows, double scale = 1, const QString& outputRect = "0,0,1280,800") {
    // outputRect is x, y, width and height in that order. .arg(scale) fills %1, and the
    // five-argument arg fills %2 to %6 in order.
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

// The pid is 100, so these windows never match the pids 1 and 4242 that the tests pass as the
// program's own.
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

// Fails the test for any returned window that has no id or is not visible.
std::vector<ScreenRect> Rects(const std::vector<WindowInfo>& windows) {
    std::vector<ScreenRect> rects;
    for (const WindowInfo& window : windows) {
        EXPECT_NE(window.id, kNoWindow);
        EXPECT_TRUE(window.visible);
        rects.push_back(window.rect);
    }
    return rects;
}

// The desktop of Tree(): HEADLESS-1 (the output under test) and HDMI-A-1 to its right, in a
// picture magnified `factor` times.
DesktopPicture Desktop(const ScreenRect& headless = {0, 0, 1280, 800}, int factor = 1) {
    // HDMI-A-1 runs from 1280 to 3200. With the default headless output the bounds are 0,0 to
    // 3200,800, so a factor of 1 gives a 3200 by 800 picture.
    const std::vector<DesktopOutput> outputs = {{"HEADLESS-1", headless}, {"HDMI-A-1", {1280, 0, 3200, 800}}};
    const ScreenRect bounds = BoundingRect(headless, outputs[1].logical);
    return *DesktopPicture::Map(outputs, {int32_t(bounds.Width()) * factor, int32_t(bounds.Height()) * factor});
}

TEST(SwayWindowTreeTest, VisibleWindowsOfEveryOutputTopDown) {
    // Container 50 is a split holding two tiled and two floating windows; it has no pid or visible
    // flag and is not returned itself. Window 55 is hidden.
    const QString split = QString(R"({"id":50,"type":"con","nodes":[%1,%2],"floating_nodes":[%3,%4]})")
                              .arg(Window(51, 0, 0, 640, 800), Window(52, 640, 0, 640, 800),
                                   Window(53, 100, 100, 200, 100), Window(54, 150, 150, 200, 100));
    const QByteArray tree = Tree(split + "," + Window(55, 0, 0, 10, 10, false));
    const std::vector<ScreenRect> expected = {
        {1300, 10, 1400, 110},                        // the other output's window
        {150, 150, 350, 250},  {100, 100, 300, 200},  // floating, the later one on top
        {0, 0, 640, 800},      {640, 0, 1280, 800},   // then the tiled ones; the hidden one is left out
    };
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, Desktop(), 1)), expected);
}

TEST(SwayWindowTreeTest, WindowsLieInThePictureWhereverTheOutputsAreAndWhateverTheirScale) {
    // HEADLESS-1 at a negative position, the picture magnified twice (a scale-2 output).
    const QByteArray tree = Tree(Window(60, -600, 60, 100, 50), 2, "-640,0,640,400");
    // The bounds run from -640 to 3200 and from 0 to 800, so the picture is 3840 by 800 doubled.
    // Window 60 at x -600 lies 40 from the left edge, which gives 80; its y of 60 gives 120, and
    // 100 by 50 doubles to 200 by 100, giving {80, 120, 280, 220}. HDMI-A-1's window gives (1300 +
    // 640) * 2 = 3880.
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, Desktop({-640, 0, 0, 400}, 2), 1)),
              (std::vector<ScreenRect>{{3880, 20, 4080, 220}, {80, 120, 280, 220}}));
}

// Sway's container ids are small numbers like the toolkit's own window ids: the program's windows
// are known by their process, never by an id compared across the two.
TEST(SwayWindowTreeTest, TheProgramsOwnWindowsAreSkippedWhateverTheirIds) {
    // Containers 70 (fullscreen) and 73 belong to pid 4242, the pid passed below. Window 71 is
    // another process's fullscreen window.
    const QString own = QString(R"({"id":70,"type":"con","visible":true,"pid":4242,"fullscreen_mode":1,
                                    "rect":{"x":0,"y":0,"width":1280,"height":800},"nodes":[]})");
    const QString ownWindow = QString(R"({"id":73,"type":"con","visible":true,"pid":4242,
                                          "rect":{"x":0,"y":0,"width":300,"height":200},"nodes":[]})");
    const QString other = Window(71, 0, 0, 1280, 800, true, R"(,"fullscreen_mode":1)");
    const QByteArray tree = Tree(Window(72, 0, 0, 640, 800) + "," + own + "," + ownWindow + "," + other);
    // Only 71, the other output's window and 72 remain, with the other process's fullscreen window
    // first.
    EXPECT_EQ(Rects(SwayWindowsFromTree(tree, Desktop(), 4242)),
              (std::vector<ScreenRect>{{0, 0, 1280, 800}, {1300, 10, 1400, 110}, {0, 0, 640, 800}}));
}

TEST(SwayWindowTreeTest, OutputsOfAGetOutputsReply) {
    // HDMI-A-1 is inactive, absurd has a negative width and far lies 2000000000 to the right, so
    // only the first two outputs are kept.
    const QByteArray reply = R"([
        {"name":"HEADLESS-1","active":true,"focused":false,"scale":1.5,"rect":{"x":0,"y":0,"width":853,"height":533}},
        {"name":"HEADLESS-2","active":true,"focused":true,"scale":1,"rect":{"x":-1024,"y":0,"width":1024,"height":768}},
        {"name":"HDMI-A-1","active":false,"rect":{"x":0,"y":0,"width":0,"height":0}},
        {"name":"absurd","active":true,"rect":{"x":0,"y":0,"width":-4,"height":5}},
        {"name":"far","active":true,"rect":{"x":2000000000,"y":0,"width":4,"height":5}}])";
    const std::vector<DesktopOutput> outputs = SwayOutputsFromReply(reply);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].name, "HEADLESS-1");
    // Width and height become right and bottom: 853 by 533 at the origin gives {0, 0, 853, 533}.
    // The current flag follows focused.
    EXPECT_EQ(outputs[0].logical, (ScreenRect{0, 0, 853, 533}));
    EXPECT_FALSE(outputs[0].current);
    EXPECT_EQ(outputs[1].logical, (ScreenRect{-1024, 0, 0, 768}));
    EXPECT_TRUE(outputs[1].current);
    // Empty text, broken JSON, an object instead of an array, a number in the array, and an entry
    // with no name or rectangle each give no outputs.
    for (const char* broken : {"", "{", "{}", "[5]", "[{\"active\":true}]"})
        EXPECT_TRUE(SwayOutputsFromReply(broken).empty()) << broken;
}

TEST(SwayWindowTreeTest, MalformedRepliesAndAbsurdRectanglesAreIgnored) {
    // None of these replies holds a usable tree, down to an output with no nodes.
    for (const char* reply : {"", "{", "[]", "null", "{\"nodes\":5}", "{\"nodes\":[{\"type\":\"output\"}]}"}) {
        SCOPED_TRACE(reply);
        EXPECT_TRUE(SwayWindowsFromTree(reply, Desktop(), 1).empty());
    }
    // Zero width, negative height, a position or size far beyond the desktop, a string coordinate
    // and a string id each drop their window; only 87 and HDMI-A-1's window stay.
    const QString absurd = Window(81, 0, 0, 0, 100) + "," + Window(82, 0, 0, 100, -3) + "," +
                           Window(83, 2000000000, 0, 100, 100) + "," + Window(84, 0, 0, 100000000, 100) + "," +
                           R"({"id":85,"type":"con","visible":true,"rect":{"x":"0","y":0,"width":5,"height":5}})" +
                           "," +
                           R"({"id":"86","type":"con","visible":true,"rect":{"x":0,"y":0,"width":5,"height":5}})" +
                           "," + Window(87, 5, 5, 20, 20);
    EXPECT_EQ(Rects(SwayWindowsFromTree(Tree(absurd), Desktop(), 1)),
              (std::vector<ScreenRect>{{1300, 10, 1400, 110}, {5, 5, 25, 25}}));
}

}  // namespace

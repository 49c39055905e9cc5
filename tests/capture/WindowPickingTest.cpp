// Picking the window under the pointer over a fake window tree.

#include "capture/WindowPicking.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class FakeTree : public WindowTree {
public:
    std::vector<WindowInfo> topLevel;
    std::map<WindowId, std::vector<WindowInfo>> children;

    std::vector<WindowInfo> TopLevelWindows() const override { return topLevel; }
    std::vector<WindowInfo> Children(WindowId parent) const override {
        auto it = children.find(parent);
        return it == children.end() ? std::vector<WindowInfo>{} : it->second;
    }
};

constexpr WindowId kOverlay = 99;

FakeTree Desktop() {
    FakeTree tree;
    tree.topLevel = {
        {kOverlay, true, {0, 0, 1000, 800}},                                  // the overlay, on top of everything
        {10, false, {0, 0, 500, 500}},                                        // unmapped
        {kNoWindow, true, {0, 0, 1000, 800}},                                 // an empty slot
        {11, true, {100, 100, 400, 300}},                                     // the upper of two overlapping windows
        {12, true, {200, 200, 600, 500}},     {13, true, {0, 0, 1000, 800}},  // the desktop
    };
    tree.children[11] = {{20, true, {120, 120, 200, 200}},
                         {21, true, {150, 150, 300, 250}},  // below 20 where they overlap
                         {22, false, {300, 120, 390, 290}}};
    tree.children[21] = {{30, true, {160, 160, 170, 170}}};
    return tree;
}

TEST(WindowPicking, TheTopmostInnermostVisibleWindowWins) {
    const FakeTree tree = Desktop();
    struct Case {
        ScreenPoint point;
        ScreenRect expected;
    };
    for (const Case& c : std::vector<Case>{
             {{150, 110}, {100, 100, 400, 300}},  // top-level window 11, no child there
             {{250, 240}, {150, 150, 300, 250}},  // 11 is above 12, and in it child 21
             {{165, 165}, {120, 120, 200, 200}},  // child 20 is above 21
             {{210, 210}, {150, 150, 300, 250}},  // in 21 only
             {{162, 205}, {150, 150, 300, 250}},  // grandchild 30 does not contain it
             {{350, 200}, {100, 100, 400, 300}},  // child 22 is unmapped
             {{450, 400}, {200, 200, 600, 500}},  // only 12
             {{50, 50}, {0, 0, 1000, 800}},       // unmapped 10 skipped: the desktop
             {{300, 240}, {100, 100, 400, 300}},  // 21 ends before x = 300
             {{250, 250}, {100, 100, 400, 300}},  // ... and before y = 250
         }) {
        EXPECT_EQ(PickWindowRect(tree, c.point, kOverlay), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST(WindowPicking, GrandchildrenAreReached) {
    FakeTree tree = Desktop();
    tree.children[21].push_back({31, true, {210, 210, 220, 220}});
    EXPECT_EQ(PickWindowRect(tree, {215, 215}, kOverlay), (ScreenRect{210, 210, 220, 220}));
}

TEST(WindowPicking, NothingUnderThePointGivesNothing) {
    FakeTree tree = Desktop();
    tree.topLevel.pop_back();  // no desktop window
    EXPECT_FALSE(PickWindowRect(tree, {900, 700}, kOverlay));
    EXPECT_FALSE(PickWindowRect(tree, {-5, 10}, kOverlay));
}

TEST(WindowPicking, OnlyWindowsBelowTheOverlayCount) {
    FakeTree tree = Desktop();
    // A window stacked above the overlay is not part of the picture under it.
    tree.topLevel.insert(tree.topLevel.begin(), {50, true, {0, 0, 1000, 800}});
    EXPECT_EQ(PickWindowRect(tree, {150, 110}, kOverlay), (ScreenRect{100, 100, 400, 300}));
    // An overlay missing from the list (not yet mapped): every window counts, the overlay never.
    tree.topLevel.erase(tree.topLevel.begin() + 1);
    EXPECT_EQ(PickWindowRect(tree, {150, 110}, kOverlay), (ScreenRect{0, 0, 1000, 800}));
    tree.topLevel.erase(tree.topLevel.begin());
    tree.topLevel.insert(tree.topLevel.begin(), {kOverlay, true, {0, 0, 1000, 800}});
    tree.children[kOverlay] = {{77, true, {0, 0, 1000, 800}}};
    EXPECT_EQ(PickWindowRect(tree, {150, 110}, kOverlay), (ScreenRect{100, 100, 400, 300}));
}

}  // namespace

// Which area each pointer move asks to have painted again.

#include "capture/OverlayStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr ScreenSize kScreen{1000, 800};

struct MoveCase {
    const char* what;
    bool magnifier;
    bool secondPhase;
    ScreenPoint first;  // where the first corner is
    ScreenPoint from;   // the moving point before ...
    ScreenPoint to;     // ... and after the move
    ScreenRect repaint;
};

TEST(OverlayRepaint, PointerMovesRepaintTheOldAndNewMarksOnly) {
    const std::vector<MoveCase> cases = {
        // the 40 x 40 cross box around the old and the new first point
        {"cross", false, false, {}, {100, 100}, {103, 98}, {80, 78, 123, 120}},
        // the cross box joined with the magnifier box: 60 either side, grown by 1
        {"cross + magnifier", true, false, {}, {100, 100}, {110, 100}, {39, 39, 171, 161}},
        // the selection grown by 1 around old and new second point
        {"band", false, true, {100, 100}, {200, 150}, {220, 140}, {99, 99, 221, 151}},
        {"band + magnifier", true, true, {100, 100}, {200, 150}, {220, 140}, {99, 79, 281, 211}},
        {"band, second left of first", false, true, {100, 100}, {50, 40}, {60, 30}, {49, 29, 101, 101}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureOverlayLogic logic(OverlaySetup::Region(c.magnifier), kScreen);
        logic.Open();
        if (c.secondPhase) {
            logic.PointerMoved(c.first);
            logic.Button(MouseButton::Left, ButtonAction::Press);
        }
        logic.PointerMoved(c.from);
        EXPECT_EQ(logic.PointerMoved(c.to).repaint, c.repaint);
    }
}

// Fixing the first corner leaves the cross (and the magnifier) where it is: the second point has
// no place yet, and no outline from the screen's corner flashes up. The first move replaces the
// cross by the rectangle.
TEST(OverlayRepaint, FixingTheFirstCornerKeepsTheMarksThereUntilThePointerMoves) {
    for (const bool magnifier : {false, true}) {
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(std::string(magnifier ? "magnifier, " : "cross, ") + (byEnter ? "Enter" : "click"));
            CaptureOverlayLogic logic(OverlaySetup::Region(magnifier), kScreen);
            logic.Open();
            logic.PointerMoved({300, 200});
            const ScreenRect marks = logic.PointerMoved({300, 200}).repaint.value();
            KeyPress enter;
            enter.key = OverlayKey::Enter;
            enter.pointer = {300, 200};
            const OverlayReaction fixed =
                byEnter ? logic.Key(enter) : logic.Button(MouseButton::Left, ButtonAction::Press);
            EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
            EXPECT_EQ(fixed.repaint, marks);
            EXPECT_TRUE(logic.MarksFirstPoint());
            EXPECT_EQ(logic.ActivePoint(), (ScreenPoint{300, 200}));
        }
    }
}

TEST(OverlayRepaint, TheFirstMoveAfterFixingTheCornerDrawsTheRectangle) {
    CaptureOverlayLogic logic(OverlaySetup::Region(false), kScreen);
    logic.Open();
    logic.PointerMoved({300, 200});
    logic.Button(MouseButton::Left, ButtonAction::Press);
    EXPECT_EQ(logic.PointerMoved({310, 205}).repaint, (ScreenRect{280, 180, 320, 220}));
    EXPECT_FALSE(logic.MarksFirstPoint());
    EXPECT_EQ(logic.ActivePoint(), (ScreenPoint{310, 205}));
}

TEST(OverlayRepaint, OpeningRepaintsEverything) {
    for (const OverlaySetup& setup :
         {OverlaySetup::Region(false), OverlaySetup::Region(true), OverlaySetup::Crop({10, 10})}) {
        CaptureOverlayLogic logic(setup, kScreen);
        EXPECT_EQ(logic.Open().repaint, ScreenRectOf(kScreen));
    }
}

}  // namespace

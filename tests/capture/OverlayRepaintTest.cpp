// Which area each pointer move asks to have painted again.

#include "capture/OverlayStateMachine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr ScreenSize kScreen{1000, 800};

struct MoveCase {
    const char* what;
    bool magnifier;
    bool secondPhase;
    ScreenPoint first;   // where the first corner is
    ScreenPoint from;    // the moving point before ...
    ScreenPoint to;      // ... and after the move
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

TEST(OverlayRepaint, FixingTheFirstCornerClearsItsCrossAndShowsTheBand) {
    // The cross around (300, 200) and the band from the untouched second point (-1, -1).
    CaptureOverlayLogic logic(OverlaySetup::Region(false), kScreen);
    logic.Open();
    logic.PointerMoved({300, 200});
    EXPECT_EQ(logic.Button(MouseButton::Left, ButtonAction::Press).repaint, (ScreenRect{-2, -2, 320, 220}));
}

TEST(OverlayRepaint, OpeningRepaintsEverything) {
    for (const OverlaySetup& setup :
         {OverlaySetup::Region(false), OverlaySetup::Region(true), OverlaySetup::Crop({10, 10})}) {
        CaptureOverlayLogic logic(setup, kScreen);
        EXPECT_EQ(logic.Open().repaint, ScreenRectOf(kScreen));
    }
}

}  // namespace

// The overlay's input table, phases, finishing and cursor rule, driven without a display.

#include "capture/OverlayStateMachine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test in this file uses an 800 × 600 screen, so the edge cases at 799/800 and 599/600 and
// the clamped capture areas all depend on these numbers.
constexpr ScreenSize kScreen{800, 600};

// A desktop with one window under every point of the screen.
class OneWindowTree : public WindowTree {
public:
    explicit OneWindowTree(ScreenRect rect) : rect_(rect) {}
    // Each call reports the same single top-level window, with id 7, the flag true and the
    // rectangle given at construction, so a pointer inside that rectangle always finds this
    // window.
    std::vector<WindowInfo> TopLevelWindows() const override { return {{7, true, rect_}}; }
    // With no children, the top-level window is the only candidate under any point.
    std::vector<WindowInfo> Children(WindowId) const override { return {}; }

private:
    ScreenRect rect_;
};

// Open is called before returning because the tests drive input only after the overlay is open.
// The tree defaults to null for modes that never look up windows, and the logic is returned by
// value, so it has to be copyable or movable.
CaptureOverlayLogic OpenedOverlay(const OverlaySetup& setup, const WindowTree* tree = nullptr) {
    CaptureOverlayLogic logic(setup, kScreen, tree);
    logic.Open();
    return logic;
}

// Builds a key press at (100, 100) with no modifiers unless told otherwise, so tests only spell
// out what matters to them.
KeyPress Press(OverlayKey key, ScreenPoint pointer = {100, 100}, KeyModifiers modifiers = {}) {
    return KeyPress{key, modifiers, pointer};
}

// The three cases go top-left then bottom-right, the reverse, and top-right then bottom-left; all
// must give the same normalised rectangle.
TEST(OverlayInput, TwoClicksChooseTheRectangleBetweenTheCornersInEitherOrder) {
    struct Case {
        ScreenPoint first, second;
        ScreenRect expected;
    };
    // For the third case, (110, 20) and (10, 70) give left = min(110, 10) = 10, top = min(20, 70)
    // = 20, right = 110 and bottom = 70.
    for (const Case& c : std::vector<Case>{{{10, 20}, {110, 70}, {10, 20, 110, 70}},
                                           {{110, 70}, {10, 20}, {10, 20, 110, 70}},
                                           {{110, 20}, {10, 70}, {10, 20, 110, 70}}}) {
        // A fresh overlay per case makes every run start in the first-corner phase.
        CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
        logic.PointerMoved(c.first);
        logic.Button(MouseButton::Left, ButtonAction::Press);
        EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
        logic.PointerMoved(c.second);
        // The second left press both fixes the second corner and ends the run, which is reported
        // through the reaction rather than the phase alone.
        const OverlayReaction reaction = logic.Button(MouseButton::Left, ButtonAction::Press);
        EXPECT_TRUE(reaction.finished);
        EXPECT_EQ(logic.Phase(), OverlayPhase::Confirmed);
        EXPECT_EQ(logic.ResultRect(), c.expected);
        // ResultRect and CaptureArea match here only because the whole rectangle lies on the
        // screen.
        EXPECT_EQ(logic.CaptureArea(), c.expected);
    }
}

// The same pointer move writes the first point in the first phase and the second point once Enter
// has moved on; the other point is left alone.
TEST(OverlayInput, PointerMovesSetTheCornerOfTheCurrentPhase) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    logic.PointerMoved({5, 6});
    EXPECT_EQ(logic.FirstPoint(), (ScreenPoint{5, 6}));
    // (-1, -1) is the value the second point holds before the second phase has seen any move.
    EXPECT_EQ(logic.SecondPoint(), (ScreenPoint{-1, -1}));
    // Enter switches phase without any button press.
    logic.Key(Press(OverlayKey::Enter));
    logic.PointerMoved({50, 60});
    EXPECT_EQ(logic.FirstPoint(), (ScreenPoint{5, 6}));
    EXPECT_EQ(logic.SecondPoint(), (ScreenPoint{50, 60}));
}

TEST(OverlayInput, FirstClickKeepsTheFirstPointAndLeavesTheSecondUntouched) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    logic.PointerMoved({40, 30});
    logic.Button(MouseButton::Left, ButtonAction::Press);
    // Clicking again without a move: the second point is still (-1, -1), so the selection runs
    // from the screen's corner (after clamping) to the first point.
    logic.Button(MouseButton::Left, ButtonAction::Press);
    // One press moves to the second corner and the next, with the second point still unset, ends
    // the run.
    EXPECT_EQ(logic.Phase(), OverlayPhase::Confirmed);
    EXPECT_EQ(logic.ResultRect(), (ScreenRect{-1, -1, 40, 30}));
    // Clamping to the screen turns the unset corner (-1, -1) into (0, 0) for the capture only.
    EXPECT_EQ(logic.CaptureArea(), (ScreenRect{0, 0, 40, 30}));
}

// Releases, left double-clicks, right releases and presses of other buttons are all ignored, in
// both phases: no phase change, no magnifier, no repaint and no finish.
TEST(OverlayInput, ButtonsThatDoNothing) {
    struct Case {
        MouseButton button;
        ButtonAction action;
    };
    for (const Case& c : std::vector<Case>{{MouseButton::Left, ButtonAction::Release},
                                           {MouseButton::Left, ButtonAction::DoubleClick},
                                           {MouseButton::Right, ButtonAction::Release},
                                           {MouseButton::Other, ButtonAction::Press}}) {
        for (bool secondPhase : {false, true}) {
            CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
            logic.PointerMoved({40, 30});
            // Enter is the way into the second phase here, so the pointer stays where it was.
            if (secondPhase) logic.Key(Press(OverlayKey::Enter));
            const OverlayPhase before = logic.Phase();
            const OverlayReaction reaction = logic.Button(c.button, c.action);
            EXPECT_EQ(logic.Phase(), before);
            EXPECT_FALSE(logic.MagnifierOn());
            EXPECT_FALSE(reaction.repaint);
            EXPECT_FALSE(reaction.finished);
        }
    }
}

// Only the first press counts: the double-click that follows a press and release does not act as a
// second press, so the selection stays in its second-corner phase.
TEST(OverlayInput, LeftDoubleClickFixesOnlyOneCorner) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    logic.PointerMoved({40, 30});
    logic.Button(MouseButton::Left, ButtonAction::Press);
    logic.Button(MouseButton::Left, ButtonAction::Release);
    logic.Button(MouseButton::Left, ButtonAction::DoubleClick);
    logic.Button(MouseButton::Left, ButtonAction::Release);
    EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
}

// A right press and a Z key each flip the magnifier, and each flip asks for the whole screen to be
// repainted, in either phase.
TEST(OverlayInput, RightButtonAndZToggleTheMagnifierAndRepaintEverything) {
    for (bool secondPhase : {false, true}) {
        CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
        if (secondPhase) logic.Key(Press(OverlayKey::Enter));
        OverlayReaction reaction = logic.Button(MouseButton::Right, ButtonAction::Press);
        EXPECT_TRUE(logic.MagnifierOn());
        EXPECT_EQ(reaction.repaint, ScreenRectOf(kScreen));
        // Z with a modifier still counts as the toggle.
        reaction = logic.Key(Press(OverlayKey::Z, {}, KeyModifiers{false, true, false, false}));
        EXPECT_FALSE(logic.MagnifierOn());
        EXPECT_EQ(reaction.repaint, ScreenRectOf(kScreen));
        // A right double-click arrives as press and double-click: twice toggled, as before.
        logic.Button(MouseButton::Right, ButtonAction::Press);
        logic.Button(MouseButton::Right, ButtonAction::Release);
        logic.Button(MouseButton::Right, ButtonAction::DoubleClick);
        // The press turns the magnifier on, the release does nothing and the double-click turns it
        // off again.
        EXPECT_FALSE(logic.MagnifierOn());
    }
}

// Each arrow key asks for a pointer move of one pixel. Left and Up do not go below 0, but Right
// and Down may reach the width or height, one past the last pixel.
TEST(OverlayInput, ArrowKeysMoveThePointerAndOnlyLeftAndUpStopAtZero) {
    struct Case {
        OverlayKey key;
        ScreenPoint from, to;
    };
    // For example, Right from (799, 5) gives (800, 5), equal to the screen width and not clamped
    // to 799.
    for (const Case& c : std::vector<Case>{{OverlayKey::Left, {5, 5}, {4, 5}},
                                           {OverlayKey::Left, {0, 5}, {0, 5}},
                                           {OverlayKey::Up, {5, 5}, {5, 4}},
                                           {OverlayKey::Up, {5, 0}, {5, 0}},
                                           {OverlayKey::Right, {5, 5}, {6, 5}},
                                           {OverlayKey::Right, {799, 5}, {800, 5}},
                                           {OverlayKey::Down, {5, 5}, {5, 6}},
                                           {OverlayKey::Down, {5, 599}, {5, 600}}}) {
        // Modifiers (keys held with Alt arrive as system keys) do not change the meaning.
        for (KeyModifiers modifiers :
             {KeyModifiers{}, KeyModifiers{true, false, false, false}, KeyModifiers{false, true, true, true}}) {
            // Every case runs in both phases, so the arrow rule does not depend on which corner is
            // being placed.
            for (bool secondPhase : {false, true}) {
                CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
                if (secondPhase) logic.Key(Press(OverlayKey::Enter));
                // The key only reports where the pointer should go through movePointerTo; no
                // corner changes until that move comes back as a pointer event.
                const OverlayReaction reaction = logic.Key(Press(c.key, c.from, modifiers));
                EXPECT_EQ(reaction.movePointerTo, c.to);
                // The move itself arrives later as an ordinary pointer move.
                EXPECT_EQ(logic.FirstPoint(), (ScreenPoint{-1, -1}));
            }
        }
    }
}

// The first Enter fixes the first corner without finishing; the second, even with a modifier, ends
// the run with the rectangle between the two moves.
TEST(OverlayInput, EnterFixesTheFirstCornerThenFinishes) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    logic.PointerMoved({10, 10});
    EXPECT_FALSE(logic.Key(Press(OverlayKey::Enter)).finished);
    EXPECT_EQ(logic.Phase(), OverlayPhase::SecondCorner);
    logic.PointerMoved({20, 30});
    EXPECT_TRUE(logic.Key(Press(OverlayKey::Enter, {}, KeyModifiers{true, false, false, false})).finished);
    EXPECT_EQ(logic.CaptureArea(), (ScreenRect{10, 10, 20, 30}));
}

// Escape ends the run as cancelled in every mode and in both phases, and afterwards the logic
// ignores moves and clicks.
TEST(OverlayInput, EscapeCancelsInEveryPhase) {
    OneWindowTree tree({0, 0, 100, 100});
    // Four modes are covered: region with and without magnifier, window picking with the mask and
    // cropping a 100 × 100 image.
    for (const OverlaySetup& setup : {OverlaySetup::Region(false), OverlaySetup::Region(true),
                                      OverlaySetup::Window(true), OverlaySetup::Crop({100, 100})}) {
        for (int clicks = 0; clicks < 2; ++clicks) {
            CaptureOverlayLogic logic = OpenedOverlay(setup, &tree);
            // In window mode a left press would already end the run, so the extra click is made
            // only in the other modes.
            if (clicks == 1 && !logic.IsWindowMode()) logic.Button(MouseButton::Left, ButtonAction::Press);
            const OverlayReaction reaction = logic.Key(Press(OverlayKey::Escape));
            EXPECT_TRUE(reaction.finished);
            EXPECT_EQ(logic.Phase(), OverlayPhase::Cancelled);
            // Nothing reacts any more once the run has ended.
            EXPECT_FALSE(logic.PointerMoved({3, 3}).repaint);
            // A press after cancelling must not report a second finish.
            EXPECT_FALSE(logic.Button(MouseButton::Left, ButtonAction::Press).finished);
        }
    }
}

// Finishing with an empty or wholly off-screen selection still reports finished, but the phase
// becomes Cancelled instead of Confirmed.
TEST(OverlayInput, EmptyOrOffScreenSelectionsEndCancelled) {
    struct Case {
        ScreenPoint first, second;
    };
    // The off-screen cases become empty after clamping: (800, 10)–(900, 50) clipped to width 800
    // leaves left = right = 800.
    for (const Case& c : std::vector<Case>{{{10, 10}, {10, 50}},     // same column
                                           {{10, 10}, {50, 10}},     // same row
                                           {{800, 10}, {900, 50}},   // right of the screen
                                           {{-5, -5}, {-1, 20}}}) {  // left of it
        CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
        logic.PointerMoved(c.first);
        logic.Key(Press(OverlayKey::Enter));
        logic.PointerMoved(c.second);
        EXPECT_TRUE(logic.Key(Press(OverlayKey::Enter)).finished);
        EXPECT_EQ(logic.Phase(), OverlayPhase::Cancelled);
    }
}

// The reported rectangle keeps the raw corners, while the capture is cut to the screen, here the
// whole 800 × 600.
TEST(OverlayInput, FinishingClampsTheCaptureButReturnsTheRectangleUnclamped) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    logic.PointerMoved({-10, -20});
    logic.Key(Press(OverlayKey::Enter));
    logic.PointerMoved({900, 700});
    logic.Key(Press(OverlayKey::Enter));
    EXPECT_EQ(logic.ResultRect(), (ScreenRect{-10, -20, 900, 700}));
    EXPECT_EQ(logic.CaptureArea(), ScreenRectOf(kScreen));
}

// In window mode the phase is PickingWindow straight after construction, Open repaints the whole
// screen and each move that finds a window copies its corners into the two points and repaints
// again.
TEST(OverlayInput, WindowModePicksOnMovesAndOnlyALeftPressConfirms) {
    OneWindowTree tree({-8, -8, 808, 580});  // a maximised window reaching past the edges
    CaptureOverlayLogic logic(OverlaySetup::Window(false), kScreen, &tree);
    EXPECT_EQ(logic.Phase(), OverlayPhase::PickingWindow);
    EXPECT_EQ(logic.Open().repaint, ScreenRectOf(kScreen));
    const OverlayReaction moved = logic.PointerMoved({300, 300});
    EXPECT_EQ(moved.repaint, ScreenRectOf(kScreen));
    EXPECT_EQ(logic.FirstPoint(), (ScreenPoint{-8, -8}));
    EXPECT_EQ(logic.SecondPoint(), (ScreenPoint{808, 580}));

    // Enter, Z and the arrows are all ignored while picking a window: no finish, no repaint and no
    // pointer move.
    for (OverlayKey key : {OverlayKey::Enter, OverlayKey::Z, OverlayKey::Left, OverlayKey::Down}) {
        const OverlayReaction reaction = logic.Key(Press(key));
        EXPECT_FALSE(reaction.finished || reaction.repaint || reaction.movePointerTo);
    }
    // The right button neither repaints nor turns on the magnifier in window mode.
    EXPECT_FALSE(logic.Button(MouseButton::Right, ButtonAction::Press).repaint);
    EXPECT_FALSE(logic.MagnifierOn());
    EXPECT_TRUE(logic.Button(MouseButton::Left, ButtonAction::Press).finished);
    EXPECT_EQ(logic.Phase(), OverlayPhase::Confirmed);
    EXPECT_EQ(logic.ResultRect(), (ScreenRect{-8, -8, 808, 580}));
    // Clamping moves left and top from -8 to 0 and right from 808 to 800; the bottom, 580, is
    // already on the screen.
    EXPECT_EQ(logic.CaptureArea(), (ScreenRect{0, 0, 800, 580}));
}

// A move to a point with no window keeps the last highlight and asks for no repaint.
TEST(OverlayInput, WindowModeKeepsTheHighlightWhereNoWindowIsUnderThePointer) {
    OneWindowTree tree({100, 100, 200, 200});
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Window(true), &tree);
    logic.PointerMoved({150, 150});
    EXPECT_FALSE(logic.PointerMoved({500, 500}).repaint);
    EXPECT_EQ(logic.FirstPoint(), (ScreenPoint{100, 100}));
    EXPECT_EQ(logic.SecondPoint(), (ScreenPoint{200, 200}));
}

// A left press before any window has been picked ends the run as cancelled.
TEST(OverlayInput, WindowModeClickBeforeAnyMoveCancels) {
    OneWindowTree tree({0, 0, 100, 100});
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Window(false), &tree);
    EXPECT_TRUE(logic.Button(MouseButton::Left, ButtonAction::Press).finished);
    EXPECT_EQ(logic.Phase(), OverlayPhase::Cancelled);
}

// Repeat with a stored rectangle finishes inside Open without repainting anything. A rectangle
// reaching past the screen is confirmed and clamped, and one with zero height is cancelled.
TEST(OverlayInput, RepeatWithAStoredRectangleFinishesOnOpening) {
    struct Case {
        ScreenRect stored;
        OverlayPhase phase;
        ScreenRect area;
    };
    // {-50, 10, 900, 700} clamps to {0, 10, 800, 600}; {10, 20, 30, 20} has top equal to bottom,
    // so it is empty.
    for (const Case& c : std::vector<Case>{{{10, 20, 30, 40}, OverlayPhase::Confirmed, {10, 20, 30, 40}},
                                           {{-50, 10, 900, 700}, OverlayPhase::Confirmed, {0, 10, 800, 600}},
                                           {{10, 20, 30, 20}, OverlayPhase::Cancelled, {}}}) {
        CaptureOverlayLogic logic(OverlaySetup::Repeat(c.stored), kScreen);
        const OverlayReaction reaction = logic.Open();
        EXPECT_TRUE(reaction.finished);
        EXPECT_FALSE(reaction.repaint);  // never shown
        EXPECT_EQ(logic.Phase(), c.phase);
        if (c.phase == OverlayPhase::Confirmed) {
            EXPECT_EQ(logic.ResultRect(), c.stored);
            EXPECT_EQ(logic.CaptureArea(), c.area);
        }
    }
}

// When the stored rectangle is empty, Open does not finish and falls back to region selection in
// its first phase, and the magnifier flag set on the setup is not honoured.
TEST(OverlayInput, RepeatWithNothingStoredChoosesARegionWithoutMagnifier) {
    OverlaySetup setup = OverlaySetup::Repeat({0, 0, 0, 0});
    setup.magnifierOn = true;
    CaptureOverlayLogic logic(setup, kScreen);
    const OverlayReaction reaction = logic.Open();
    EXPECT_FALSE(reaction.finished);
    EXPECT_EQ(logic.Mode(), OverlayMode::Region);
    EXPECT_EQ(logic.Phase(), OverlayPhase::FirstCorner);
    EXPECT_FALSE(logic.MagnifierOn());
}

// In crop mode the image is centred on the screen and both corners are clamped to where it lies.
TEST(OverlayInput, CropKeepsThePointsOnTheCentredImage) {
    struct Case {
        ScreenSize image;
        ScreenRect placement;
        ScreenPoint pointer, kept;
    };
    // Worked example: a 200 × 100 image on 800 × 600 starts at ((800 − 200) / 2, (600 − 100) / 2)
    // = (300, 250), so (10, 590) is held at (300, 350). With 201 × 101 the odd half rounds down to
    // (299, 249).
    for (const Case& c : std::vector<Case>{{{200, 100}, {300, 250, 500, 350}, {10, 590}, {300, 350}},
                                           {{200, 100}, {300, 250, 500, 350}, {600, 260}, {500, 260}},
                                           {{201, 101}, {299, 249, 500, 350}, {400, 300}, {400, 300}},
                                           // larger than the screen: only its visible part is reachable
                                           {{1000, 700}, {-100, -50, 900, 650}, {0, 599}, {0, 599}}}) {
        // The crop setup starts with the magnifier off.
        CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Crop(c.image));
        EXPECT_EQ(logic.ImageRect(), c.placement);
        EXPECT_FALSE(logic.MagnifierOn());
        logic.PointerMoved(c.pointer);
        EXPECT_EQ(logic.FirstPoint(), c.kept);
        logic.Key(Press(OverlayKey::Enter));
        // The second corner follows the same clamp as the first.
        logic.PointerMoved(c.pointer);
        EXPECT_EQ(logic.SecondPoint(), c.kept);
    }
}

// The cursor is the arrow in window mode whatever else holds, otherwise the magnifier cursor while
// the magnifier is on, otherwise one per corner phase.
TEST(OverlayCursorRule, ArrowInWindowModeElseMagnifierElseByPhase) {
    OneWindowTree tree({0, 0, 10, 10});
    EXPECT_EQ(OpenedOverlay(OverlaySetup::Window(false), &tree).Cursor(), OverlayCursor::Arrow);
    EXPECT_EQ(OpenedOverlay(OverlaySetup::Region(true)).Cursor(), OverlayCursor::Magnifier);
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    EXPECT_EQ(logic.Cursor(), OverlayCursor::FirstCorner);
    logic.Key(Press(OverlayKey::Enter));
    EXPECT_EQ(logic.Cursor(), OverlayCursor::SecondCorner);
    // In the second phase, turning the magnifier on changes the cursor from the second-corner one
    // to the magnifier one.
    logic.Key(Press(OverlayKey::Z));
    EXPECT_EQ(logic.Cursor(), OverlayCursor::Magnifier);
}

// The cursor a button reaction reports is the one for the state before that button. The left press
// reports the first-corner cursor, and only the release after it shows the second; the right press
// that turns the magnifier on still reports the second-corner cursor.
TEST(OverlayCursorRule, ButtonsShowTheCursorOfTheStateBeforeThem) {
    CaptureOverlayLogic logic = OpenedOverlay(OverlaySetup::Region(false));
    EXPECT_EQ(logic.PointerMoved({10, 10}).cursor, OverlayCursor::FirstCorner);
    EXPECT_EQ(logic.Button(MouseButton::Left, ButtonAction::Press).cursor, OverlayCursor::FirstCorner);
    EXPECT_EQ(logic.Button(MouseButton::Left, ButtonAction::Release).cursor, OverlayCursor::SecondCorner);
    EXPECT_EQ(logic.Button(MouseButton::Right, ButtonAction::Press).cursor, OverlayCursor::SecondCorner);
    // The first pointer move after the toggle is what reports the magnifier cursor.
    EXPECT_EQ(logic.PointerMoved({20, 20}).cursor, OverlayCursor::Magnifier);
    // Keys never set the cursor; the next pointer event does.
    EXPECT_FALSE(logic.Key(Press(OverlayKey::Z)).cursor);
}

}  // namespace

/*
 * Runs the whole application object against the settings file and the single-instance lock in the
 * temporary home. It covers exiting from either menu, starting hidden in the tray, and a second
 * start handing a capture command or a restore to the first one running. TearDown writes StartTray
 * back to 0 so a hidden start never carries into the next test. A start that must be first holds
 * the lock only while its object lives, so scopes decide which start is first. A second start's
 * InitInstance returns false and builds neither window nor document.
 */
#include "app/CMainFrame.h"
#include "app/CSystemTray.h"
#include "app/CVistrelApp.h"
#include "document/CVistrelDoc.h"
#include "platform/QtProfileStore.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

void WriteStartTray(int value) {
    QtProfileStore().WriteInt("Settings", "StartTray", value);
}

class CVistrelAppTest : public testing::Test {
protected:
    void TearDown() override { WriteStartTray(0); }
};

TEST_F(CVistrelAppTest, BothExitCommandsEndTheProgramAndSaveTheSettings) {
    struct Case {
        const char* name;
        QAction* (*exitAction)(CMainFrame&);
        int32_t border;
    };
    // The tray menu's exit is its last action; each case saves a different border, so a value left
    // by the first case cannot pass the second.
    const Case cases[] = {
        {"File menu", [](CMainFrame& frame) { return frame.CommandAction(CommandId::Exit); }, 3},
        {"tray menu", [](CMainFrame& frame) { return frame.TrayMenu()->actions().last(); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVistrelApp app;
        // The exit has to fire inside the event loop that Run starts, so a zero-delay timer sets
        // the border and triggers the action; Run returns 0 once the frame is gone, and the border
        // read back from the profile shows the settings were saved on the way out.
        QTimer::singleShot(0, [&] {
            app.Document()->Border = c.border;
            c.exitAction(*app.MainFrame())->trigger();
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.MainFrame(), nullptr) << "the main window and its tray icon are gone";
        EXPECT_EQ(QtProfileStore().GetInt("Settings", "Border", -1), c.border);
    }
}

// Hidden with its icon, even before a notification area has come: the toolkit docks the icon once
// one does, and without any the window shows itself after a few seconds (the GUI tray test shows
// both, the GUI shell test the hidden start under a real tray).
TEST_F(CVistrelAppTest, StartTrayStartsHiddenWithItsIcon) {
    WriteStartTray(1);
    CVistrelApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.MainFrame()->Tray(), nullptr);
    EXPECT_TRUE(app.MainFrame()->Tray()->IsEnabled());
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST_F(CVistrelAppTest, ACaptureActionRunsInTheFirstStartAndIsHandedOverBySecondOnes) {
    {
        CVistrelApp app;
        ASSERT_TRUE(app.InitInstance(CommandId::CaptureScreen));
        // Minimising is the capture command's first step.
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.MainFrame()->isMinimized(); }));
    }
    CVistrelApp first;
    ASSERT_TRUE(first.InitInstance());
    ASSERT_FALSE(first.MainFrame()->isMinimized());
    // Only start commands are taken from the socket: an exit handed over does nothing.
    SingleInstance().HandOver(CommandId::Exit);
    // The wait gives the handed-over Exit time to arrive; the first window must then still exist
    // and be shown.
    QTest::qWait(100);
    ASSERT_NE(first.MainFrame(), nullptr);
    EXPECT_TRUE(first.MainFrame()->isVisible());
    {
        CVistrelApp second;
        EXPECT_FALSE(second.InitInstance(CommandId::CaptureRegion));
        EXPECT_EQ(second.MainFrame(), nullptr);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.MainFrame()->isMinimized(); }));
}

TEST_F(CVistrelAppTest, AStartHandsItsActionToTheRunningProgramBeforeTheToolkitStarts) {
    // With no program running, the hand-over finds no one to take it, and the first start after it
    // still gets the lock.
    EXPECT_FALSE(SingleInstance::HandOverToRunning(CommandId::CaptureRegion)) << "none runs";
    CVistrelApp first;
    ASSERT_TRUE(first.InitInstance()) << "the lock was left for the first start";
    ASSERT_FALSE(first.MainFrame()->isMinimized());
    EXPECT_TRUE(SingleInstance::HandOverToRunning(CommandId::CaptureRegion));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.MainFrame()->isMinimized(); }));
}

TEST_F(CVistrelAppTest, SecondStartRestoresTheFirstWindowAndShowsNothing) {
    WriteStartTray(1);
    CVistrelApp first;
    ASSERT_TRUE(first.InitInstance());
    {
        CVistrelApp second;
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.MainFrame(), nullptr);
        EXPECT_EQ(second.Document(), nullptr);
    }
    // StartTray keeps the first window hidden, so its becoming visible can only be the restore the
    // second start asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.MainFrame()->isVisible(); }));
}

TEST_F(CVistrelAppTest, AStartAfterTheFirstEndedIsAFirstStartAgain) {
    {
        CVistrelApp earlier;
        ASSERT_TRUE(earlier.InitInstance());
    }
    CVistrelApp later;
    EXPECT_TRUE(later.InitInstance());
    EXPECT_TRUE(later.MainFrame()->isVisible());
}

}  // namespace

// The capture side without a screen to read (the offscreen platform has no X server): the loader
// falls back to the backend that captures nothing and says so, registers nothing and still ends
// each registration pass; and the delay timers the capture commands run on.

#include "app/CaptureDelayTimers.h"
#include "app/Texts.h"
#include "app/backends/CaptureBackendLoader.h"
#include "support/RecordingPorts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(CaptureBackendLoader, WithoutAnXServerEveryCaptureSaysSoAndNoHotkeyIsHeld) {
    for (const DisplaySession session : {DisplaySession::None, DisplaySession::X11}) {
        SCOPED_TRACE(int(session));
        RecordingMessages messages;
        RecordingMessages refusals;
        const std::unique_ptr<CaptureBackend> backend = LoadCaptureBackend(session, {&messages, &refusals});
        ASSERT_TRUE(backend);

        OverlaySetup setup;
        setup.mode = OverlayMode::Region;
        const OverlayOutcome outcome = backend->Capture(setup, false, nullptr);
        EXPECT_FALSE(outcome.confirmed);
        EXPECT_FALSE(outcome.picture);
        EXPECT_EQ(messages.shown,
                  std::vector<std::string>{Texts::tr("没有 X11 显示 (DISPLAY)：无法读取屏幕。").toStdString()});

        QSignalSpy passes(backend.get(), &CaptureBackend::hotkeysRegistered);
        backend->RegisterHotkeys(nullptr);
        ASSERT_EQ(passes.size(), 1);
        EXPECT_TRUE(passes.at(0).at(0).value<std::vector<int32_t>>().empty());
        EXPECT_TRUE(refusals.shown.empty()) << "nothing could be held, so nothing was refused";
        EXPECT_TRUE(backend->DesktopShortcutsNote().isEmpty());
    }
}

TEST(CaptureDelayTimers, FireOnceEachAndRestartWhenStartedAgain) {
    std::vector<int> fired;
    CaptureDelayTimers timers([&](int id) { fired.push_back(id); });
    timers.Start(2, 5);
    timers.Start(2, 10);  // restarted, still one shot
    timers.Start(4, 5);
    timers.Stop(4);
    timers.Start(5, 5);  // no such timer
    timers.Start(0, 5);
    timers.Start(1, 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.size() >= 2; }, 5000));
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
}

}  // namespace

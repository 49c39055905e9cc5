/*
 * Checks the feedback after a capture. The status bar message gives the picture size and any saved
 * path, and CaptureFinished shows it only once Attach has given it a window. CaptureStatusText
 * must produce the same text, and CountdownTooltip gives the tray text for a delayed capture.
 */
#include "app/CaptureFeedback.h"

#include "settings/DocumentOptions.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>

#include <utility>

namespace {

TEST(CaptureFeedback, TheStatusBarGivesTheSizeAndTheFileSaved) {
    QMainWindow window;
    DocumentOptions options;
    options.Notify = 0;
    CaptureFeedback feedback;
    // Before Attach there is no window to show anything in, and the later status bar stays empty.
    feedback.CaptureFinished(10, 10, std::nullopt);
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << "nothing is said before there is a window";

    feedback.Attach(&window, nullptr, options);
    const struct {
        int32_t width, height;
        std::optional<std::string> saved;
        QString said;
    } cases[] = {
        {1920, 1080, std::nullopt, QString::fromUtf8("1920 × 1080 像素")},
        {4, 3, "/home/u/Pictures/snap1.bmp", QString::fromUtf8("4 × 3 像素 — 已保存到 /home/u/Pictures/snap1.bmp")},
        {7, 1, "/tmp/a & <b>.png", QString::fromUtf8("7 × 1 像素 — 已保存到 /tmp/a & <b>.png")},
    };
    for (const auto& c : cases) {
        feedback.CaptureFinished(c.width, c.height, c.saved);
        EXPECT_EQ(window.statusBar()->currentMessage(), c.said);
        EXPECT_EQ(CaptureStatusText(c.width, c.height, c.saved), c.said);
    }
}

TEST(CaptureFeedback, TheCountdownTooltipRoundsTheSecondsLeftUp) {
    // Milliseconds left round up to whole seconds, so 2001 gives 3 and 1 gives 1; zero or less
    // leaves the bare program name.
    const std::pair<qint64, const char*> cases[] = {
        {3000, "Grabora — 3 秒后捕捉"},
        {2001, "Grabora — 3 秒后捕捉"},
        {500, "Grabora — 1 秒后捕捉"},
        {1, "Grabora — 1 秒后捕捉"},
        {0, "Grabora"},
        {-1, "Grabora"},
    };
    for (const auto& [left, tooltip] : cases) EXPECT_EQ(CountdownTooltip(left), QString::fromUtf8(tooltip)) << left;
}

}  // namespace

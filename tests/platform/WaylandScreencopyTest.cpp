// The screen copy client against a compositor of our own: the picture it reads, and a compositor
// that refuses, never answers or does not offer the protocol.

#include "platform/WaylandScreencopy.h"

#include "platform/FakeScreencopyCompositor.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace {

using Fake = FakeScreencopyCompositor;

ScreencopyRead ReadFrom(const Fake& compositor, std::chrono::milliseconds wait = kScreencopyWait) {
    // The socket goes before the display's name, which must be set all the same.
    qputenv("WAYLAND_DISPLAY", "fake-compositor");
    qputenv("WAYLAND_SOCKET", QByteArray::number(dup(compositor.ClientFd())));
    return ReadDesktopThroughScreencopy(wait);
}

TEST(WaylandScreencopyTest, TheOutputsFrameBecomesThePicture) {
    Fake compositor(Fake::Copy::Fills);
    const ScreencopyRead read = ReadFrom(compositor);
    ASSERT_TRUE(read.result.image) << read.result.error;
    EXPECT_TRUE(read.offered);
    const RgbImage& picture = *read.result.image;
    ASSERT_EQ(picture.width, Fake::kWidth);
    ASSERT_EQ(picture.height, Fake::kHeight);
    for (int y = 0; y < Fake::kHeight; ++y)
        for (int x = 0; x < Fake::kWidth; ++x)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(picture.row(y)[x * 3 + channel], Fake::Channel(x, y, channel)) << x << "," << y;
}

TEST(WaylandScreencopyTest, ACompositorThatGivesNoFrameGivesNoPicture) {
    struct Case {
        Fake::Copy copy;
        bool offered;
        const char* error;
    };
    const Case cases[] = {
        {Fake::Copy::Refuses, true, "the compositor failed to copy output FAKE-1"},
        {Fake::Copy::NeverAnswers, true, "the compositor did not copy the outputs in time"},
        {Fake::Copy::NotOffered, false, "the compositor offers no zwlr_screencopy_manager_v1"},
    };
    for (const Case& c : cases) {
        Fake compositor(c.copy);
        const ScreencopyRead read = ReadFrom(compositor, std::chrono::milliseconds(200));
        EXPECT_FALSE(read.result.image) << c.error;
        EXPECT_EQ(read.offered, c.offered) << c.error;
        EXPECT_EQ(read.result.error, c.error);
    }
}

}  // namespace

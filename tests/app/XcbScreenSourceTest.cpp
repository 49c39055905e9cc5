// The server's pixels become packed RGB whatever the layout (the byte shuffle of the usual one
// proven equal to the general conversion), and reading the screen without a usable X
// connection (no server, or one that went away) ends in a message, never in a crash or a
// picture of nothing.

#include "platform/XcbScreenSource.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(XcbScreenSource, TheUsualLayoutsShuffleEqualsTheConversionByMasks) {
    std::mt19937 random(7);
    const int32_t width = 1001;
    std::vector<uint8_t> row(size_t(width) * 4);
    for (uint8_t& byte : row) byte = uint8_t(random());
    std::vector<uint8_t> fast(size_t(width) * 3), general(size_t(width) * 3);
    const ZPixmapLayout usual;
    ConvertZPixmapRow(row.data(), fast.data(), width, usual);
    ConvertZPixmapRowByMasks(row.data(), general.data(), width, usual);
    EXPECT_EQ(fast, general);
    EXPECT_EQ(fast[0], row[2]);  // bytes B, G, R, unused
    EXPECT_EQ(fast[2], row[0]);
}

TEST(XcbScreenSource, OtherLayoutsConvertThroughTheirMasks) {
    struct Case {
        ZPixmapLayout layout;
        std::vector<uint8_t> pixel;
        std::vector<uint8_t> rgb;
    };
    const std::vector<Case> cases = {
        {{3, false, 0xFF0000, 0x00FF00, 0x0000FF}, {0x30, 0x20, 0x10}, {0x10, 0x20, 0x30}},
        {{4, true, 0xFF0000, 0x00FF00, 0x0000FF}, {0x00, 0x10, 0x20, 0x30}, {0x10, 0x20, 0x30}},
        {{4, false, 0x0000FF, 0x00FF00, 0xFF0000}, {0x10, 0x20, 0x30, 0x00}, {0x10, 0x20, 0x30}},
        // 10 bits a channel: the top of each range is 255, the bottom 0.
        {{4, false, 0x3FF00000, 0x000FFC00, 0x000003FF}, {0x00, 0x00, 0xF0, 0x3F}, {0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgb(3);
        ConvertZPixmapRow(c.pixel.data(), rgb.data(), 1, c.layout);
        EXPECT_EQ(rgb, c.rgb) << c.layout.bytesPerPixel << " bytes, masks " << std::hex << c.layout.redMask;
    }
}

TEST(XcbScreenSource, WithoutAUsableConnectionItSaysTheServerIsGone) {
    XcbDisplay missing(":54321");  // no such server
    EXPECT_EQ(missing.Connection(), nullptr);
    int screen = 0;
    xcb_connection_t* failed = xcb_connect(":54321", &screen);
    ASSERT_TRUE(xcb_connection_has_error(failed));
    const xcb_screen_t noScreen{};
    for (xcb_connection_t* connection : {static_cast<xcb_connection_t*>(nullptr), failed}) {
        const ScreenReadResult read = XcbScreen(connection, noScreen).ReadScreen(ScreenRect{0, 0, 640, 480});
        EXPECT_FALSE(read.image);
        EXPECT_EQ(read.error, "the X server is gone or refused the connection");
    }
    xcb_disconnect(failed);
}

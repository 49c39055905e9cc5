// Where each output of a Wayland desktop lies in the portal's one picture of it.

#include "capture/DesktopPicture.h"

#include <gtest/gtest.h>

namespace {

// One layout with the picture size the portal returned, and the rectangle in picture pixels where
// each output should land; `what` labels failures.
struct MappingCase {
    const char* what;
    std::vector<DesktopOutput> outputs;
    ScreenSize picture;
    std::vector<ScreenRect> expected;  // each output's rectangle in the picture
};

TEST(DesktopPictureTest, EachOutputLiesInThePictureWhereTheLayoutPutsIt) {
    // The second case shows the shift for a negative position: B at -1024 moves everything right
    // by 1024, so A lands at 1024..2304. In the 1.25 case, 1024 x 1280 logical units times 1.25
    // give the 1280 x 1600 picture, and B's top moves from 640 to 800.
    const MappingCase cases[] = {
        {"two outputs side by side at scale 1, the smaller one leaving a strip below it",
         {{"A", {0, 0, 1280, 800}}, {"B", {1280, 0, 2304, 768}}},
         {2304, 800},
         {{0, 0, 1280, 800}, {1280, 0, 2304, 768}}},
        {"the primary on the right, the other at a negative position",
         {{"A", {0, 0, 1280, 800}}, {"B", {-1024, 0, 0, 768}}},
         {2304, 800},
         {{1024, 0, 2304, 800}, {0, 0, 1024, 768}}},
        {"mixed scales: the picture is magnified by the largest",
         {{"A", {0, 0, 1280, 800}}, {"B", {1280, 0, 1920, 400}}},
         {3840, 1600},
         {{0, 0, 2560, 1600}, {2560, 0, 3840, 800}}},
        {"one output at 1.5, whose picture the desktop rounds to 1280 x 799",
         {{"A", {0, 0, 853, 533}}},
         {1280, 799},
         {{0, 0, 1280, 799}}},
        {"outputs one above the other at 1.25",
         {{"A", {0, 0, 1024, 640}}, {"B", {0, 640, 1024, 1280}}},
         {1280, 1600},
         {{0, 0, 1280, 800}, {0, 800, 1280, 1600}}},
    };
    for (const MappingCase& c : cases) {
        const std::optional<DesktopPicture> picture = DesktopPicture::Map(c.outputs, c.picture);
        ASSERT_TRUE(picture) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(picture->OutputRect(i), c.expected[i]) << c.what;
    }
}

// Each of these must give no mapping: a picture that fits only the first output, an empty picture,
// no outputs, and an output with no area.
TEST(DesktopPictureTest, APictureThatIsNotTheWholeLayoutIsRefused) {
    const std::vector<DesktopOutput> two = {{"A", {0, 0, 1280, 800}}, {"B", {1280, 0, 2304, 768}}};
    EXPECT_FALSE(DesktopPicture::Map(two, {1280, 800})) << "only the first output";
    EXPECT_FALSE(DesktopPicture::Map(two, {0, 0}));
    EXPECT_FALSE(DesktopPicture::Map({}, {1280, 800}));
    EXPECT_FALSE(DesktopPicture::Map({{"A", {0, 0, 0, 0}}}, {1280, 800}));
    // Forty times the layout in each direction is expected to be refused as a magnification, even
    // though the proportions match.
    EXPECT_FALSE(DesktopPicture::Map(two, {2304 * 40, 800 * 40})) << "an absurd magnification";
}

// With no output marked current, FullScreenRect(false) takes the first output. Marking B current
// moves it to B, and passing true asks for the whole picture whatever is current.
TEST(DesktopPictureTest, FullScreenTakesTheCurrentOutputElseTheFirstOrEverything) {
    std::vector<DesktopOutput> outputs = {{"A", {0, 0, 1280, 800}}, {"B", {1280, 0, 2304, 768}}};
    const ScreenSize size{2304, 800};
    EXPECT_EQ(DesktopPicture::Map(outputs, size)->FullScreenRect(false), (ScreenRect{0, 0, 1280, 800}));
    outputs[1].current = true;
    EXPECT_EQ(DesktopPicture::Map(outputs, size)->FullScreenRect(false), (ScreenRect{1280, 0, 2304, 768}));
    EXPECT_EQ(DesktopPicture::Map(outputs, size)->FullScreenRect(true), (ScreenRect{0, 0, 2304, 800}));
}

}  // namespace

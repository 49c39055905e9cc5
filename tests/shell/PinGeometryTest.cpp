#include "shell/PinGeometry.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PinGeometry, ZoomAndOpacityMoveAlongTheirStepsAndStopAtTheEnds) {
    struct Case {
        int (*next)(int, int);
        int percent;
        int steps;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {NextPinZoom, 100, 1, 125},
             {NextPinZoom, 100, -1, 75},
             {NextPinZoom, 100, 3, 200},
             {NextPinZoom, 110, 1, 125},   // between steps: up to the next one
             {NextPinZoom, 110, -1, 100},  // and down to the one it passed
             {NextPinZoom, 10, -1, 10},
             {NextPinZoom, 5, 1, 10},
             {NextPinZoom, 800, 1, 800},
             {NextPinZoom, 900, -1, 800},
             {NextPinOpacity, 100, -1, 80},
             {NextPinOpacity, 100, 1, 100},
             {NextPinOpacity, 40, -1, 40},
             {NextPinOpacity, 50, 1, 60},
         }) {
        EXPECT_EQ(c.next(c.percent, c.steps), c.expected) << c.percent << " by " << c.steps;
    }
}

TEST(PinGeometry, SizeIsThePicturesDevicePixelsAtTheZoom) {
    struct Case {
        int width, height, zoom;
        double ratio;
        PinSize expected;
    };
    for (const Case& c : std::vector<Case>{
             {160, 100, 100, 1.0, {160, 100}},
             {160, 100, 125, 1.0, {200, 125}},
             {160, 100, 100, 2.0, {80, 50}},  // one picture pixel is one device pixel
             {161, 101, 100, 2.0, {81, 51}},  // rounded up, nothing cut off
             {150, 99, 100, 1.5, {100, 66}},
             {3, 3, 10, 1.0, {1, 1}},  // never vanishes
         }) {
        EXPECT_EQ(PinSizeAt(c.width, c.height, c.zoom, c.ratio), c.expected)
            << c.width << "x" << c.height << " at " << c.zoom << "% ratio " << c.ratio;
    }
}

TEST(PinGeometry, ZoomKeepsThePicturePointUnderThePointer) {
    struct Case {
        PinPlace place;
        double x, y;
        int from, to;
        PinPlace expected;
    };
    for (const Case& c : std::vector<Case>{
             {{100, 50}, 0, 0, 100, 200, {100, 50}},    // at the corner nothing moves
             {{100, 50}, 40, 20, 100, 200, {60, 30}},   // the window grows away from the pointer
             {{100, 50}, 40, 20, 200, 100, {120, 60}},  // and shrinks towards it
             {{-30, 10}, 80, 60, 100, 125, {-50, -5}},  // off the screen's edge too
         }) {
        EXPECT_EQ(ZoomedAboutPointer(c.place, c.x, c.y, c.from, c.to), c.expected)
            << c.from << "% to " << c.to << "% about " << c.x << "," << c.y;
    }
}

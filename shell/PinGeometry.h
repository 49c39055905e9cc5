#pragma once
// A pinned picture's zoom and opacity steps, its size on the screen and where it goes when it is
// zoomed about the pointer. Sizes and places are the toolkit's logical pixels; the picture's own
// are device pixels, `ratio` of them to a logical one.

#include <array>

// Percent of the picture's own pixels, smallest first; 100 shows one picture pixel per device pixel.
inline constexpr std::array<int, 14> kPinZoomSteps = {10, 25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 600, 800};
// Percent of opacity, as the pin's menu offers them, most translucent first.
inline constexpr std::array<int, 4> kPinOpacitySteps = {40, 60, 80, 100};

// The zoom `steps` steps above `percent` (below for a negative count), held at the smallest and
// the largest. A percent between two steps counts from the step it passed.
int NextPinZoom(int percent, int steps);
// The same over the opacity steps.
int NextPinOpacity(int percent, int steps);

struct PinSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PinSize a, PinSize b) { return a.width == b.width && a.height == b.height; }
};

// The pin's logical size for a picture of the given device pixels: rounded up, never under one.
PinSize PinSizeAt(int pictureWidth, int pictureHeight, int zoomPercent, double ratio);

struct PinPlace {
    int left = 0;
    int top = 0;

    friend bool operator==(PinPlace a, PinPlace b) { return a.left == b.left && a.top == b.top; }
};

// The pin's new top-left after its zoom changed from `fromPercent` to `toPercent`, chosen so that
// the picture point under the pointer stays under it. `pointerX/Y` is the pointer's place inside
// the pin, `place` the pin's top-left before.
PinPlace ZoomedAboutPointer(PinPlace place, double pointerX, double pointerY, int fromPercent, int toPercent);

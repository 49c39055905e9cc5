#include "shell/PinGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

template <size_t N>
int StepAlong(const std::array<int, N>& steps, int percent, int count) {
    // The step at or below the percent (the smallest one for a percent under all of them); a
    // percent between steps that moves down goes first to the step it passed.
    const auto above = std::upper_bound(steps.begin(), steps.end(), percent);
    auto index = std::distance(steps.begin(), above) - 1;
    if (count < 0 && index >= 0 && steps[size_t(index)] != percent) ++count;
    index = std::clamp<std::ptrdiff_t>(index + count, 0, std::ptrdiff_t(N) - 1);
    return steps[size_t(index)];
}

int LogicalLength(int devicePixels, int zoomPercent, double ratio) {
    return std::max(1, int(std::ceil(double(devicePixels) * zoomPercent / 100.0 / ratio - 1e-9)));
}

}  // namespace

int NextPinZoom(int percent, int steps) {
    return StepAlong(kPinZoomSteps, percent, steps);
}

int NextPinOpacity(int percent, int steps) {
    return StepAlong(kPinOpacitySteps, percent, steps);
}

PinSize PinSizeAt(int pictureWidth, int pictureHeight, int zoomPercent, double ratio) {
    return {LogicalLength(pictureWidth, zoomPercent, ratio), LogicalLength(pictureHeight, zoomPercent, ratio)};
}

PinPlace ZoomedAboutPointer(PinPlace place, double pointerX, double pointerY, int fromPercent, int toPercent) {
    const double factor = double(toPercent) / fromPercent;
    return {int(std::lround(place.left + pointerX - pointerX * factor)),
            int(std::lround(place.top + pointerY - pointerY * factor))};
}

#include "shell/GammaSlider.h"

double GammaFromPosition(int position) {
    if (position == kGammaSliderOne) return 1.0;
    if (position < kGammaSliderOne) return position * 0.01;
    return 1.0 + (position - kGammaSliderOne) * 0.02;
}

int PositionFromGamma(double gamma) {
    if (gamma == 1.0) return kGammaSliderOne;
    const double position = gamma < 1.0 ? gamma * 100 : (gamma - 1.0) * 50 + kGammaSliderOne;
    // Clamped before the conversion, which is undefined for values an int cannot hold.
    if (!(position > 0)) return 0;
    if (position >= kGammaSliderMaximum) return kGammaSliderMaximum;
    return int(position);
}

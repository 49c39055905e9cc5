#pragma once
// The gamma slider of the image filters dialog: positions 0 .. 200, with 100 meaning gamma 1.0;
// below it a step is 0.01, above it 0.02, so the slider spans gamma 0.0 .. 3.0.

inline constexpr int kGammaSliderMaximum = 200;
inline constexpr int kGammaSliderOne = 100;

double GammaFromPosition(int position);
// Truncated toward zero; a value beyond the slider's ends (or not a number) gives the nearest end.
int PositionFromGamma(double gamma);

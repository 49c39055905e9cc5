#pragma once
// Screenshot-like benchmark inputs: the seeded pictures of make-screenshots.sh when they exist
// (GRABORA_SCREENS, default /tmp/grabora-screens), else a synthetic stand-in of the same size.

#include "picture/RgbImage.h"

// 1920 x 1080 or 3840 x 2160; the picture is made once and kept.
const RgbImage& BenchScreenshot(int width, int height);

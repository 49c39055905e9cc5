#pragma once
// Tone filters on a processed picture, in place and size-preserving: levels and gamma,
// automatic levels and brightness/contrast through one 256-entry mapping table, desaturation
// and colour boost per pixel. The pipeline makes a fresh object for every filter step.

#include "picture/RgbImage.h"

#include <array>
#include <cstdint>

class ToneTable {
public:
    ToneTable();  // both tables allocated (zero) with the object
    virtual ~ToneTable();

    // Levels mapping; gamma 0 means none, equal input bounds mean no division.
    void BuildLevels(int32_t inLow, int32_t inHigh, int32_t outLow, int32_t outHigh, double gamma);
    // Brightness/contrast mapping; any 32-bit amounts give a defined table.
    void BuildBrightnessContrast(int32_t brightness, int32_t contrast);

    // Replaces every channel byte c by the low 8 bits of mapping[c]; nothing for an empty picture.
    void Apply(RgbImage& image) const;
    // Histogram of the channel maxima, input range from it, then BuildLevels and Apply.
    void AutoLevels(RgbImage& image, double gamma);
    void Desaturate(RgbImage& image);
    void ColorBoost(RgbImage& image, int32_t amount);

    const std::array<uint32_t, 256>& mapping() const;
    const std::array<uint32_t, 256>& histogram() const;

private:
    std::array<uint32_t, 256> mapping_{};
    std::array<uint32_t, 256> histogram_{};
};

// The input range that automatic levels stretches to 0 .. 255, chosen from the histogram of
// channel maxima: the outermost entries above a twentieth of the peak.
struct LevelsInputRange {
    int32_t low;
    int32_t high;
};
LevelsInputRange AutoLevelsInputRange(const std::array<uint32_t, 256>& histogram);

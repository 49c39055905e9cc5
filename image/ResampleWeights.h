#pragma once
// The resampling filters and the per-axis table of weights that both resamplers share, so
// they start from the very same doubles.

#include "image/Resample.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A filter: its support at scale 1 and its weight for a distance in source pixels.
class ResampleKernel {
public:
    explicit ResampleKernel(double supportWidth) : width(supportWidth) {}
    virtual ~ResampleKernel() = default;
    virtual double Weight(double distance) const = 0;

    const double width;
};

// Tent: 1 - |x| inside |x| < 1.
class LinearKernel final : public ResampleKernel {
public:
    LinearKernel() : ResampleKernel(1.0) {}
    double Weight(double distance) const override;
};

// Nearest-pixel average: 1 inside |x| <= 0.5.
class BoxKernel final : public ResampleKernel {
public:
    BoxKernel() : ResampleKernel(0.5) {}
    double Weight(double distance) const override;
};

std::unique_ptr<ResampleKernel> MakeResampleKernel(ResampleFilter filter);

// For every destination index of one axis: the source indices left .. right that feed it and
// their normalised weights, window slots per entry of which the first right - left + 1 are used.
struct ContributionTable {
    struct Entry {
        int32_t left = 0;
        int32_t right = 0;
    };

    int32_t window = 0;
    std::vector<Entry> entries;
    std::vector<double> weights;  // entries.size() * window

    const double* weightsOf(size_t index) const { return weights.data() + index * size_t(window); }
};

// The table for scaling a line of sourceLength samples to destinationLength (both > 0).
ContributionTable BuildContributionTable(int32_t destinationLength, int32_t sourceLength, const ResampleKernel& kernel);

// The sum of count weights times samples taken `step` bytes apart: each product and the running
// sum in long double, cut toward zero. The weights sum to 1, so the result stays below 256.
uint8_t ExtendedWeightedSum(const double* weights, int32_t count, const uint8_t* samples, size_t step);

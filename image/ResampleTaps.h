#pragma once
// The weights of one axis as the fast resampler uses them.
//
// Each weight w is also held as q = floor(w * 2^24). The weights sum to 1 (within 2^-24), so
// the 32-bit sum acc of q times the samples stays below 255 * (2^24 + 1) < 2^32. The exact
// sum E of w times the samples lies in [acc, acc + 255 * n) / 2^24, n the taps with q != w * 2^24,
// and the long double sum R differs from E by less than 2^-28 (products of a double and a byte
// are exact in long double; at most 2^28 additions round, each by at most 2^-64 relative), so
//     acc - 1  <  R * 2^24  <  acc + 255 * n + 1.
// Whenever that bracket holds no whole number, acc >> 24 is the byte R cuts to; only values
// landing that close to a whole number take the long double sum. When every weight is a
// multiple of 2^-24 (scale 1, the linear filter at powers of two, the box filter enlarging
// twofold) the products and every partial sum are exact in long double, R * 2^24 = acc, and
// the long double sum is never needed; with few fraction bits the sums even fit 16 bits.

#include "image/ResampleWeights.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kTapFractionBits = 24;
inline constexpr uint32_t kTapOne = uint32_t(1) << kTapFractionBits;

// The taps of one destination index: the source indices first .. first + count - 1, whose
// weights start at `offset` in the axis arrays. Taps of weight 0 at either end are dropped:
// they add +0 to the sum and change nothing.
struct TapRun {
    int32_t first = 0;
    int32_t count = 0;
    size_t offset = 0;
    uint32_t lowSlack = 0;   // how far below acc the exact value may lie (0 or 1)
    uint32_t highSlack = 0;  // how far above acc it may lie
    // Exact runs whose weights are multiples of 2^-narrowBits with 1 <= narrowBits <= 8 also
    // fit 16-bit sums: weight q >> (24 - narrowBits), byte = sum >> narrowBits. 0: they do not.
    int32_t narrowBits = 0;
};

class AxisTaps {
public:
    explicit AxisTaps(const ContributionTable& table);

    size_t size() const { return runs_.size(); }
    const TapRun* runs() const { return runs_.data(); }
    // Indexed by TapRun::offset.
    const uint32_t* fixedWeights() const { return fixed_.data(); }
    const double* weights() const { return weights_.data(); }
    int32_t largestCount() const { return largestCount_; }
    // Every destination index copies its own source index: the pass is a copy.
    bool isIdentity() const { return identity_; }

private:
    std::vector<TapRun> runs_;
    std::vector<uint32_t> fixed_;
    std::vector<double> weights_;
    int32_t largestCount_ = 0;
    bool identity_ = true;
};

// True when the fixed-point sum acc alone decides the byte (acc >> 24) of this run.
inline bool FixedSumDecides(uint32_t acc, const TapRun& run) {
    uint32_t fraction = acc & (kTapOne - 1);
    return fraction >= run.lowSlack && fraction + run.highSlack <= kTapOne;
}

// The byte of one value: from the fixed-point sum when it decides, else the long double sum
// over the run's samples, `step` bytes apart from `samples`.
inline uint8_t ResolveTapSum(const double* weights, const TapRun& run, uint32_t acc, const uint8_t* samples,
                             size_t step) {
    if (FixedSumDecides(acc, run)) return uint8_t(acc >> kTapFractionBits);
    return ExtendedWeightedSum(weights + run.offset, run.count, samples, step);
}

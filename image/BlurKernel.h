#pragma once
// The Gaussian mask blur's weights and its two one-dimensional passes over whole rows.
//
// Every output byte is a sum in double of weight x sample taken in tap order, then clamped to
// 0 .. 255 and cut toward zero; samples outside the mask count 255. The passes keep that exact
// order per pixel (they only run the taps in the outer loop, over a row at a time), so they
// give the plain per-pixel sum bit for bit whatever the weights.

#include <cstdint>
#include <vector>

// The 2n + 1 single-precision weights for sigma, n = trunc(2 sigma + 3): exp in double, stored
// as float, then each divided in double by the double sum of the stored floats and stored as
// float again. Empty when sigma is 0, not finite, or leaves no weight (n < 0): such a blur
// changes nothing. Throws std::bad_alloc for a radius past any mask we can hold.
std::vector<float> GaussianKernel(double sigma);

class BlurTaps {
public:
    explicit BlurTaps(const std::vector<float>& kernel);

    int32_t radius() const { return radius_; }

    // One row blurred along itself: in and out hold width bytes each (they may not overlap).
    // scratch is working space the caller keeps between rows.
    void Row(const uint8_t* in, uint8_t* out, int32_t width, std::vector<double>& scratch) const;

    // One output row of the pass across rows: rows[i] is the input row under tap i (2n + 1
    // of them) as doubles, so that each row is converted once rather than once per tap;
    // nullptr for a row outside the mask.
    void AcrossRows(const double* const* rows, uint8_t* out, int32_t width, std::vector<double>& scratch) const;

private:
    std::vector<double> weights_;
    int32_t radius_;
};

// width bytes as doubles, for AcrossRows.
void ToDoubles(const uint8_t* bytes, double* out, int32_t width);

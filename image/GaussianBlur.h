#pragma once
// Softens a one-byte-per-pixel mask with a separable Gaussian: a pass along the rows, then one
// across them, each of 2n + 1 taps with n = trunc(2 sigma + 3). Samples outside the mask
// count 255, so a blurred black mask rises towards its edges.
//
// Exactness: the weights are single precision, the sums double, every result clamped to
// 0 .. 255 and cut toward zero — this is what takes a white mask to 253 at sigma 3.2.

#include <cstdint>
#include <vector>

class GaussianBlur {
public:
    // Blurs mask (width x height bytes, rows top to bottom) in place; sigma 0 leaves it as it is.
    // Throws std::bad_alloc when the work buffer cannot be had.
    void Run(uint8_t* mask, int32_t width, int32_t height, double sigma);

    // The 2n + 1 normalised weights of the last Run (empty before it, or after sigma 0).
    const std::vector<float>& kernel() const { return kernel_; }

private:
    std::vector<float> kernel_;
    std::vector<uint8_t> work_;  // the mask after the pass along the rows
};

#include "image/BlurKernel.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// A larger radius would need gigabytes of weights; below it every size here fits 32 bits.
constexpr double kLargestRadius = double(1 << 28);

// Clamped to 0 .. 255 and cut toward zero; the sums are never negative.
void StoreBytes(const double* sums, uint8_t* out, int32_t width) {
    for (int32_t x = 0; x < width; ++x) out[x] = sums[x] >= 255 ? 255 : uint8_t(sums[x]);
}

// sums[x] += weight * samples[x]. Blocks of a fixed length let the compiler use vector
// instructions at any optimisation level; each lane still adds its own products in tap order.
void AddWeighted(double weight, const double* __restrict samples, double* __restrict sums, size_t count) {
    constexpr size_t kBlock = 32;
    size_t x = 0;
    for (; x + kBlock <= count; x += kBlock)
        for (size_t k = 0; k < kBlock; ++k) sums[x + k] += weight * samples[x + k];
    for (; x < count; ++x) sums[x] += weight * samples[x];
}
}  // namespace

std::vector<float> GaussianKernel(double sigma) {
    if (sigma == 0 || !std::isfinite(sigma)) return {};
    const double radius = std::trunc(2 * sigma + 3);
    if (radius < 0) return {};
    if (radius > kLargestRadius) throw std::bad_alloc();
    const int64_t n = int64_t(radius);
    std::vector<float> kernel(size_t(2 * n + 1));
    double sum = 0;
    for (int64_t i = 0; i <= 2 * n; ++i) {
        const double t = double(i - n) / sigma;
        kernel[size_t(i)] = float(std::exp(-0.5 * (t * t)));
        sum += double(kernel[size_t(i)]);
    }
    for (float& weight : kernel) weight = float(double(weight) / sum);
    return kernel;
}

BlurTaps::BlurTaps(const std::vector<float>& kernel)
    : weights_(kernel.begin(), kernel.end()), radius_(int32_t(kernel.size() / 2)) {}

void BlurTaps::Row(const uint8_t* in, uint8_t* out, int32_t width, std::vector<double>& scratch) const {
    // scratch: the row as doubles with radius samples of 255 on either side, then the sums.
    const size_t padded = size_t(width) + 2 * size_t(radius_);
    scratch.assign(padded + size_t(width), 0.0);
    double* samples = scratch.data();
    double* sums = samples + padded;
    for (int32_t r = 0; r < radius_; ++r) samples[r] = samples[size_t(radius_) + size_t(width) + size_t(r)] = 255;
    for (int32_t x = 0; x < width; ++x) samples[size_t(radius_) + size_t(x)] = in[x];
    for (size_t i = 0; i < weights_.size(); ++i) AddWeighted(weights_[i], samples + i, sums, size_t(width));
    StoreBytes(sums, out, width);
}

void BlurTaps::AcrossRows(const double* const* rows, uint8_t* out, int32_t width, std::vector<double>& scratch) const {
    // scratch: the row of 255s that stands for outside rows, then the sums.
    scratch.assign(2 * size_t(width), 0.0);
    std::fill_n(scratch.data(), width, 255.0);
    const double* outside = scratch.data();
    double* sums = scratch.data() + width;
    for (size_t i = 0; i < weights_.size(); ++i)
        AddWeighted(weights_[i], rows[i] ? rows[i] : outside, sums, size_t(width));
    StoreBytes(sums, out, width);
}

void ToDoubles(const uint8_t* bytes, double* out, int32_t width) {
    for (int32_t x = 0; x < width; ++x) out[x] = bytes[x];
}

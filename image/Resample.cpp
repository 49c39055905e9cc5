#include "image/Resample.h"

#include "codec/ParallelRows.h"
#include "image/ResampleTaps.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <vector>

namespace {
struct PixelSums {
    uint32_t channel[3];
};

// The fixed-point sums of one pixel's three channels over `count` taps; kTaps > 0 fixes the
// count so the common short runs unroll.
template <int kTaps>
PixelSums SumPixelTaps(const uint32_t* fixed, int32_t count, const uint8_t* samples) {
    const int32_t taps = kTaps > 0 ? kTaps : count;
    uint32_t red = 0, green = 0, blue = 0;
#pragma GCC unroll 4
    for (int32_t t = 0; t < taps; ++t) {
        red += fixed[t] * samples[size_t(t) * 3];
        green += fixed[t] * samples[size_t(t) * 3 + 1];
        blue += fixed[t] * samples[size_t(t) * 3 + 2];
    }
    return {{red, green, blue}};
}

using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes16 = uint16_t __attribute__((vector_size(16)));

// Bytes a narrow pixel sum reads beyond the start of its last tap pixel.
constexpr int32_t kNarrowReach = 8;

// A narrow run over one pixel: its three channels side by side in 16-bit lanes, one multiply
// per tap; the five lanes after them hold bytes of the following pixels and are dropped.
Bytes8 SumNarrowPixel(const uint32_t* fixed, const TapRun& run, const uint8_t* samples) {
    const int32_t shift = kTapFractionBits - run.narrowBits;
    Lanes16 sums = {};
    for (int32_t t = 0; t < run.count; ++t) {
        Bytes8 bytes;
        std::memcpy(&bytes, samples + size_t(t) * 3, sizeof bytes);
        const uint16_t w = uint16_t(fixed[t] >> shift);
        const Lanes16 weight = {w, w, w, w, w, w, w, w};
        sums += __builtin_convertvector(bytes, Lanes16) * weight;
    }
    const uint16_t b = uint16_t(run.narrowBits);
    const Lanes16 bits = {b, b, b, b, b, b, b, b};
    return __builtin_convertvector(sums >> bits, Bytes8);
}

// Nonzero when the fixed-point sum does not decide its byte; branch-free, for or-ing up.
inline uint32_t Undecided(uint32_t acc, uint32_t lowSlack, uint32_t highSlack) {
    const uint32_t fraction = acc & (kTapOne - 1);
    return uint32_t(fraction < lowSlack) | uint32_t(fraction + highSlack > kTapOne);
}

// Horizontal pass over one row of `width` pixels: every destination pixel from its run of
// source pixels. Runs are copied out before use: stores through the byte pointer could alias them.
void ResampleRow(const AxisTaps& taps, const uint8_t* source, int32_t width, uint8_t* destination) {
    const TapRun* runs = taps.runs();
    const uint32_t* fixedWeights = taps.fixedWeights();
    for (size_t u = 0, size = taps.size(); u < size; ++u) {
        const TapRun run = runs[u];
        const uint8_t* samples = source + size_t(run.first) * 3;
        const uint32_t* fixed = fixedWeights + run.offset;
        // The narrow sum reads beyond the run, so it must end that far before the row does.
        if (run.narrowBits > 0 && int64_t(run.first + run.count - 1) * 3 + kNarrowReach <= int64_t(width) * 3) {
            const Bytes8 bytes = SumNarrowPixel(fixed, run, samples);
            // Four bytes are quicker to store; the fourth is the next pixel's, written after it.
            std::memcpy(destination + u * 3, &bytes, u + 1 < size ? 4 : 3);
            continue;
        }
        PixelSums sums;
        switch (run.count) {
            case 1: sums = SumPixelTaps<1>(fixed, 1, samples); break;
            case 2: sums = SumPixelTaps<2>(fixed, 2, samples); break;
            case 3: sums = SumPixelTaps<3>(fixed, 3, samples); break;
            case 4: sums = SumPixelTaps<4>(fixed, 4, samples); break;
            default: sums = SumPixelTaps<0>(fixed, run.count, samples); break;
        }
        uint8_t* out = destination + u * 3;
        const uint32_t undecided = Undecided(sums.channel[0], run.lowSlack, run.highSlack) |
                                   Undecided(sums.channel[1], run.lowSlack, run.highSlack) |
                                   Undecided(sums.channel[2], run.lowSlack, run.highSlack);
        out[0] = uint8_t(sums.channel[0] >> kTapFractionBits);
        out[1] = uint8_t(sums.channel[1] >> kTapFractionBits);
        out[2] = uint8_t(sums.channel[2] >> kTapFractionBits);
        if (undecided) {
            for (size_t channel = 0; channel < 3; ++channel) {
                out[channel] = ResolveTapSum(taps.weights(), run, sums.channel[channel], samples + channel, 3);
            }
        }
    }
}

// Bytes of a row taken together in the vertical pass; fixed so the loops vectorise.
constexpr size_t kChunk = 64;

// Vertical pass for a chunk of one destination row: byte x from the bytes at x of the run's
// source rows, `stride` apart from `column`. A full chunk has a fixed length so it vectorises;
// the row's last chunk may be shorter. Undecided values are rare, so they are looked for
// across the chunk first and only then one by one.
template <bool kFullChunk>
void ResampleColumns(const AxisTaps& taps, const TapRun& run, const uint8_t* column, size_t stride, size_t count,
                     uint8_t* destination) {
    const size_t length = kFullChunk ? kChunk : count;
    const uint32_t* fixed = taps.fixedWeights() + run.offset;
    if (run.narrowBits > 0) {
        uint16_t sums[kChunk] = {};
        for (int32_t t = 0; t < run.count; ++t) {
            const uint8_t* line = column + size_t(t) * stride;
            const uint16_t weight = uint16_t(fixed[t] >> (kTapFractionBits - run.narrowBits));
            for (size_t x = 0; x < length; ++x) sums[x] = uint16_t(sums[x] + weight * line[x]);
        }
        for (size_t x = 0; x < length; ++x) destination[x] = uint8_t(sums[x] >> run.narrowBits);
        return;
    }
    uint32_t sums[kChunk] = {};
    for (int32_t t = 0; t < run.count; ++t) {
        const uint8_t* line = column + size_t(t) * stride;
        const uint32_t weight = fixed[t];
        for (size_t x = 0; x < length; ++x) sums[x] += weight * line[x];
    }
    uint32_t undecided = 0;
    for (size_t x = 0; x < length; ++x) {
        undecided |= Undecided(sums[x], run.lowSlack, run.highSlack);
        destination[x] = uint8_t(sums[x] >> kTapFractionBits);
    }
    if (!undecided) return;
    for (size_t x = 0; x < length; ++x)
        destination[x] = ResolveTapSum(taps.weights(), run, sums[x], column + x, stride);
}

// Vertical pass for destination row v from its run's first row `top` and the rows after it,
// `stride` bytes apart, as wide as the row.
void ResampleRowFromColumns(const AxisTaps& taps, size_t v, const uint8_t* top, size_t stride, uint8_t* destination) {
    const TapRun run = taps.runs()[v];
    size_t x = 0;
    for (; x + kChunk <= stride; x += kChunk)
        ResampleColumns<true>(taps, run, top + x, stride, kChunk, destination + x);
    if (x < stride) ResampleColumns<false>(taps, run, top + x, stride, stride - x, destination + x);
}

// Destination rows taken together in a fused band: the source rows they need after the
// horizontal pass stay in a window small enough for the cache.
constexpr int64_t kRowsPerStep = 16;

// Both passes over destination rows begin .. end - 1, band by band: the rows of the horizontal
// pass that a step of destination rows needs are made into a window, the rows the next step
// shares with it are moved to its front, and only the new ones are made. No picture-sized
// temporary is needed, and every row is made once per band, exactly as the two whole passes would.
void ResampleBand(const AxisTaps& across, const AxisTaps& down, const RgbImage& source, RgbImage& destination,
                  int64_t begin, int64_t end) {
    const size_t stride = destination.stride();
    const TapRun* runs = down.runs();
    std::vector<uint8_t> window;
    int32_t windowFirst = 0, windowEnd = 0;  // source rows held, windowFirst .. windowEnd - 1
    for (int64_t step = begin; step < end; step += kRowsPerStep) {
        const int64_t stepEnd = std::min(end, step + kRowsPerStep);
        int32_t first = runs[step].first, last = first;
        for (int64_t v = step; v < stepEnd; ++v) {
            first = std::min(first, runs[v].first);
            last = std::max(last, runs[v].first + runs[v].count);
        }
        // Rows first .. kept - 1 are in the window already; they move to its front.
        const bool overlaps = windowFirst <= first && first < windowEnd;
        const int32_t kept = overlaps ? std::min(windowEnd, last) : first;
        const uint8_t* keptRows = overlaps ? window.data() + size_t(first - windowFirst) * stride : window.data();
        const size_t keptBytes = size_t(kept - first) * stride;
        if (size_t(last - first) * stride > window.size()) {
            std::vector<uint8_t> wider(size_t(last - first) * stride);
            if (keptBytes > 0) std::memcpy(wider.data(), keptRows, keptBytes);
            window.swap(wider);
        } else if (keptBytes > 0) {
            std::memmove(window.data(), keptRows, keptBytes);
        }
        for (int32_t y = kept; y < last; ++y) {
            ResampleRow(across, source.row(y), source.width, window.data() + size_t(y - first) * stride);
        }
        windowFirst = first, windowEnd = last;
        for (int64_t v = step; v < stepEnd; ++v) {
            const uint8_t* top = window.data() + size_t(runs[v].first - first) * stride;
            ResampleRowFromColumns(down, size_t(v), top, stride, destination.row(int32_t(v)));
        }
    }
}
}  // namespace

ResampleFilter ResampleFilterFor(int32_t filterOption) {
    return filterOption == 0 ? ResampleFilter::Linear : ResampleFilter::Box;
}

void Resample(const RgbImage& source, RgbImage& destination, ResampleFilter filter) {
    if (source.width == 0 || source.height == 0 || destination.width == 0 || destination.height == 0) return;
    assert(source.pixels.size() == source.stride() * size_t(source.height));
    assert(destination.pixels.size() == destination.stride() * size_t(destination.height));
    const std::unique_ptr<ResampleKernel> kernel = MakeResampleKernel(filter);
    const AxisTaps across(BuildContributionTable(destination.width, source.width, *kernel));
    const AxisTaps down(BuildContributionTable(destination.height, source.height, *kernel));

    const size_t stride = destination.stride();
    if (across.isIdentity() && down.isIdentity()) {
        std::memcpy(destination.pixels.data(), source.pixels.data(), destination.pixels.size());
    } else if (down.isIdentity()) {
        ParallelRows(source.height, int64_t(stride) * across.largestCount(), [&](int64_t begin, int64_t end) {
            for (int64_t y = begin; y < end; ++y)
                ResampleRow(across, source.row(int32_t(y)), source.width, destination.row(int32_t(y)));
        });
    } else if (across.isIdentity()) {
        ParallelRows(destination.height, int64_t(stride) * down.largestCount(), [&](int64_t begin, int64_t end) {
            for (int64_t v = begin; v < end; ++v) {
                const uint8_t* top = source.row(down.runs()[v].first);
                ResampleRowFromColumns(down, size_t(v), top, stride, destination.row(int32_t(v)));
            }
        });
    } else {
        // Each destination row costs its vertical taps plus its share of the horizontal rows.
        const int64_t rowsAcross = (int64_t(source.height) + destination.height - 1) / destination.height;
        const int64_t work = int64_t(stride) * (down.largestCount() + across.largestCount() * rowsAcross);
        ParallelRows(destination.height, work,
                     [&](int64_t begin, int64_t end) { ResampleBand(across, down, source, destination, begin, end); });
    }
}

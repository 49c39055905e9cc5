#include "image/ToneTable.h"

#include "codec/ParallelRows.h"
#include "image/ToneKernels.h"

#include <cmath>
#include <mutex>

namespace {
constexpr int64_t kBytesPerPixel = 3;

// A table entry from a value meant to lie in 0 .. 1: rounded half up and clamped to 0 .. 255.
// NaN (from a NaN gamma, or an infinite power times an empty output range) gives 0, as the
// conversion of an undefined value to an integer gives a zero low byte.
uint32_t TableEntry(double v) {
    const double x = v * 255 + 0.5;
    if (x >= 255) return 255;
    if (!(x >= 0)) return 0;
    return uint32_t(x);
}

ToneKernels::ByteMap LowBytes(const std::array<uint32_t, 256>& mapping) {
    ToneKernels::ByteMap bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(mapping[i] & 0xFF);
    return bytes;
}

// Runs kernel(firstPixel, pixelCount) over bands of whole rows on the available cores.
template <typename Kernel>
void ForPixelBands(RgbImage& image, const Kernel& kernel) {
    if (image.empty()) return;
    const int64_t rowBytes = int64_t(image.stride());
    uint8_t* const pixels = image.pixels.data();  // the picture's own bytes before the threads start
    ParallelRows(image.height, rowBytes, [&](int64_t begin, int64_t end) {
        kernel(pixels + begin * rowBytes, size_t((end - begin) * image.width));
    });
}
}  // namespace

ToneTable::ToneTable() = default;
ToneTable::~ToneTable() = default;

const std::array<uint32_t, 256>& ToneTable::mapping() const {
    return mapping_;
}
const std::array<uint32_t, 256>& ToneTable::histogram() const {
    return histogram_;
}

void ToneTable::BuildLevels(int32_t inLow, int32_t inHigh, int32_t outLow, int32_t outHigh, double gamma) {
    // Bounds are subtracted as doubles: exact, and no overflow for any 32-bit bounds.
    const double inSpan = double(inHigh) - double(inLow);
    const double outSpan = double(outHigh) - double(outLow);
    for (int i = 0; i < 256; ++i) {
        double f = (double(i) / 255) * 255 - inLow;
        if (inHigh != inLow) f = f / inSpan;
        if (gamma != 0) f = f >= 0 ? std::pow(f, 1 / gamma) : -std::pow(-f, 1 / gamma);
        mapping_[size_t(i)] = TableEntry((outLow + f * outSpan) / 255);
    }
}

void ToneTable::BuildBrightnessContrast(int32_t brightness, int32_t contrast) {
    // Single precision exactly where the curve is defined on rounded values (b, c, x, p, m);
    // the rest in double. Any 32-bit amount stays finite here; the exponent may send the
    // power to infinity, which the entry clamp turns into 0 or 255.
    const float b = float(double(brightness) / 255);
    const float c = float(double(contrast) / 127);
    double exponent;
    if (c >= 0) exponent = c > 0.9 ? 10 : 1 / (1 - double(c));
    else exponent = 1 + double(c);
    for (int i = 0; i < 256; ++i) {
        const float x = float(double(i) / 255);
        double v = b < 0 ? double(x) * (1 + double(b)) : double(x) + (1 - double(x)) * double(b);
        const float p = float(v);
        if (v > 0.5) v = 1 - v;
        float m = float(v);
        if (m < 0) m = 0;
        const double t = 0.5 * std::pow(2 * double(m), exponent);
        mapping_[size_t(i)] = TableEntry(p > 0.5f ? 1 - t : t);
    }
}

void ToneTable::Apply(RgbImage& image) const {
    const ToneKernels::ByteMap bytes = LowBytes(mapping_);
    ForPixelBands(image,
                  [&](uint8_t* pixels, size_t count) { ToneKernels::MapBytes(bytes, pixels, count * kBytesPerPixel); });
}

void ToneTable::AutoLevels(RgbImage& image, double gamma) {
    histogram_.fill(0);
    std::mutex merge;
    ForPixelBands(image, [&](uint8_t* pixels, size_t count) {
        std::array<uint32_t, 256> band{};
        ToneKernels::CountChannelMaxima(pixels, count, band);
        std::lock_guard<std::mutex> lock(merge);
        for (size_t v = 0; v < band.size(); ++v) histogram_[v] += band[v];
    });
    const LevelsInputRange range = AutoLevelsInputRange(histogram_);
    BuildLevels(range.low, range.high, 0, 255, gamma);
    Apply(image);
}

void ToneTable::Desaturate(RgbImage& image) {
    ForPixelBands(image, [](uint8_t* pixels, size_t count) { ToneKernels::DesaturatePixels(pixels, count); });
}

void ToneTable::ColorBoost(RgbImage& image, int32_t amount) {
    if (image.empty()) return;
    const ToneKernels::BoostTable table(amount);
    if (table.changesNothing()) return;
    ForPixelBands(image, [&](uint8_t* pixels, size_t count) { ToneKernels::BoostPixels(table, pixels, count); });
}

LevelsInputRange AutoLevelsInputRange(const std::array<uint32_t, 256>& histogram) {
    uint32_t peak = 0;
    for (uint32_t count : histogram)
        if (count > peak) peak = count;
    const uint32_t threshold = peak / 20;
    LevelsInputRange range{0, 255};
    for (int32_t v = 0; v < 256; ++v) {
        if (histogram[size_t(v)] > threshold) {
            range.low = v;
            break;
        }
    }
    for (int32_t v = 255; v >= 0; --v) {
        if (histogram[size_t(v)] > threshold) {
            range.high = v;
            break;
        }
    }
    // A picture of one brightness would give an empty range; stretch a narrow band about
    // the middle instead.
    if (range.low == range.high) range = {124, 132};
    return range;
}

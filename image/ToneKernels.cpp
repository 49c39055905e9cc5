#include "image/ToneKernels.h"

namespace ToneKernels {

void MapBytes(const ByteMap& map, uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes[i] = map[bytes[i]];
}

void CountChannelMaxima(const uint8_t* pixels, size_t pixelCount, std::array<uint32_t, 256>& histogram) {
    // Screenshots repeat one colour for long runs; four interleaved partial counts keep
    // consecutive increments of the same entry from waiting on each other.
    std::array<std::array<uint32_t, 256>, 4> partial{};
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = pixels + i * 3;
        uint8_t high = p[0] > p[1] ? p[0] : p[1];
        if (p[2] > high) high = p[2];
        ++partial[i & 3][high];
    }
    for (unsigned v = 0; v < 256; ++v) histogram[v] += partial[0][v] + partial[1][v] + partial[2][v] + partial[3][v];
}

namespace {
// 0.30 R + 0.59 G + 0.11 B + 0.001 cut toward zero is (30 R + 59 G + 11 B) / 100: the exact
// sum is a multiple of 0.01, and the 0.001 only lifts it over the rounding error of the
// double arithmetic, never over the next whole number. Dividing by 100 is a multiply and a
// shift that stays exact over the whole range of the sum, checked here.
constexpr uint32_t kGreyMultiplier = 5243, kGreyShift = 19, kLargestWeightedSum = 255 * 100;

constexpr bool GreyDivisionIsExact() {
    for (uint32_t sum = 0; sum <= kLargestWeightedSum; ++sum)
        if ((sum * kGreyMultiplier) >> kGreyShift != sum / 100) return false;
    return true;
}
static_assert(GreyDivisionIsExact(), "multiply-shift must equal division by 100");
}  // namespace

void DesaturatePixels(uint8_t* pixels, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = pixels + i * 3;
        const uint32_t sum = 30u * p[0] + 59u * p[1] + 11u * p[2];
        const uint8_t grey = uint8_t((sum * kGreyMultiplier) >> kGreyShift);
        p[0] = p[1] = p[2] = grey;
    }
}

BoostTable::BoostTable(int32_t amount) {
    // 64-bit arithmetic: any 32-bit amount gives the exact quotient, without overflow.
    const int64_t a = amount;
    const int64_t divisor = (255 - a) * 2;
    if (divisor == 0 || a == 0) return;
    results_.resize(256 * kSums);
    for (int64_t channel = 0; channel < 256; ++channel) {
        for (int64_t otherTwo = 0; otherTwo < int64_t(kSums); ++otherTwo) {
            const int64_t value = (510 * channel - a * otherTwo) / divisor;
            results_[size_t(channel) * kSums + size_t(otherTwo)] = uint8_t(value > 255 ? 255 : value <= 0 ? 0 : value);
        }
    }
}

void BoostPixels(const BoostTable& table, uint8_t* pixels, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = pixels + i * 3;
        const unsigned r = p[0], g = p[1], b = p[2];
        p[0] = table.result(r, g + b);
        p[1] = table.result(g, r + b);
        p[2] = table.result(b, r + g);
    }
}

}  // namespace ToneKernels

#include "codec/ImgErrors.h"
#include "codec/ImgKit.h"
#include "codec/ParallelRows.h"
#include "codec/SharpenRules.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// For every difference d = S8 - 8x, how far the result lies from x. The double x - k*d lies in
// [x + m, x + m + 1) with m = floor(-k*d): x + m and x + m + 1 are doubles, so rounding cannot
// leave that interval, except that a value a hair below x + m + 1 may round up onto it. That
// takes -k*d within one rounding step (below 2^-42, as |x - k*d| < 2^11) of the next whole
// number; such differences, marked with a generous margin, take the double path. Clamping
// before or after cutting gives the same byte, so every other value is clamp(x + m).
class SharpenOffsets {
public:
    explicit SharpenOffsets(double amount) : amount_(amount) {
        for (int d = -kSharpenMaxDifference; d <= kSharpenMaxDifference; ++d) {
            const double negated = -(amount * double(d));
            const double whole = std::floor(negated);
            offsets_[size_t(d + kSharpenMaxDifference)] =
                negated - whole > 1.0 - kMargin ? kNeedsDouble : int16_t(whole);
        }
    }

    uint8_t apply(int value, int difference) const {
        const int offset = offsets_[size_t(difference + kSharpenMaxDifference)];
        if (offset == kNeedsDouble) return SharpenChannel(value, difference, amount_);
        return uint8_t(std::clamp(value + offset, 0, 255));
    }

private:
    static constexpr double kMargin = 0x1p-30;
    static constexpr int16_t kNeedsDouble = std::numeric_limits<int16_t>::min();
    double amount_;
    std::array<int16_t, 2 * kSharpenMaxDifference + 1> offsets_;
};

// The three source rows around a destination row (the edge row repeated at the picture's edges).
struct RowTriple {
    const uint8_t* up;
    const uint8_t* middle;
    const uint8_t* down;
};

// A pixel at the left or right edge, whose missing neighbours repeat the edge column.
void SharpenEdgePixel(const SharpenOffsets& offsets, const RowTriple& rows, int32_t width, int32_t x, uint8_t* out) {
    const size_t columns[3] = {size_t(x > 0 ? x - 1 : 0) * 3, size_t(x) * 3, size_t(x + 1 < width ? x + 1 : x) * 3};
    for (size_t channel = 0; channel < 3; ++channel) {
        int all = 0;
        for (size_t column : columns)
            all += rows.up[column + channel] + rows.middle[column + channel] + rows.down[column + channel];
        const int value = rows.middle[size_t(x) * 3 + channel];
        out[size_t(x) * 3 + channel] = offsets.apply(value, all - 9 * value);
    }
}

// Bytes of a row taken together; fixed so the sums vectorise.
constexpr size_t kChunk = 64;

// Inner bytes first .. first + count - 1 (count <= kChunk) of a row, whose neighbours lie three
// bytes to either side. The differences S8 - 8x = (sum of all nine) - 9x are formed for the
// whole chunk first, then looked up one by one.
template <bool kFullChunk>
void SharpenInnerBytes(const SharpenOffsets& offsets, const RowTriple& rows, size_t first, size_t count, uint8_t* out) {
    const size_t length = kFullChunk ? kChunk : count;
    // Each row from the left neighbour of the chunk's first byte: byte i, i + 3, i + 6 are
    // left, centre and right of value i.
    const uint8_t* up = rows.up + first - 3;
    const uint8_t* middle = rows.middle + first - 3;
    const uint8_t* down = rows.down + first - 3;
    int16_t differences[kChunk];
    for (size_t i = 0; i < length; ++i) {
        const int left = up[i] + middle[i] + down[i];
        const int centre = up[i + 3] + middle[i + 3] + down[i + 3];
        const int right = up[i + 6] + middle[i + 6] + down[i + 6];
        differences[i] = int16_t(left + centre + right - 9 * middle[i + 3]);
    }
    for (size_t i = 0; i < length; ++i) out[first + i] = offsets.apply(middle[i + 3], differences[i]);
}

void SharpenRow(const SharpenOffsets& offsets, const RowTriple& rows, int32_t width, uint8_t* out) {
    SharpenEdgePixel(offsets, rows, width, 0, out);
    if (width == 1) return;
    const size_t end = size_t(width - 1) * 3;  // the right edge pixel's first byte
    size_t first = 3;
    for (; first + kChunk <= end; first += kChunk) SharpenInnerBytes<true>(offsets, rows, first, kChunk, out);
    if (first < end) SharpenInnerBytes<false>(offsets, rows, first, end - first, out);
    SharpenEdgePixel(offsets, rows, width, width - 1, out);
}
}  // namespace

bool ImgSharpen(const RgbImage& source, RgbImage& destination, int strength) {
    if (!SharpenArgumentsValid(source, destination)) return ImgFail(kImgBadParam);
    const SharpenOffsets offsets(SharpenAmount(strength));
    // A picture without columns has rows without pixels: nothing to read or write.
    const int32_t height = source.width > 0 ? source.height : 0;
    ParallelRows(height, int64_t(source.stride()) * 4, [&](int64_t begin, int64_t end) {
        for (int64_t y = begin; y < end; ++y) {
            const int32_t row = int32_t(y);
            const RowTriple rows = {source.row(row > 0 ? row - 1 : 0), source.row(row),
                                    source.row(row + 1 < height ? row + 1 : row)};
            SharpenRow(offsets, rows, source.width, destination.row(row));
        }
    });
    ImgSetLastError(kImgOk);
    return true;
}

bool ImgSharpenInPlace(RgbImage& picture, int strength) {
    if (!SharpenPictureValid(picture)) return ImgFail(kImgBadParam);
    const SharpenOffsets offsets(SharpenAmount(strength));
    const int32_t height = picture.width > 0 ? picture.height : 0;
    if (height == 0) {
        ImgSetLastError(kImgOk);
        return true;
    }
    // Bands of rows fixed here, so that the rows on either side of every band can be kept as
    // they were before any band writes: a band overwrites rows its neighbours still read.
    const size_t stride = picture.stride();
    const int64_t workPerRow = int64_t(stride) * 4;
    const int bands = ParallelBandCount(height, workPerRow);
    auto bandBegin = [&](int band) { return int32_t(int64_t(height) * band / bands); };
    // Per band: the row above it (at the top, the first row itself), the row below it, and two rows of its own as they
    // were (taken before anything is written, so running out of memory changes nothing).
    std::vector<uint8_t> kept(size_t(bands) * 4 * stride);
    auto keptRow = [&](int band, int which) { return kept.data() + (size_t(band) * 4 + size_t(which)) * stride; };
    uint8_t* const pixels = picture.pixels.data();  // detached here, before the threads start
    auto row = [&](int32_t y) { return pixels + size_t(y) * stride; };
    for (int band = 0; band < bands; ++band) {
        const int32_t begin = bandBegin(band), end = bandBegin(band + 1);
        std::memcpy(keptRow(band, 0), row(begin > 0 ? begin - 1 : 0), stride);
        std::memcpy(keptRow(band, 1), row(end < height ? end : height - 1), stride);
    }
    ParallelRows(bands, workPerRow * height / bands, [&](int64_t firstBand, int64_t endBand) {
        for (int band = int(firstBand); band < int(endBand); ++band) {
            const int32_t begin = bandBegin(band), end = bandBegin(band + 1);
            const uint8_t* up = keptRow(band, 0);
            uint8_t* middle = keptRow(band, 2);
            uint8_t* spare = keptRow(band, 3);
            for (int32_t y = begin; y < end; ++y) {
                std::memcpy(middle, row(y), stride);
                // Below the band's last row: the next band's first row as it was, or at the
                // picture's foot the last row itself.
                const uint8_t* down = y + 1 < end ? row(y + 1) : (y + 1 < height ? keptRow(band, 1) : middle);
                SharpenRow(offsets, {up, middle, down}, picture.width, row(y));
                up = middle;
                std::swap(middle, spare);
            }
        }
    });
    ImgSetLastError(kImgOk);
    return true;
}

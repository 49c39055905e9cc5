/*
 * Maps an RGB picture onto a reduced palette by error diffusion. Rows are walked alternately left
 * to right and right to left, and each pixel is nudged by half the sum of two errors, the one from
 * the pixel above and the one from the pixel just before it, then matched to the nearest palette
 * entry through a cache. One row of errors is reused from row to row and overwritten in place.
 */
#include "codec/ErrorDiffusion.h"

#include "codec/QuantizeSteps.h"

#include <array>
#include <vector>

namespace {

// Holds the squares of every difference from -255 to 255, stored at difference + 255.
constexpr std::array<int32_t, 511> MakeSquares() {
    std::array<int32_t, 511> squares{};
    for (int difference = -255; difference <= 255; ++difference)
        squares[size_t(difference + 255)] = difference * difference;
    return squares;
}
constexpr std::array<int32_t, 511> kSquares = MakeSquares();

class NearestColourCache {
public:
    explicit NearestColourCache(const ReducedPalette& palette) : palette_(palette), cells_(kCacheCells, kUnset) {}

    int Lookup(int red, int green, int blue) {
        int16_t& cell = cells_[CacheCell(red, green, blue)];
        // The search uses the centre of the value's 8-wide box, so all colours in a box share one
        // answer: red 200 is in box 25 and is searched as 204. Only the first lookup in a box
        // scans the palette.
        if (cell == kUnset) cell = int16_t(Search((red >> 3) * 8 + 4, (green >> 3) * 8 + 4, (blue >> 3) * 8 + 4));
        return cell;
    }

private:
    static constexpr int16_t kUnset = -1;

    // Lowest index wins a tie.
    int Search(int red, int green, int blue) const {
        // The pointer is offset to the middle so a negative difference indexes directly, and
        // channels in 0 .. 255 keep every difference in range.
        const int* squares = kSquares.data() + 255;
        int best = 0;
        int32_t bestDistance = INT32_MAX;
        for (int entry = 0; entry < palette_.count; ++entry) {
            const int32_t distance = squares[red - palette_.red[entry]] + squares[green - palette_.green[entry]] +
                                     squares[blue - palette_.blue[entry]];
            if (distance < bestDistance) {
                bestDistance = distance;
                best = entry;
            }
        }
        return best;
    }

    const ReducedPalette& palette_;
    std::vector<int16_t> cells_;
};

inline int ClampChannel(int value) {
    return value < 0 ? 0 : value > 255 ? 255 : value;
}
inline int ClampError(int value) {
    return value < -kMaxDiffusedError ? -kMaxDiffusedError : value > kMaxDiffusedError ? kMaxDiffusedError : value;
}

// One row in the given direction. `errors` holds, per pixel, the error of the pixel above;
// each pixel replaces it with its own error, which is what the pixel below will need.
template <int Step>
void DiffuseRow(const uint8_t* source, int width, const ReducedPalette& palette, NearestColourCache& cache,
                int32_t* errors, uint8_t* indices) {
    int carryRed = 0, carryGreen = 0, carryBlue = 0;
    int x = Step > 0 ? 0 : width - 1;
    for (int remaining = width; remaining > 0; --remaining, x += Step) {
        const uint8_t* pixel = source + size_t(x) * 3;
        int32_t* error = errors + size_t(x) * 3;
        // An error above of 6 and a carry of 3 give 9 >> 1 = 4 added to the channel. The shift
        // rounds negative sums down.
        const int red = ClampChannel(pixel[0] + ((error[0] + carryRed) >> 1));
        const int green = ClampChannel(pixel[1] + ((error[1] + carryGreen) >> 1));
        const int blue = ClampChannel(pixel[2] + ((error[2] + carryBlue) >> 1));
        const int index = cache.Lookup(red, green, blue);
        indices[x] = uint8_t(index);
        // The clamped error serves twice, as the next pixel's carry and as the next row's error
        // above.
        carryRed = error[0] = ClampError(red - palette.red[index]);
        carryGreen = error[1] = ClampError(green - palette.green[index]);
        carryBlue = error[2] = ClampError(blue - palette.blue[index]);
    }
}

}  // namespace

void DiffuseErrors(const RgbImage& image, const ReducedPalette& palette, uint8_t* indices) {
    NearestColourCache cache(palette);
    // The errors start at zero, so the first row gets error only along the row.
    std::vector<int32_t> errors(size_t(image.width) * 3, 0);
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* rowIndices = indices + size_t(y) * size_t(image.width);
        // Even rows run left to right and odd rows right to left. indices must hold width × height
        // bytes.
        if ((y & 1) == 0) DiffuseRow<1>(image.row(y), image.width, palette, cache, errors.data(), rowIndices);
        else DiffuseRow<-1>(image.row(y), image.width, palette, cache, errors.data(), rowIndices);
    }
}

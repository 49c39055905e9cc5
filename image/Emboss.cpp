#include "image/EmbossRows.h"
#include "image/ShapeEffects.h"

#include "codec/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The light and the per-pixel shading formula, in double throughout.
class Light {
public:
    Light(int32_t azimuth, int32_t elevation, int32_t intensity, int32_t strength) {
        const double pi = 3.1415926535;
        const double a = azimuth * pi / 180, e = elevation * pi / 180;
        x_ = intensity * std::cos(a) * std::cos(e);
        y_ = intensity * std::sin(a) * std::cos(e);
        flat_ = intensity * std::sin(e) * 120;
        strength_ = strength / 100.0;
    }

    // What the pixel under a mask slope (nx, ny), not both 0, gains in every channel.
    int64_t Delta(int64_t nx, int64_t ny) const {
        const int64_t q = int64_t(double(nx) * x_ + double(ny) * y_ + flat_);
        const int64_t shade = q < 0 ? 0 : int64_t(double(2 * q) / std::sqrt(double(nx * nx + ny * ny + 14400)));
        return int64_t(strength_ * double(shade - 255));
    }

private:
    double x_, y_, flat_, strength_;
};

struct Change {
    int32_t column;
    int32_t delta;
};

// The non-zero changes of one picture row, from the mask row and its neighbours above and below.
void RowChanges(const Light& light, const uint8_t* up, const uint8_t* mid, const uint8_t* down, int32_t width,
                std::vector<Change>& changes) {
    changes.clear();
    for (int32_t j = 0; j < width; ++j) {
        const int32_t left = j == 0 ? width - 1 : j - 1, right = j == width - 1 ? 0 : j + 1;
        const int64_t nx =
            (int64_t(up[left]) + mid[left] + down[left]) - (int64_t(up[right]) + mid[right] + down[right]);
        const int64_t ny = (int64_t(down[left]) + down[j] + down[right]) - (int64_t(up[left]) + up[j] + up[right]);
        if (nx == 0 && ny == 0) continue;
        const int64_t delta = light.Delta(nx, ny);
        if (delta != 0) changes.push_back({j, int32_t(std::clamp<int64_t>(delta, -255, 255))});
    }
}

void ApplyChanges(const std::vector<Change>& changes, uint8_t* row) {
    for (const Change& change : changes) {
        uint8_t* pixel = row + size_t(change.column) * 3;
        for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(std::clamp(pixel[c] + change.delta, 0, 255));
    }
}

void CopyPixel(RgbImage& image, int32_t toY, int32_t toX, int32_t fromY, int32_t fromX) {
    std::memcpy(image.row(toY) + size_t(toX) * 3, image.row(fromY) + size_t(fromX) * 3, 3);
}

// The edge pixels take their inner neighbours' values in the order of the walk over the mask
// (mask row i is picture row height - 1 - i). Each copy reads and writes only pixels already
// shaded at that point of the walk, so running them after all the shading gives the same
// picture as interleaving them.
void CopyEdges(RgbImage& image) {
    const int32_t w = image.width, h = image.height;
    for (int32_t i = 0; i < h; ++i) {
        const int32_t row = h - 1 - i;
        const bool rowCopies = h >= 2 && (i == 1 || i == h - 1);
        if (!rowCopies) {
            if (w >= 2) {
                CopyPixel(image, row, 0, row, 1);
                CopyPixel(image, row, w - 1, row, w - 2);
            }
            continue;
        }
        for (int32_t j = 0; j < w; ++j) {
            if (j == 1) CopyPixel(image, row, 0, row, 1);
            if (j == w - 1 && w >= 2) CopyPixel(image, row, w - 1, row, w - 2);
            if (i == 1) CopyPixel(image, h - 1, j, h - 2, j);
            if (i == h - 1) CopyPixel(image, 0, j, 1, j);
        }
    }
}
}  // namespace

void EmbossRows(RgbImage& image, const std::vector<const uint8_t*>& maskRows, int32_t azimuth, int32_t elevation,
                int32_t intensity, int32_t strength) {
    const int32_t w = image.width, h = image.height;
    if (w == 0 || h == 0) return;
    const Light light(azimuth, elevation, intensity, strength);
    image.pixels.Detach();  // the picture's own bytes before the threads write them
    ParallelRows(h, int64_t(w) * 3, [&](int64_t begin, int64_t end) {
        const uint8_t* cached[3] = {nullptr, nullptr, nullptr};
        std::vector<Change> changes;
        for (int64_t i = begin; i < end; ++i) {
            const uint8_t* up = maskRows[size_t(i == 0 ? h - 1 : i - 1)];
            const uint8_t* mid = maskRows[size_t(i)];
            const uint8_t* down = maskRows[size_t(i == h - 1 ? 0 : i + 1)];
            if (up != cached[0] || mid != cached[1] || down != cached[2]) {
                RowChanges(light, up, mid, down, w, changes);
                cached[0] = up, cached[1] = mid, cached[2] = down;
            }
            ApplyChanges(changes, image.row(int32_t(h - 1 - i)));
        }
    });
    CopyEdges(image);
}

void Emboss(RgbImage& image, const uint8_t* mask, int32_t azimuth, int32_t elevation, int32_t intensity,
            int32_t strength) {
    const size_t w = size_t(image.width);
    if (w == 0 || image.height == 0) return;
    // Equal neighbouring rows share an address, so flat stretches of the mask reuse their changes.
    std::vector<const uint8_t*> rows(size_t(image.height));
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint8_t* row = mask + i * w;
        rows[i] = i > 0 && std::memcmp(row, rows[i - 1], w) == 0 ? rows[i - 1] : row;
    }
    EmbossRows(image, rows, azimuth, elevation, intensity, strength);
}

#include "image/GaussianBlur.h"

#include "codec/ParallelRows.h"
#include "image/BlurKernel.h"

#include <algorithm>

void GaussianBlur::Run(uint8_t* mask, int32_t width, int32_t height, double sigma) {
    kernel_ = GaussianKernel(sigma);
    if (kernel_.empty() || width <= 0 || height <= 0) return;
    const BlurTaps taps(kernel_);
    const int64_t w = width, h = height, tapCount = int64_t(kernel_.size()), n = taps.radius();
    // The work buffer takes the pass along the rows; the pass across rows writes the mask back.
    work_.assign(size_t(w * h), 0);
    ParallelRows(h, w * tapCount, [&](int64_t begin, int64_t end) {
        std::vector<double> scratch;
        for (int64_t y = begin; y < end; ++y) taps.Row(mask + y * w, work_.data() + y * w, width, scratch);
    });
    ParallelRows(h, w * tapCount, [&](int64_t begin, int64_t end) {
        // A ring of 2n + 1 rows as doubles: work row r sits in slot r mod (2n + 1), each row
        // converted once as the band moves down.
        std::vector<double> ring(size_t(tapCount * w)), scratch;
        std::vector<const double*> rows(static_cast<size_t>(tapCount));
        auto slot = [&](int64_t r) { return ring.data() + (r % tapCount) * w; };
        for (int64_t r = std::max<int64_t>(begin - n, 0); r < std::min(begin + n, h); ++r)
            ToDoubles(work_.data() + r * w, slot(r), width);
        for (int64_t y = begin; y < end; ++y) {
            if (y + n < h) ToDoubles(work_.data() + (y + n) * w, slot(y + n), width);
            for (int64_t i = 0; i < tapCount; ++i) {
                const int64_t source = y + i - n;
                rows[size_t(i)] = source >= 0 && source < h ? slot(source) : nullptr;
            }
            taps.AcrossRows(rows.data(), mask + y * w, width, scratch);
        }
    });
}

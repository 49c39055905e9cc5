#include "image/SharedRowMask.h"

#include "codec/ParallelRows.h"
#include "image/BlurKernel.h"

#include <algorithm>
#include <cstring>
#include <map>

uint8_t* SharedRowMask::AddDistinctRow(uint8_t value) {
    // A zero-width row still gets a byte, so that no row address is null.
    storage_.emplace_back(std::max<size_t>(size_t(width_), 1), value);
    return storage_.back().data();
}

void SharedRowMask::AppendRows(const uint8_t* row, int32_t count) {
    rows_.insert(rows_.end(), size_t(count), row);
}

namespace {
// A mask of the same rows, each distinct row replaced by transform(row, out) once.
template <typename Transform>
SharedRowMask TransformDistinctRows(const SharedRowMask& mask, const Transform& transform) {
    SharedRowMask result(mask.width());
    std::map<const uint8_t*, const uint8_t*> replacement;
    for (int32_t y = 0; y < mask.height(); ++y) {
        const uint8_t* source = mask.row(y);
        auto found = replacement.find(source);
        if (found == replacement.end()) {
            uint8_t* out = result.AddDistinctRow(0);
            transform(source, out);
            found = replacement.emplace(source, out).first;
        }
        result.AppendRows(found->second, 1);
    }
    return result;
}
}  // namespace

SharedRowMask BlurSharedRows(const SharedRowMask& mask, double sigma) {
    const std::vector<float> kernel = GaussianKernel(sigma);
    if (kernel.empty())
        return TransformDistinctRows(
            mask, [&](const uint8_t* in, uint8_t* out) { std::memcpy(out, in, size_t(mask.width())); });
    const BlurTaps taps(kernel);
    const int32_t width = mask.width(), height = mask.height();
    const int64_t n = taps.radius();

    // Along the rows: once per distinct row.
    std::vector<double> scratch;
    const SharedRowMask along =
        TransformDistinctRows(mask, [&](const uint8_t* in, uint8_t* out) { taps.Row(in, out, width, scratch); });

    // Across the rows: a new output row only where the rows under the taps change from the
    // row above (nullptr stands for outside). The distinct rows are then computed in bands.
    std::map<const uint8_t*, std::vector<double>> asDoubles;
    std::vector<std::vector<const double*>> distinctTaps;
    std::vector<size_t> outputOf(static_cast<size_t>(height));
    std::vector<const double*> under(kernel.size());
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t i = 0; i <= 2 * n; ++i) {
            const int64_t source = y + i - n;
            under[size_t(i)] = nullptr;
            if (source < 0 || source >= height) continue;
            const uint8_t* row = along.row(int32_t(source));
            auto found = asDoubles.find(row);
            if (found == asDoubles.end()) {
                found = asDoubles.emplace(row, std::vector<double>(size_t(width))).first;
                ToDoubles(row, found->second.data(), width);
            }
            under[size_t(i)] = found->second.data();
        }
        if (distinctTaps.empty() || distinctTaps.back() != under) distinctTaps.push_back(under);
        outputOf[size_t(y)] = distinctTaps.size() - 1;
    }
    SharedRowMask result(width);
    std::vector<uint8_t*> outputs;
    for (size_t d = 0; d < distinctTaps.size(); ++d) outputs.push_back(result.AddDistinctRow(0));
    ParallelRows(int64_t(distinctTaps.size()), int64_t(width) * int64_t(kernel.size()),
                 [&](int64_t begin, int64_t end) {
                     std::vector<double> bandScratch;
                     for (int64_t d = begin; d < end; ++d)
                         taps.AcrossRows(distinctTaps[size_t(d)].data(), outputs[size_t(d)], width, bandScratch);
                 });
    for (int32_t y = 0; y < height; ++y) result.AppendRows(outputs[outputOf[size_t(y)]], 1);
    return result;
}

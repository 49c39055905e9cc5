#include "image/ResampleWeights.h"

#include <algorithm>
#include <cmath>

double LinearKernel::Weight(double distance) const {
    double magnitude = std::fabs(distance);
    return magnitude < 1.0 ? 1.0 - magnitude : 0.0;
}

double BoxKernel::Weight(double distance) const {
    return std::fabs(distance) <= 0.5 ? 1.0 : 0.0;
}

std::unique_ptr<ResampleKernel> MakeResampleKernel(ResampleFilter filter) {
    if (filter == ResampleFilter::Linear) return std::make_unique<LinearKernel>();
    return std::make_unique<BoxKernel>();
}

ContributionTable BuildContributionTable(int32_t destinationLength, int32_t sourceLength,
                                         const ResampleKernel& kernel) {
    const double scale = double(destinationLength) / double(sourceLength);
    // Shrinking widens the filter over the source so that every source pixel contributes.
    const bool shrinking = scale < 1.0;
    const double support = shrinking ? kernel.width / scale : kernel.width;
    const double filterScale = shrinking ? scale : 1.0;

    ContributionTable table;
    table.window = int32_t(2 * std::ceil(support) + 1);
    table.entries.resize(size_t(destinationLength));
    table.weights.assign(size_t(destinationLength) * size_t(table.window), 0.0);

    for (int32_t u = 0; u < destinationLength; ++u) {
        const double centre = double(u) / scale;
        int64_t left = std::max<int64_t>(int64_t(std::floor(centre - support)), 0);
        int64_t right = std::min<int64_t>(int64_t(std::ceil(centre + support)), sourceLength - 1);
        // The span can exceed the window by one where both ends fall on whole pixels; the
        // window is what the entry holds, so the span is cut back to it from the left.
        if (right - left + 1 > table.window) left = right - table.window + 1;

        double* weights = table.weights.data() + size_t(u) * size_t(table.window);
        double sum = 0.0;
        for (int64_t i = left; i <= right; ++i) {
            double weight = filterScale * kernel.Weight(filterScale * (centre - double(i)));
            weights[i - left] = weight;
            sum += weight;
        }
        if (sum > 0.0) {
            for (int64_t i = left; i <= right; ++i) weights[i - left] /= sum;
        } else {
            // Enlarging with the box filter leaves the last destination pixels more than half a
            // source pixel beyond the last source pixel, where no tap reaches: they repeat the
            // last source pixel instead of turning black.
            weights[right - left] = 1.0;
        }
        table.entries[size_t(u)] = {int32_t(left), int32_t(right)};
    }
    return table;
}

uint8_t ExtendedWeightedSum(const double* weights, int32_t count, const uint8_t* samples, size_t step) {
    long double sum = 0.0L;
    for (int32_t i = 0; i < count; ++i) sum += static_cast<long double>(weights[i]) * samples[size_t(i) * step];
    return uint8_t(sum);
}
